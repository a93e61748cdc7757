// The club family's loans, notices, login mailbox, renames, spectating and
// table-join notices, list updates and the reports other subsystems render.
#include "engine/TableEngine.h"
#include "lobby/ClubDispatch.h"
#include "lobby/ClubText.h"
#include "lobby/LobbyModel.h"
#include "protocol/Codecs.h"
#include "state/Globals.h"
#include "state/MenuHolder.h"

namespace kv {

namespace {
const QString kS1 = QStringLiteral("s1.wav");
const QString kS3 = QStringLiteral("s3.wav");
const QString kS5 = QStringLiteral("s5.wav");
// Both TableClosedReturn and tableJoinFailed show this same line when they send the user back to
// the club.
const QString kJoinFailed = QStringLiteral("neuspešno povezivanje u partiju, vratili ste se u Klub!");
}  // namespace

// --- loans and received credit -----------------------------------------------

void ClubDispatch::CreditTooLowToLend(const QString&)
{
    // Refusal before any request reaches the other player. The loan menu entry is disabled here,
    // so the user cannot retry from it.
    serverLine(QStringLiteral("morate imati najmanje 2 kredita da bi ste pozajmili drugom igraču!"));
    frmMenu_.mnPozajmica.Enabled = false;
    view_.PlaySoundFile(kS5);
}

void ClubDispatch::LendRefusedLimit(const QString&)
{
    // LoanTarget was set when the loan was asked for. It is read into the line before it is
    // cleared; in the other order the name would come out empty.
    serverLine(QStringLiteral("Ne može pozajmica! Igraču ") + g_.lobby.LoanTarget + QStringLiteral(" ste već pozajmili 3 kredita!"));
    g_.lobby.LoanTarget.clear();
    view_.PlaySoundFile(kS5);
}

void ClubDispatch::LendRefusedOverdrawn(const QString&)
{
    serverLine(QStringLiteral("Igrač ") + g_.lobby.LoanTarget + QStringLiteral(" je prezadužen! Ne može pozajmica!"));
    g_.lobby.LoanTarget.clear();
    view_.PlaySoundFile(kS5);
}

void ClubDispatch::LendDone(const QString& b)
{
    // The body is the user's own credit count after the loan, put straight into the line.
    // LoanTarget is then cleared, as in every other loan answer.
    serverLine(QStringLiteral("Igraču ") + g_.lobby.LoanTarget + QStringLiteral(" ste uspešno pozajmili kredit!")
               + QStringLiteral(" Sada imate ") + b + QStringLiteral(" kredit(a)!"));
    g_.lobby.LoanTarget.clear();
    view_.PlaySoundFile(kS5);
}

void ClubDispatch::CreditReceived(const QString& b)
{
    // The body is shown as it stands. When MyStatus is neither 3 nor 5, a blank line and a larger
    // size-12 reminder to log out and back in follow.
    serverLine(b);
    view_.PlaySoundFile(kS1);
    if (g_.session.MyStatus != 3 && g_.session.MyStatus != 5) {
        view_.AddLobbyChatLine(QStringLiteral(" "), 3, false, false, 10, 0);
        serverLine(QStringLiteral("odjavite se i prijavite da bi ste aktivirali kredit!"), 0, 12);
    }
}

// --- notices -------------------------------------------------------------------

void ClubDispatch::MessageRefusedIgnore(const QString&)
{
    serverLine(QStringLiteral("'Ignore' - poruka nije prosleđena!"));
    view_.PlaySoundFile(kS5);
}

void ClubDispatch::OfflineMessageStored(const QString& b)
{
    // Only the body's first character is tested. "0" means stored; any other character, and also
    // an empty body, gives the unknown-name line. Both go to pane 1.
    serverLine(Mid(b, 1, 1) == QLatin1String("0") ? QStringLiteral("poruka je zapamćena!")
                                                   : QStringLiteral("poruka nije zapamćena. Nepoznato korisničko ime..."),
               1);
    view_.PlaySoundFile(kS1);
}

void ClubDispatch::PlayerLoginInfo(const QString& b)
{
    // "G" and "H" select fixed lines. Any other first character falls through, and the whole body,
    // that character included, follows the prefix.
    const QString first = Mid(b, 1, 1);
    if (first == QLatin1String("G"))
        serverLine(QStringLiteral("ne postoji igrač!"));
    else if (first == QLatin1String("H"))
        serverLine(QStringLiteral("igrač nema drugi nik!"));
    else
        serverLine(QStringLiteral("vreme poslednje prijave: ") + b);
}

void ClubDispatch::OptionsStored(const QString&)
{
    s.OptionsStatus = QStringLiteral("Vaš izbor je zapamćen! Pritisnite 'Izlaz'");
    // A late answer, after "Izlaz", goes to a dialog loaded hidden for it;
    // the member's next "Opcije..." loads the dialog afresh all the same.
    view_.ShowOptionsStored(s.OptionsStatus);
}

// --- the login mailbox ---------------------------------------------------------

void ClubDispatch::startFireworks()
{
    // The flag is set before the view starts, so LoginMailbox's FireworksActive checks skip any
    // further trigger while the fireworks run.
    g_.lobby.FireworksActive = true;
    view_.RadiVatromet();
}

void ClubDispatch::LoginMailbox(const QString& b)
{
    // The record is split by fixed columns: sender at 2–11 (trimmed), time at 12–31, and the
    // record text from 32 to the end.
    const QString sender = Mid(b, 2, 10).trimmed();
    const QString when = Mid(b, 12, 20);
    const QString record = Mid(b, 32);
    // "111" and "222" are not shown as mail. They only switch the picture preference, both the
    // stored "Slike" value and ShowPlayerPictures, with no line and no sound.
    if (record == QLatin1String("111") || record == QLatin1String("222")) {
        const bool on = record == QLatin1String("111");
        view_.WritePref(QStringLiteral("Slike"), on ? QStringLiteral("1") : QStringLiteral("0"));
        s.ShowPlayerPictures = on;
        return;
    }
    const bool fromServer = sender == QLatin1String("Server");
    // A bare "V" from the sender "Server" only starts the fireworks, and does nothing if they are
    // already running.
    if (fromServer && record == QLatin1String("V")) {
        if (!g_.lobby.FireworksActive)
            startFireworks();
        return;
    }
    int pane = 1;
    // Records starting "Obrisan" or "Reklamiran" go to the info pane 2, which is opened first if
    // hidden. Every other record goes to pane 1, with its caret moved to the end.
    if (record.startsWith(QLatin1String("Obrisan")) || record.startsWith(QLatin1String("Reklamiran"))) {
        pane = 2;
        if (!view_.InfoPanelShown())
            OpenInfoPanel();
    } else {
        view_.MoveLobbyCaretToEnd(1);
    }
    view_.AddLobbyChatLine(QStringLiteral("OffLine poruka: ") + when, 3, true, false, 10, pane);
    view_.AddLobbyChatLine(sender + QStringLiteral(": ") + record, 3, false, true, 10, pane);
    view_.PlaySoundFile(kS1);
    // While fireworks run, a record is only shown and never starts them again.
    if (g_.lobby.FireworksActive)
        return;
    // "Za osvojeno" is 11 characters, so the size test requires text after the prefix. An open
    // info panel is cleared and closed before the fireworks start.
    if (fromServer && record.size() > 11 && record.startsWith(QLatin1String("Za osvojeno"))) {
        if (view_.InfoPanelShown()) {
            view_.ClearLobbyPane(2);
            view_.CloseInfoPanel();
        }
        startFireworks();
    }
}

void ClubDispatch::OpenInfoPanel()
{
    // Pane 2 is cleared and given its font before the panel opens, so it shows only what is added
    // afterwards.
    view_.ClearLobbyPane(2);
    view_.SetLobbyPaneFont(2, QStringLiteral("Arial"));
    view_.OpenInfoPanel();
}

// --- account name changes -----------------------------------------------------

void ClubDispatch::AccountRenamedByServer(const QString& b)
{
    // The new password is stored as the login dialog stores one, never shown.
    view_.StoreAccount(Mid(b, 1, 10).trimmed(), Mid(b, 11, 10).trimmed());
    // Steps run in this order: credentials stored, sound, blocking message box, record saved if
    // needed, then the program saves and quits.
    view_.PlaySoundFile(kS3);
    view_.ShowMessageBox(QStringLiteral(
        "Sa Servera je urađena promena korisničkih imena. Izađite iz programa, a zatim se ponovo prijavite..."));
    // A game the user plays goes on without him: its record is kept first.
    const SessionGlobals& s = g_.session;
    // The record is saved only for a game the user plays himself: a game id is set, he is at the
    // table, and he is not spectating.
    if (!s.CurrentGameId.isEmpty() && s.IsAtTable && !s.IsSpectating)
        view_.SaveP1(0);
    view_.SaveAndQuit();
}

void ClubDispatch::NameChanged(const QString& b)
{
    // The stored login name is replaced only if it still holds the old name, so this test must run
    // before UserName is overwritten below.
    if (view_.ReadPref(QStringLiteral("KorIme")) == g_.session.UserName)
        view_.WritePref(QStringLiteral("KorIme"), b);
    // The server is told of the new name with Chr(1) + "3" + name.
    view_.SaljiS(Chr(1) + QStringLiteral("3") + b);
    view_.PlaySoundFile(kS3);
    serverLine(QStringLiteral("urađena je promena korisničkog imena ") + g_.session.UserName + QStringLiteral("-->") + b
                   + QStringLiteral("!"),
               1, 12);
    // UserName is assigned last so that the line above can show old-->new.
    g_.session.UserName = b;
}

// --- spectating and table joining ---------------------------------------------

void ClubDispatch::SpectatorsFull(const QString&)
{
    // Refused when he asked to watch his table again: he is back in the club.
    if (g_.session.IsSpectating && g_.session.Rewatch != SpectatorRewatch::None) {
        g_.session.Rewatch = SpectatorRewatch::None;
        view_.Form1uF9Kibic();
    }
    serverLine(QStringLiteral("Ne može kibicovanje, dozvoljeno je maksimalno 5 kibicera po partiji!"));
    // IsSpectating is cleared in every case, but only after the rewatch test above has read it.
    g_.session.IsSpectating = false;
    view_.PlaySoundFile(kS1);
}

void ClubDispatch::SpectatorsForbidden(const QString&)
{
    // The handler acts only for a spectator. The repaint makes the line visible before the 2000
    // pause; Rewatch is cleared before "F" is sent, and the table status then shows text 8.
    if (!g_.session.IsSpectating)
        return;
    view_.AddTableChatLine(QStringLiteral("Igrači su zabranili kibicovanje! Vraćate se u Klub..."), false);
    view_.Repaint();
    view_.Pause(2000);
    g_.session.Rewatch = SpectatorRewatch::None;  // the answer brings him to the club
    view_.SaljiS(QStringLiteral("F"));
    TableEngine& t = table_();
    t.Status.Caption = t.GetStatusText(8);
}

void ClubDispatch::TableClosedReturn(const QString&)
{
    // Joining and the countdown timer are stopped first in every case. With a game id set but the
    // user not at the table, the handler returns after that.
    TableEngine& t = table_();
    t.JoiningTable = false;
    g_.session.AwaitingReconnect = false;
    t.timerOdbrojava.Enabled = false;
    if (!g_.session.CurrentGameId.isEmpty()) {
        if (!g_.session.IsAtTable)
            return;
        view_.SaveP1(0);
    }
    // Reached without a game id, or after the record was saved. Only a user at the table sends "A"
    // and goes back to the club.
    if (g_.session.IsAtTable) {
        view_.SaljiS(QStringLiteral("A"));
        view_.Form1uF9Igrac();
        serverLine(kJoinFailed);
    }
}

void ClubDispatch::TableJoinFailed(const QString&) { tableJoinFailed(); }

void ClubDispatch::tableJoinFailed()
{
    // Unlike TableClosedReturn, this needs the table in view. It removes the game's row from Grid2
    // instead of saving a record.
    if (!tableInView())
        return;
    TableEngine& t = table_();
    t.JoiningTable = false;
    g_.session.AwaitingReconnect = false;
    t.timerOdbrojava.Enabled = false;
    if (!g_.session.CurrentGameId.isEmpty())
        ObrisiGrid2(g_.session.CurrentGameId);
    if (g_.session.IsAtTable) {
        // Chr(7) is sent only when fnNemaMe holds; the return to the club happens either way.
        if (fnNemaMe())
            view_.SaljiS(Chr(7));
        view_.Form1uF9Igrac();
        serverLine(kJoinFailed);
    }
}

// --- player and game list updates ---------------------------------------------

void ClubDispatch::LobbyMarkP(const QString& b) { F9_.Grid1.SetPlayerMark(b.trimmed(), QStringLiteral("p")); }
void ClubDispatch::LobbyMarkZ(const QString& b) { F9_.Grid1.SetPlayerMark(b.trimmed(), QStringLiteral("z")); }
void ClubDispatch::LobbyMarkV(const QString& b) { F9_.Grid1.SetPlayerMark(b.trimmed(), QStringLiteral("v")); }
void ClubDispatch::LobbyMarkClear(const QString& b) { F9_.Grid1.SetPlayerMark(b.trimmed(), QString()); }

void ClubDispatch::SpectatingEnded(const QString& b)
{
    // The name is compared case-insensitively. The user goes back to the club only if he is
    // spectating and TakeRewatchLeaveAnswer returns false.
    const QString name = b.trimmed();
    F9_.Grid1.SetPlayerMark(name, QString());
    if (name.toUpper() == g_.session.UserName.toUpper() && g_.session.IsSpectating
        && !table_().TakeRewatchLeaveAnswer())
        view_.Form1uF9Kibic();
}

void ClubDispatch::SpectatorJoinMark(const QString& b)
{
    // Body characters 1–3 are the packed game number and the player name starts at 4. A body of
    // exactly 3 characters gives an empty name.
    if (b.size() >= 3)
        UpdateSpectatorMark(FormatNumber(UnpackDigitPairs(Mid(b, 1, 3))), Mid(b, 4).trimmed(), QStringLiteral("k"));
}

void ClubDispatch::SpectatorLeaveMark(const QString& b)
{
    if (b.size() >= 3)
        UpdateSpectatorMark(FormatNumber(UnpackDigitPairs(Mid(b, 1, 3))), Mid(b, 4).trimmed(), QString());
}

void ClubDispatch::UpdateSpectatorMark(const QString& gameNumber, const QString& name, const QString& mark)
{
    F9_.Grid1.SetPlayerMark(name, mark);
    TablesList& grid = F9_.Grid2;
    // Column 1 of the game's header row holds the spectator count. For example, "2" becomes 3 on a
    // join and 1 on a leave; a leave at 0 stays 0. Grids with fewer than 3 rows are left alone.
    if (grid.Rows() >= 3) {
        const int header = grid.findGame(numberAt(gameNumber, 1, gameNumber.size()));
        if (header >= 0) {
            const int count = numberAt(grid.TextMatrix(header, 1), 1, 20);
            const int next = mark.isEmpty() ? (count > 0 ? count - 1 : 0) : count + 1;
            grid.SetTextMatrix(header, 1, QString::number(next));
        }
    }
    // For the user himself, a join enables the table chat box Text2 and focuses it. A leave
    // returns him to the club under the same test as SpectatingEnded.
    if (name.toUpper() == g_.session.UserName.toUpper()) {
        if (!mark.isEmpty()) {
            table_().Text2.Enabled = true;
            view_.FokusTekstC();
        } else if (g_.session.IsSpectating && !table_().TakeRewatchLeaveAnswer()) {
            view_.Form1uF9Kibic();
        }
    }
}

// The body gets a "D" prefix before it goes to the lobby game list.
void ClubDispatch::LobbyGameAdd(const QString& b) { view_.AddLobbyGame(QStringLiteral("D") + b); }
void ClubDispatch::LobbyGameMarkOff(const QString& b) { view_.MarkLobbyGame(b, true); }
void ClubDispatch::LobbyGameMarkOn(const QString& b) { view_.MarkLobbyGame(b, false); }

// --- reports rendered elsewhere ------------------------------------------------

void ClubDispatch::ComplaintOutcome(const QString& b) { view_.ShowComplaintOutcome(b); }
// Each of these reports is passed whole to the view, which parses and renders it.
void ClubDispatch::PlayerStatistics(const QString& b) { view_.ShowPlayerStatistics(b); }
void ClubDispatch::InterruptedAndComplainedGames(const QString& b) { view_.ShowInterruptedAndComplainedGames(b); }
void ClubDispatch::DuelScore(const QString& b) { view_.ShowDuelScore(b); }
void ClubDispatch::ClubStatistics(const QString& b) { view_.ShowClubStatistics(b); }

void ClubDispatch::LeagueCupPeriodsUpdate(const QString& b)
{
    // The menus are always updated. Only a command line longer than 20 characters carries two
    // player names, at columns 12–21 and 22–31.
    view_.UpdateLeagueCupMenus(b);
    // Started to continue a game with two named players: propose it.
    const QString& cmd = g_.session.CommandLineText;
    if (cmd.size() <= 20)
        return;
    view_.Pause(2000);
    auto& invited = g_.lobby.InvitedPlayers;
    invited[0] = rtrim(Mid(cmd, 12, 10));
    invited[1] = rtrim(Mid(cmd, 22, 10));
    // The seat and table values are set before the proposal is sent. The first name is padded to
    // 10 so that the second starts at a fixed offset.
    g_.table.SeatBule[1] = 100;
    table_().RefeLeft = 3;
    view_.SaljiS(QStringLiteral("|04") + QStringLiteral("1003") + padRight(invited[0], 10) + invited[1]);
    view_.AddLobbyChatLine(QStringLiteral("! Predlažete partiju igračima: ") + invited[0] + QStringLiteral(", ") + invited[1],
                           g_.session.MyStatus, false, true, 10, 0);
}

}  // namespace kv
