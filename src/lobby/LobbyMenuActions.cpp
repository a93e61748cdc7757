/*
 * Carries out the lobby's pop-up menu items. Each one sends a short request through the message
 * sink, asks a yes/no question through the window model, flips a menu check, or hands work to the
 * port. Players-list items act on g_.lobby.SelectedPlayer and tables-list items on
 * club_.SelectedTablePlayer, so the right click that opened the menu must have set these first.
 * The gift, friend and loan items send nothing: they only ask and store the target, and for gifts
 * the amount.
 */
#include "lobby/LobbyMenuActions.h"

#include "lobby/ClubDispatch.h"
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
}  // namespace

LobbyMenuActions::LobbyMenuActions(Globals& g, ClubState& club, LobbyModel& lobby, LobbyWindowModel& window,
                                   FrmMenuModel& frmMenu, Settings& settings, MessageSink& sink, LobbyMenuPort& port)
    : g_(g),
      club_(club),
      lobby_(lobby),
      window_(window),
      frmMenu_(frmMenu),
      settings_(settings),
      sink_(sink),
      port_(port)
{
}

void LobbyMenuActions::statistics(const QString& name, const QString& whose)
{
    // The request is "G", the digit passed as whose, then the name: "0" for the user's own
    // statistics, "1" for another member's.
    sink_.SaljiS(QStringLiteral("G") + whose + name);
}

void LobbyMenuActions::duels(const QString& other)
{
    // Both names are padded to 10 characters, the user's first.
    sink_.SaljiS(QStringLiteral("I") + padRight(g_.session.UserName, 10) + padRight(other, 10));
}

// --- Grid1_Ja -----------------------------------------------------------------

void LobbyMenuActions::MStat_Click() { statistics(g_.session.UserName, QStringLiteral("0")); }
void LobbyMenuActions::MVrOdziva_Click() { port_.OwnResponseQuery(); }
void LobbyMenuActions::MPrekPart_Click() { sink_.SaljiS(QStringLiteral("H") + g_.session.UserName); }
void LobbyMenuActions::MPreosKred_Click() { sink_.SaljiS(QString(Chr(1)) + QLatin1Char('2')); }
void LobbyMenuActions::mnPozajmljeniK_Click() { sink_.SaljiS(QStringLiteral("l")); }
void LobbyMenuActions::mnPoklonjeniKrediti_Click() { sink_.SaljiS(QString(Chr(1)) + QLatin1Char('A')); }
void LobbyMenuActions::MIzvUplata_Click() { port_.ShowPayment(); }

// --- Grid1_On -----------------------------------------------------------------

void LobbyMenuActions::MMedjDueli_Click() { duels(g_.lobby.SelectedPlayer); }
void LobbyMenuActions::MStatIgraca_Click() { statistics(g_.lobby.SelectedPlayer, QStringLiteral("1")); }
void LobbyMenuActions::MOdzivIgraca_Click() { port_.PlayerResponseQuery(); }

void LobbyMenuActions::mnImaLigaKup_Click()
{
    const QString chosen = lobby_.ImeIgraca.Caption;
    const QString& clicked = g_.lobby.SelectedPlayer;
    // With a chosen partner who differs from the clicked member, the name is the partner padded to
    // 10 followed by the clicked member. For example, "Ana" and "Bob" give "Ana       Bob".
    // Otherwise it is the clicked member alone.
    club_.NextGameStatusName = chosen.isEmpty() || chosen == clicked ? clicked : padRight(chosen, 10) + clicked;
    sink_.SaljiS(QStringLiteral("m") + club_.NextGameStatusName);
}

void LobbyMenuActions::mnPoklon_Click(int credits)
{
    // Any other amount does nothing, not even the question.
    if (credits != 1 && credits != 5 && credits != 10)
        return;
    LobbyGlobals& l = g_.lobby;
    window_.AskYesNo(QStringLiteral("Server: ") + l.SelectedPlayer + QStringLiteral(" želite da poklonite ")
                         + QString::number(credits) + QStringLiteral(" kredit(a)!"),
                     QStringLiteral("Poklanjate:"));
    // Target and amount are stored after the question is asked.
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

// --- Grid2_RM ------------------------------------------------------------------

void LobbyMenuActions::Grid2_odigrane_Click() { duels(club_.SelectedTablePlayer); }
void LobbyMenuActions::Grid2_igraci_Click() { statistics(club_.SelectedTablePlayer, QStringLiteral("1")); }

void LobbyMenuActions::mnStatusSledeceP_Click()
{
    club_.NextGameStatusName = club_.SelectedTablePlayer;
    sink_.SaljiS(QStringLiteral("m") + club_.SelectedTablePlayer);
}

void LobbyMenuActions::mnDrNik_Click() { sink_.SaljiS(QStringLiteral("r") + club_.SelectedTablePlayer); }

// --- Zevak1 -------------------------------------------------------------------

void LobbyMenuActions::mnZauzetost_Click()
{
    MenuItemState& item = frmMenu_.mnZauzetost;
    // With this caption the item requests visibility and leaves its check mark alone.
    if (item.Caption == QLatin1String("Postani vidljiv")) {
        sink_.SaljiS(QString(Chr(1)) + QLatin1Char('R'));
        return;
    }
    // While fireworks run, the toggle is ignored and nothing is sent.
    if (g_.lobby.FireworksActive)
        return;
    item.Checked = !item.Checked;
    // The character sent follows the new check state: '7' when checked, '8' when not.
    sink_.SaljiS(QString(Chr(1)) + (item.Checked ? QLatin1Char('7') : QLatin1Char('8')));
}

void LobbyMenuActions::mnIzborTabli_Click() { port_.ShowOptions(); }

void LobbyMenuActions::mnUputstva_Click()
{
    MenuItemState& item = frmMenu_.mnUputstva;
    item.Checked = !item.Checked;
    // Stored as "1" when checked and "3" when unchecked.
    settings_.WriteIniValue(kPref, QStringLiteral("Uput"), item.Checked ? QStringLiteral("1") : QStringLiteral("3"));
}

void LobbyMenuActions::mnPregledPartija_Click() { port_.PregledPartijaIzIgre(); }

// Passes the check state the item has before the call.
void LobbyMenuActions::mnZvuk_Click() { SwitchSound(frmMenu_, g_, settings_, frmMenu_.mnZvuk.Checked); }

// --- Meni10 -------------------------------------------------------------------

void LobbyMenuActions::openHelpPage(const QString& path)
{
    // A failure to open the page is not reported.
    port_.OpenUrl(port_.WebSite() + path);
}

// --- tray menu -------------------------------------------------------------------

TrayRestore LobbyMenuActions::mnOtvori(const TrayWindows& w)
{
    // The table is restored if minimized and shown if minimized or visible. The lobby is shown if
    // minimized, or if visible while the table is not being shown. For example, with both windows
    // visible and none minimized, only the table is shown.
    TrayRestore r;
    r.restoreTable = w.TableMinimized;
    r.showTable = w.TableMinimized || w.TableVisible;
    const bool tableShown = r.showTable;
    r.restoreLobby = w.LobbyMinimized;
    r.showLobby = w.LobbyMinimized || (w.LobbyVisible && !tableShown);
    return r;
}

}  // namespace kv
