// Who is on line and in which state: arrivals and departures of members, the
// user's own entry, lost connections and table states of seated players, the
// removal of tables and games from the lobby's lists, the flash and the end
// of a private chat target.
#include "engine/TableEngine.h"
#include "lobby/ClubDispatch.h"
#include "lobby/ClubText.h"
#include "lobby/LobbyModel.h"
#include "state/Globals.h"
#include "state/MenuHolder.h"
#include "table/GameRecord.h"

namespace kv {

namespace {
// The chat-target label shows kToAll, or kToOne with three spaces and the name.
const QString kToAll = QStringLiteral("Slanje poruke svim igračima");
const QString kToOne = QStringLiteral("Slanje poruke igraču:");

// Ignores case and surrounding spaces.
bool sameName(const QString& a, const QString& b) { return a.trimmed().toUpper() == b.trimmed().toUpper(); }
}  // namespace

// True when the own name has no row in the players grid.
bool ClubDispatch::fnNemaMe() const { return F9_.Grid1.find(g_.session.UserName) < 0; }

void ClubDispatch::setChatTargetOne(const QString& name) { F9_.Label4.Caption = kToOne + QStringLiteral("   ") + name; }

// The body "02" plus the name has kind "2", which prints no chat line in HandlePlayerOffline but
// still does all of its clean-up.
void ClubDispatch::removeSilently(const QString& name) { HandlePlayerOffline(QStringLiteral("02") + name); }

// Body layout: the state digit at 1, category at 2, rating at 3, flag at 4 and the name from 5. A
// body of four characters therefore holds no name.
void ClubDispatch::HandlePlayerOnline(const QString& body, bool quiet)
{
    // Without a name there is no member to show.
    if (body.size() < 5)
        return;
    const QString name = Mid(body, 5);
    const QString stateDigit = Mid(body, 1, 1);
    const QString category = Mid(body, 2, 1);
    const QString rating = Mid(body, 3, 1);
    const QString flag = Mid(body, 4, 1);
    auto& session = g_.session;
    const bool own = name.toUpper() == session.UserName.toUpper();

    // Leaving the invisible state: the old own row goes, the controls return.
    if (own && session.MyStatus == 7) {
        removeSilently(name);
        frmMenu_.mnZauzetost.Caption = QStringLiteral("Zauzetost");
        frmMenu_.mnPokloniKredite.Enabled = true;
        frmMenu_.MIzvUplata.Enabled = true;
        F9_.Label4.Caption = kToAll;
        F9_.Picture4.Enabled = true;
        F9_.Picture4.Picture = 1;
        F9_.Text1.Enabled = true;
        frmMenu_.Grid2_kibic.Enabled = true;
    }

    PlayersList& grid = F9_.Grid1;
    grid.AddItem(name + QLatin1Char('\t') + CategoryText(category));
    grid.FormatPlayerRow(grid.Rows() - 1, digitAt(body, 1), rating, flag);
    F9_.Label1[2].Caption = QString::number(grid.Rows());

    if (own) {
        // Setting the flag here keeps the tips to a single showing.
        if (view_.TipsEnabled() && !s.FirstLoginTipShown) {
            s.FirstLoginTipShown = true;
            view_.AddLobbyChatLine(
                QStringLiteral("Server: pogledajte kako se otvara partija klikom na 'Pomoć->Kako startovati partiju'"), 2,
                false, false, 10, 0);
            view_.AddLobbyChatLine(QStringLiteral("Server: pogledajte gornje menije, probajte desni klik na Vaše ime, ime "
                                                  "nekog OnLine igrača, ime igrača u partiji, prozore za čat"),
                                   3, false, false, 10, 0);
            view_.AddLobbyChatLine(QStringLiteral("Server: novi igrač sa manje od 6 odigranih partija nema Kategoriju. Da "
                                                  "bi drugi igrači znali kakav ste igrač, popunite masku Alati->Opcije"),
                                   2, false, false, 10, 0);
        }
        // The payment report is the member's own, whatever his state.
        frmMenu_.MIzvUplata.Enabled = true;
        // Takes the server's spelling of the name, since the match above ignores case.
        session.UserName = name;
        session.MyStatus = digitAt(stateDigit, 1) & 0xFF;
        // The gifts are on offer by the own entry's state, not only after
        // the invisible state: an invisible member gives none. (The member
        // menu's own rules may still take them away for one pop-up.)
        frmMenu_.mnPokloniKredite.Enabled = session.MyStatus != 7;
        s.MyCategory = category;
        s.SelfRating = rating;
        // Statuses 2 and 3 enable the three menu entries; no other status disables them here.
        if (session.MyStatus == 2 || session.MyStatus == 3) {
            frmMenu1_.mnKupOnLine.Enabled = true;
            frmMenu1_.mnIgramLigu.Enabled = true;
            frmMenu1_.mnIgramVLigu.Enabled = true;
        }
        // While invisible, any positive judge level shows Label5[2], but the review menus need
        // level "5".
        const bool chiefJudge = session.JudgeLevel == QLatin1String("5");
        if (session.MyStatus == 7) {
            F9_.Label4.Caption.clear();
            F9_.Picture4.Enabled = false;
            F9_.Picture4.Picture = 3;
            F9_.Text1.Enabled = false;
            frmMenu_.Grid2_kibic.Enabled = false;
            if (Val(session.JudgeLevel) > 0) {
                F9_.Label5[2].Visible = true;
                if (chiefJudge)
                    frmMenu_.mnPregledC.Visible = frmMenu_.mnPregled.Visible = true;
            }
            frmMenu_.mnZauzetost.Caption = QStringLiteral("Postani vidljiv");
        } else if (chiefJudge) {
            F9_.Label5[2].Visible = true;
            frmMenu_.mnPregledC.Visible = frmMenu_.mnPregled.Visible = true;
        }
        sendPendingGame();
    } else if (!quiet) {
        if (!view_.TableInView()) {
            // Flag "0" gets ">> " and every other flag gets ">" with three spaces.
            const QString prefix = flag == QLatin1String("0") ? QStringLiteral(">> ") : QStringLiteral(">   ");
            view_.AddLobbyChatLine(prefix + name, digitAt(body, 1), false, false, 9, 0);
        }
        // The balloon appears only when the lobby is minimised, the table is not, and the
        // notifications setting starts with "1".
        if (!view_.TableMinimized() && view_.LobbyMinimized() && g_.settings.Notifications.startsWith(QLatin1Char('1')))
            view_.ShowTrayBalloon(QStringLiteral("Prijavljuje se: ") + name);
    }
    // Quiet entries, own or not, run the fireworks only while they are active and no table is in
    // view.
    if (quiet && !view_.TableInView() && g_.lobby.FireworksActive)
        view_.RadiVatromet();

    // A player of the user's table is back while the table counts down.
    if (session.IsAtTable) {
        const auto& names = g_.table.PlayerNames;
        TableEngine& t = table_();
        // Compares seats 1 to 3. A returning player stops the countdown, clears the reconnect wait
        // and sends "A".
        if ((name == names[1] || name == names[2] || name == names[3]) && t.timerOdbrojava.Enabled) {
            t.timerOdbrojava.Enabled = false;
            session.AwaitingReconnect = false;
            view_.SaljiS(QStringLiteral("A"));
            view_.Form1uF9Igrac();
        }
    }
    // Selects the row just added, which is always the last.
    grid.Row = grid.Rows() - 1;
    grid.Col = 0;
}

void ClubDispatch::sendPendingGame()
{
    // The file stays in the outbox until the server confirms it (member
    // service "S"): a send that fails, or a connection lost before the
    // answer, loses nothing. A record the disk refused goes in its place,
    // being the later one, and stays the client's until that answer too.
    const std::optional<QString> record = PendingRecordToSend(g_);
    // Nothing is sent when there is no record; otherwise the record goes out with the prefix "S".
    if (!record)
        return;
    view_.SaljiS(QStringLiteral("S") + *record);
}

void ClubDispatch::HandlePlayerOffline(const QString& body)
{
    // Without a name there is no member to remove.
    if (body.size() < 3)
        return;
    // Body layout: the colour digit at 1, the kind at 2 and the name from 3.
    const QString name = Mid(body, 3);
    const QString kind = Mid(body, 2, 1);
    PlayersList& grid = F9_.Grid1;
    if (const int r = grid.find(name); r >= 0) {
        // A single remaining row is cleared with SetRows(0) instead of RemoveItem.
        if (grid.Rows() == 1)
            grid.SetRows(0);
        else
            grid.RemoveItem(r);
        F9_.Label1[2].Caption = QString::number(grid.Rows());
    }
    const auto& names = g_.table.PlayerNames;
    const bool seated = name == names[1] || name == names[2] || name == names[3];
    // While a table is visible, only seated players' departures reach the chat. Kind "0" is a lost
    // connection, kind "1" a departure, and other kinds print nothing.
    if (!(view_.TableVisible() && !seated)) {
        const int colour = digitAt(body, 1);
        if (kind == QLatin1String("0")) {
            view_.AddLobbyChatLine(QStringLiteral("* Konekcija: ") + name, colour, false, false, 9, 0);
        } else if (kind == QLatin1String("1")) {
            view_.AddLobbyChatLine(QStringLiteral("<< ") + name, colour, false, false, 9, 0);
            if (sameName(F9_.ImeIgraca.Caption, name) && Mid(F9_.Igrac23.Caption, 2, 1) != QLatin1String("e")
                && s.ChatTarget2 == F9_.ImeIgraca.Caption) {
                setChatTargetOne(g_.lobby.ChatTarget);
                s.ChatTarget2.clear();
            }
        }
    }
    if (grid.Rows() == 1)
        F9_.Label4.Caption = kToAll;
    auto& lobby = g_.lobby;
    // When the chat target leaves, the label falls back to the second target or goes blank.
    if (sameName(lobby.ChatTarget, name)) {
        if (s.ChatTarget2.isEmpty())
            F9_.Label4.Caption.clear();
        else
            setChatTargetOne(s.ChatTarget2);
        lobby.ChatTarget.clear();
    }
    // A departure by anyone tied to a pending invitation or proposal clears it.
    if (name == lobby.ProposalPartner || name == lobby.ProposalFrom)
        clearInvitation();
    if (name == lobby.InvitedPlayers[0] || name == lobby.InvitedPlayers[1])
        clearProposal();
    if (F9_.ImeIgraca.Caption == name && Mid(F9_.Igrac23.Caption, 2, 1) != QLatin1String("e")) {
        F9_.ImeIgraca.Caption.clear();
        F9_.ImeIgraca.Visible = false;
        F9_.Igrac23.Caption.clear();
    }
    // Uses an exact comparison, unlike the sameName checks above.
    for (QString* held : {&s.NextGameStatusName, &lobby.SelectedPlayer, &lobby.SelectedPlayer2, &s.SelectedTablePlayer,
                          &lobby.ChatTarget})
        if (*held == name)
            held->clear();
    // Every matching slot is emptied, not only the first.
    for (QString& slot : table_().PendingSpectators)
        if (slot == name)
            slot.clear();
}

void ClubDispatch::HandlePlayerConnectionLost(const QString& body)
{
    const QString& name = body;
    if (name.isEmpty())
        return;
    TablesList& grid = F9_.Grid2;
    // The lost player's seat row is greyed.
    if (const int r = grid.findSeat(name); r >= 0)
        grid.cell(r, 0).ForeColor = 0x808080;
    TableEngine& t = table_();
    if (g_.session.IsSpectating
        && (name == t.Igrac1[1].Caption || name == t.Igrac1[2].Caption || name == t.Igrac1[3].Caption)) {
        view_.AddTableChatLine(QStringLiteral("Server: Prekid konekcije igrača ") + name
                                   + QStringLiteral("! Vraćate se u klub..."),
                               true);
        view_.Repaint();
        // The repaint and two-second pause let the message show before the spectator is sent back
        // with "F". Setting Rewatch to None first means the answer brings him to the club.
        view_.Pause(2000);
        g_.session.Rewatch = SpectatorRewatch::None;  // the answer brings him to the club
        view_.SaljiS(QStringLiteral("F"));
        t.Status.Caption = t.GetStatusText(8);
    }
}

void ClubDispatch::HandlePlayerTableState(const QString& body)
{
    TablesList& grid = F9_.Grid2;
    // The name starts at position 2 and the colour digit is at 1.
    if (const int r = grid.findSeat(Mid(body, 2)); r >= 0)
        grid.ColourTablePlayer(r, 0, digitAt(body, 1));
}

namespace {

void showBlockCount(LobbyModel& F9)
{
    const int blocks = F9.Grid2.blockCount();
    // A non-zero count gets a leading space: 4 shows " 4", while 0 shows "0".
    F9.Label1[3].Caption = blocks == 0 ? QStringLiteral("0") : QLatin1Char(' ') + QString::number(blocks);
}

}  // namespace

void ClubDispatch::ObrisiGrid2(const QString& digits)
{
    TablesList& grid = F9_.Grid2;
    // A grid of three rows or fewer is left untouched.
    if (grid.Rows() <= 3)
        return;
    // The game number comes from the first six digits.
    const int header = grid.findGame(numberAt(digits, 1, 6));
    if (header < 0)
        return;
    grid.removeBlock(header);
    showBlockCount(F9_);
}

void ClubDispatch::ObrisiDvaIgraca(const QString& key)
{
    TablesList& grid = F9_.Grid2;
    if (grid.Rows() <= 3 || key.isEmpty())
        return;
    // Tables are found by the first three characters of the key.
    const int header = grid.findTable(Left(key, 3));
    if (header < 0)
        return;
    grid.removeBlock(header);
    showBlockCount(F9_);
}

void ClubDispatch::HandleLobbyFlash()
{
    F9_.TextP.Visible = true;
    // The repaint shows the text during the blocking 320 ms pause, before it is hidden again.
    view_.Repaint();
    view_.Pause(320);
    F9_.TextP.Visible = false;
}

void ClubDispatch::HandlePrivateTargetLeft()
{
    // Falls back to the first chat target only if the private target was the second one.
    if (s.ChatTarget2 == F9_.ImeIgraca.Caption) {
        setChatTargetOne(g_.lobby.ChatTarget);
        s.ChatTarget2.clear();
    }
    F9_.Igrac23.Caption.clear();
    F9_.ImeIgraca.Caption.clear();
    F9_.ImeIgraca.Visible = false;
    frmMenu_.PromIgraca.Enabled = true;
    view_.PlaySoundFile(QStringLiteral("s5.wav"));
}

}  // namespace kv
