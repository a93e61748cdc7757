#include "lobby/LobbyMenuActions.h"

#include "lobby/ClubDispatch.h"
#include "lobby/LobbyLists.h"
#include "lobby/LobbyModel.h"
#include "lobby/LobbyWindowModel.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"
#include "state/Globals.h"
#include "session/Settings.h"
#include "table/TableMenus.h"

namespace kv {

namespace {
const QString kPref = QStringLiteral("Pref");
void call(const std::function<void()>& f)
{
    if (f)
        f();
}
}  // namespace

LobbyMenuActions::LobbyMenuActions(Globals& g, ClubState& club, LobbyModel& lobby, LobbyWindowModel& window,
                                   FrmMenuModel& frmMenu, Settings& settings, MessageSink& sink)
    : g_(g), club_(club), lobby_(lobby), window_(window), frmMenu_(frmMenu), settings_(settings), sink_(sink)
{
}

void LobbyMenuActions::statistics(const QString& name, const QString& whose)
{
    sink_.SaljiS(QStringLiteral("G") + whose + name);
}

void LobbyMenuActions::duels(const QString& other)
{
    sink_.SaljiS(QStringLiteral("I") + padRight(g_.session.UserName, 10) + padRight(other, 10));
}

// --- Grid1_Ja -----------------------------------------------------------------

void LobbyMenuActions::MStat_Click() { statistics(g_.session.UserName, QStringLiteral("0")); }
void LobbyMenuActions::MVrOdziva_Click() { call(hooks.OwnResponseQuery); }
void LobbyMenuActions::MPrekPart_Click() { sink_.SaljiS(QStringLiteral("H") + g_.session.UserName); }
void LobbyMenuActions::MPreosKred_Click() { sink_.SaljiS(QString(Chr(1)) + QLatin1Char('2')); }
void LobbyMenuActions::mnPozajmljeniK_Click() { sink_.SaljiS(QStringLiteral("l")); }
void LobbyMenuActions::mnPoklonjeniKrediti_Click() { sink_.SaljiS(QString(Chr(1)) + QLatin1Char('A')); }
void LobbyMenuActions::MIzvUplata_Click() { call(hooks.ShowPayment); }

// --- Grid1_On -----------------------------------------------------------------

void LobbyMenuActions::PrepareMemberMenu()
{
    const LabelState& chosen = lobby_.ImeIgraca;
    if (!chosen.Visible) {
        member.MPredPart.Caption = QStringLiteral("Izbor 2. igrača");
        member.MPredPartKredit.Caption = QStringLiteral("Izbor 3. igrača");
        member.MPredPart.Enabled = member.MPredPartKredit.Enabled = true;
        member.mnUkloniIgraca.Visible = false;
        return;
    }
    member.MPredPart.Caption = QStringLiteral("Predloži partiju");
    member.MPredPartKredit.Caption = QStringLiteral("Predloži partiju u kredit");
    member.mnUkloniIgraca.Visible = chosen.Caption == g_.lobby.SelectedPlayer;
}

void LobbyMenuActions::MPredPart_Click()
{
    if (hooks.PredloziPartiju)
        hooks.PredloziPartiju(g_.lobby.SelectedPlayer.trimmed(), QStringLiteral("0"));
}

void LobbyMenuActions::MPredPartKredit_Click()
{
    if (hooks.PredloziPartiju)
        hooks.PredloziPartiju(g_.lobby.SelectedPlayer.trimmed(), QStringLiteral("1"));
}

void LobbyMenuActions::mnUkloniIgraca_Click() { call(hooks.UkloniIgraca); }
void LobbyMenuActions::MMedjDueli_Click() { duels(g_.lobby.SelectedPlayer); }
void LobbyMenuActions::MStatIgraca_Click() { statistics(g_.lobby.SelectedPlayer, QStringLiteral("1")); }
void LobbyMenuActions::MOdzivIgraca_Click() { call(hooks.PlayerResponseQuery); }

void LobbyMenuActions::mnImaLigaKup_Click()
{
    const QString chosen = lobby_.ImeIgraca.Caption;
    const QString& clicked = g_.lobby.SelectedPlayer;
    club_.NextGameStatusName = chosen.isEmpty() || chosen == clicked ? clicked : padRight(chosen, 10) + clicked;
    sink_.SaljiS(QStringLiteral("m") + club_.NextGameStatusName);
}

void LobbyMenuActions::mnPoklon_Click(int credits)
{
    if (credits != 1 && credits != 5 && credits != 10)
        return;
    LobbyGlobals& l = g_.lobby;
    window_.AskYesNo(QStringLiteral("Server: ") + l.SelectedPlayer + QStringLiteral(" želite da poklonite ")
                         + QString::number(credits) + QStringLiteral(" kredit(a)!"),
                     QStringLiteral("Poklanjate:"));
    l.GiftTarget = l.SelectedPlayer;
    l.GiftAmount = credits;
}

void LobbyMenuActions::mnPrijatelj_Click()
{
    LobbyGlobals& l = g_.lobby;
    window_.AskYesNo(QStringLiteral("Igraču ") + l.SelectedPlayer + QStringLiteral(" predlažete da budete prijatelji!"),
                     QStringLiteral("Predlažete:"));
    l.FriendRequestTarget = l.SelectedPlayer;
}

void LobbyMenuActions::mnPozajmica_Click()
{
    LobbyGlobals& l = g_.lobby;
    window_.AskYesNo(QStringLiteral("Igraču ") + l.SelectedPlayer + QStringLiteral(" želite da pozajmite kredit!"),
                     QStringLiteral("Pozajmljujete:"));
    l.LoanTarget = l.SelectedPlayer;
}

void LobbyMenuActions::mnDrugiNik_Click() { sink_.SaljiS(QStringLiteral("r") + g_.lobby.SelectedPlayer); }

// --- Grid2_RM, mnGrid22, mnGrid222 ------------------------------------------

void LobbyMenuActions::Grid2_kibic_Click(const QString& headerCell, int listRows, int currentRow)
{
    const LobbyGlobals& l = g_.lobby;
    const bool inProposal = !l.ProposalFrom.isEmpty() || !l.InvitedPlayers[0].isEmpty()
                            || !l.InvitedPlayers[1].isEmpty() || !l.ProposalPartner.isEmpty();
    if (listRows <= 0 || inProposal || currentRow < 1)
        return;
    const int game = fnIzdvojBrp(headerCell);
    g_.session.IsSpectating = true;
    hideSeatedOnlyItems(frmMenu_);
    call(hooks.ClearResumingGame);
    const QString& clicked = club_.SelectedTablePlayer;
    g_.lobby.SpectatorViewSeat = clicked == l.SelectedPlayer    ? QStringLiteral("1")
                                 : clicked == l.SelectedPlayer2 ? QStringLiteral("2")
                                                                : QStringLiteral("3");
    const QString id = QStringLiteral("%1").arg(game, 6, 10, QLatin1Char('0'));
    sink_.SaljiS(QStringLiteral("D") + id + g_.lobby.SpectatorViewSeat);
    g_.session.CurrentGameId = id;
}

void LobbyMenuActions::Grid2_odigrane_Click() { duels(club_.SelectedTablePlayer); }
void LobbyMenuActions::Grid2_igraci_Click() { statistics(club_.SelectedTablePlayer, QStringLiteral("1")); }

void LobbyMenuActions::mnStatusSledeceP_Click()
{
    club_.NextGameStatusName = club_.SelectedTablePlayer;
    sink_.SaljiS(QStringLiteral("m") + club_.SelectedTablePlayer);
}

void LobbyMenuActions::mnDrNik_Click() { sink_.SaljiS(QStringLiteral("r") + club_.SelectedTablePlayer); }

void LobbyMenuActions::mnUkljuciSeUPartiju_Click(const QString& joinTableNumber)
{
    sink_.SaljiS(QString(Chr(203)) + joinTableNumber + g_.session.UserName);
}

void LobbyMenuActions::mnIskljuciSeIzPartije_Click() { sink_.SaljiS(QString(Chr(204)) + g_.session.UserName); }

// --- Zevak1 -------------------------------------------------------------------

void LobbyMenuActions::mnZauzetost_Click()
{
    MenuItemState& item = frmMenu_.mnZauzetost;
    if (item.Caption == QLatin1String("Postani vidljiv")) {
        sink_.SaljiS(QString(Chr(1)) + QLatin1Char('R'));
        return;
    }
    if (g_.lobby.FireworksActive)
        return;
    item.Checked = !item.Checked;
    sink_.SaljiS(QString(Chr(1)) + (item.Checked ? QLatin1Char('7') : QLatin1Char('8')));
}

void LobbyMenuActions::passwordDialog(bool change)
{
    if (hooks.ShowPasswordDialog)
        hooks.ShowPasswordDialog(change);
}

void LobbyMenuActions::BrisiSifru_Click() { passwordDialog(false); }
void LobbyMenuActions::PromenaSifre_Click() { passwordDialog(true); }
void LobbyMenuActions::mnIzborTabli_Click() { call(hooks.ShowOptions); }

void LobbyMenuActions::mnUputstva_Click()
{
    MenuItemState& item = frmMenu_.mnUputstva;
    item.Checked = !item.Checked;
    settings_.WriteIniValue(kPref, QStringLiteral("Uput"), item.Checked ? QStringLiteral("1") : QStringLiteral("3"));
}

void LobbyMenuActions::mnPregledPartija_Click() { call(hooks.PregledPartijaIzIgre); }
void LobbyMenuActions::KrajKlub_Click() { call(hooks.FKraj); }

void LobbyMenuActions::mnZvuk_Click() { SwitchSound(frmMenu_, g_, settings_, frmMenu_.mnZvuk.Checked); }

// --- Meni10 -------------------------------------------------------------------

void LobbyMenuActions::openHelpPage(const QString& path)
{
    // A failure to open the page is not reported.
    if (hooks.OpenUrl && WebSite)
        hooks.OpenUrl(WebSite() + path);
}

// --- photo and tray menus -----------------------------------------------------

void LobbyMenuActions::mnZatvoriSliku_Click(int window)
{
    if (window >= 1 && window <= 3 && hooks.ClosePhoto)
        hooks.ClosePhoto(window);
}

TrayRestore LobbyMenuActions::mnOtvori(const TrayWindows& w)
{
    TrayRestore r;
    r.restoreTable = w.TableMinimized;
    r.showTable = w.TableMinimized || w.TableVisible;
    const bool tableShown = r.showTable;
    r.restoreLobby = w.LobbyMinimized;
    r.showLobby = w.LobbyMinimized || (w.LobbyVisible && !tableShown);
    return r;
}

void LobbyMenuActions::mnOKraj_Click() { call(hooks.FKraj); }

}  // namespace kv
