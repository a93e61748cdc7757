// The game start "Y", the table-ready "V", the spectator's entry "L" and
// summary "f", the spectator notices and the highlighted table line.
#include "table/TableStart.h"

#include "engine/TableEngine.h"
#include "platform/RandomSource.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "protocol/MessageSink.h"
#include "state/Globals.h"
#include "table/SnapshotRestore.h"

#include <QStringList>

namespace kv {

namespace {
// One character at a position counted from 1; empty past the end.
QString digitAt(const QString& digits, int pos) { return Mid(digits, pos, 1); }
int valueOf(const QString& digits) { return ValInt(digits); }
}  // namespace

// "2abc" gives 2; "4", "0" or an empty field gives 0.
int SeatDigit(const QString& field)
{
    if (field.isEmpty())
        return 0;
    const QChar c = field[0];
    return c >= QLatin1Char('1') && c <= QLatin1Char('3') ? c.unicode() - '0' : 0;
}

void TableStart::BeginGameStart()
{
    // The lobby's session timer counts the ticks waited for the table.
    g_.lobby.JoinWaitTicks = 0;
    t_.JoiningTable = true;
    port_.RestartLobbySessionTimer();
}

void TableStart::HandleGameStart(const QString& body)
{
    // A seat outside 1..3 cannot be the user's: the message is ignored.
    const int seat = SeatDigit(body);
    if (seat == 0)
        return;
    SessionGlobals& s = g_.session;
    TableGlobals& tg = g_.table;
    // A spectator who is given a seat first leaves the watched table and forgets its game id, so
    // the watched game does not mix with the new one.
    if (s.IsSpectating) {
        t_.LeaveSpectatedTable();
        s.IsSpectating = false;
        s.CurrentGameId.clear();
    }
    s.MySeat = seat;
    PrepareTable(true);
    // Bule and refe kept from before are applied once to seat 1 and cleared; a new game's message
    // that carries its own values overwrites them below.
    if (PendingBule > 0) {
        tg.SeatBule[1] = PendingBule;
        t_.RefeLeft = PendingRefe;
        PendingBule = 0;
        PendingRefe = 0;
    }
    // Unpacked digits: 1 resume flag, 2 credit, 3 competition, 4..9 game id, 10 friends, 11..13
    // the three seats' genders.
    const QString d = UnpackDigitPairs(Mid(body, 2, 7));
    t_.CreditGame = digitAt(d, 2);
    t_.CompetitionKind = digitAt(d, 3);
    s.CurrentGameId = Mid(d, 4, 6);
    tg.FriendsGame = digitAt(d, 10);
    for (int i = 1; i <= 3; ++i)
        tg.SeatGender[i] = valueOf(digitAt(d, 10 + i));

    if (digitAt(d, 1) == QLatin1String("0")) {
        ResumingGame = false;
        t_.SnapshotText.clear();
        tg.PauseTotal = {};
        // A new game may carry two more packed characters at 9: three digits of bule and one of
        // refe.
        if (body.size() > 9) {
            const QString e = UnpackDigitPairs(Mid(body, 9, 2));
            tg.SeatBule[1] = valueOf(Mid(e, 1, 3));
            t_.RefeLeft = valueOf(Mid(e, 4, 1));
        }
    } else {
        // A resumed game carries six packed characters at 9..14, giving four-digit pause totals
        // per seat (seat 2 at digits 5..8); the snapshot is everything from position 15 on, which
        // is 0-based index 14 for mid().
        const QString e = UnpackDigitPairs(Mid(body, 9, 6));
        for (int i = 1; i <= 3; ++i)
            tg.PauseTotal[i] = valueOf(Mid(e, 4 * i - 3, 4));
        ResumingGame = true;
        t_.SnapshotText = body.mid(14);
    }

    // The table view is prepared only while the table window is hidden and no reconnect is being
    // awaited.
    if (!port_.TableWindowVisible() && !s.AwaitingReconnect)
        port_.PrepareTableView();
    // ShowGameKindNotices makes every indicator visible, so the notices are shown once per table.
    if (!LkKr[0].Visible)
        ShowGameKindNotices();
    // The pause item is enabled only when the game is not among friends.
    menu.mnDozPauza.Enabled = tg.FriendsGame == QLatin1String("0");

    t_.Status.Caption = QStringLiteral("Prijavljivanje igrača...");
    for (int i = 1; i <= 3; ++i)
        t_.Igrac1[i].Caption.clear();
    tg.PlayerNames[seat] = s.UserName;
    // Indexed by seat 1..3, so entry 0 is never used; seat 1 gives "312".
    static const char* const rotations[] = {"", "312", "123", "231"};
    t_.SeatRotation = QLatin1String(rotations[seat]);
    // The seat becomes the first digit of the full record's header.
    t_.GameRecordFlag = seat;
    if (RestoreTableSnapshot(t_) == RestoreResult::Rejected) {
        // A resume record the game cannot be rebuilt from (it was reported)
        // leaves the table as a broken-off game does. Confirming the seat
        // would start the table from this client's stale sheet and dealer.
        // Nobody is waited for any more.
        s.AwaitingReconnect = false;
        sink_.SaljiS(QStringLiteral("A"));
        t_.Form1uF9Igrac();
        return;
    }
    // The seat is confirmed only after the snapshot, if any, has been restored.
    sink_.SaljiS(QStringLiteral("T") + QString::number(seat));
}

QString TableStart::FormatPeriod() const
{
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << g_.window.MonthNames[m];
    // The period is the four characters at 9..12 of the league and cup periods, formatted with the
    // month names 1..12.
    return FormatMonthYear(Mid(port_.LeagueCupPeriods(), 9, 4), months);
}

void TableStart::ShowGameKindNotices()
{
    // All indicators are switched off first, so only this game's kinds stay lit: 3 credit, 2
    // friends, 0 cup, and 1 either league.
    for (Indicator& k : LkKr) {
        k.Lit = false;
        k.HasPicture = true;
    }
    const TableGlobals& tg = g_.table;
    if (t_.CreditGame == QLatin1String("1"))
        LkKr[3].Lit = true;
    if (tg.FriendsGame == QLatin1String("1"))
        LkKr[2].Lit = true;
    TableView& view = t_.view();
    if (t_.CompetitionKind == QLatin1String("1")) {
        view.AddTableChatLine(QStringLiteral("Igrate Kup ") + FormatPeriod() + QStringLiteral(" !!"), true);
        LkKr[0].Lit = true;
    } else if (t_.CompetitionKind == QLatin1String("2")) {
        const QString number = QString::number(valueOf(Mid(port_.WeeklyLeagueNumber(), 9, 4)));
        view.AddTableChatLine(QStringLiteral("Igrate Nedeljnu ligu '") + number + QStringLiteral("' !!"), true);
        LkKr[1].Lit = true;
    } else if (t_.CompetitionKind == QLatin1String("3")) {
        LkKr[1].Lit = true;
        view.AddTableChatLine(QStringLiteral("Igrate Mesečnu ligu ") + FormatPeriod() + QStringLiteral(" !!"), true);
    }
    for (Indicator& k : LkKr)
        k.Visible = true;
    const bool friends = tg.FriendsGame == QLatin1String("1");
    const bool credit = t_.CreditGame == QLatin1String("1");
    // Both kinds give "Partija se igra sa prijateljima u kredit !!".
    if (friends || credit) {
        QString line = QStringLiteral("Partija se igra ");
        if (friends)
            line += QStringLiteral("sa prijateljima ");
        if (credit)
            line += QStringLiteral("u kredit ");
        view.AddTableChatLine(line + QStringLiteral("!!"), true);
    }
}

void TableStart::HandleTableReady()
{
    const double r = random_.Rnd();
    // For r in [0,1) the key is one of the characters Chr(1)..Chr(20).
    g_.table.ScrambleKey = QString(Chr(int(r * 20) + 1));
    // In a plain game (no competition, no credit) the smiley toggle is disabled and smileys stay
    // on; otherwise the toggle's checked state turns them off.
    if (t_.CompetitionKind == QLatin1String("0") && t_.CreditGame != QLatin1String("1")) {
        menu.mnZabSmajli.Enabled = false;
        EnaSmajli();
    } else {
        menu.mnZabSmajli.Enabled = true;
        if (menu.mnZabSmajli.Checked)
            DisSmajli();
        else
            EnaSmajli();
    }
    port_.DockLobbyPanel();
    const int me = g_.session.MySeat;
    // Only seat 1 draws the dealer, and only for a fresh game; a resumed game keeps the dealer its
    // snapshot restored.
    if (t_.SnapshotText.isEmpty() && me == 1)
        t_.DealerSeat = int(random_.Rnd() * 3) + 1;
    sink_.Salji(QStringLiteral("J") + QString::number(me) + QString::number(t_.DealerSeat)
                    + g_.table.ScrambleKey + g_.session.UserName);
}

bool TableStart::HandleSpectatorWait(const QString& body)
{
    SessionGlobals& s = g_.session;
    // A player at the table keeps the waiting spectator's message in the first free slot; with
    // every slot full it is dropped. Either way false is returned.
    if (!s.IsSpectating) {
        for (QString& slot : t_.PendingSpectators) {
            if (slot.isEmpty()) {
                slot = body;
                return false;
            }
        }
        return false;
    }
    const int watched = SeatDigit(g_.lobby.SpectatorViewSeat);
    if (watched == 0)
        return false;
    if (s.Rewatch != SpectatorRewatch::None) {
        // He watches his table again: it stays as it is, waiting for the
        // summary of the hand being played.
        s.Rewatch = SpectatorRewatch::None;
        return false;
    }
    // Spectators take seats 4..6, the watched seat plus 3, so they never collide with a player's
    // seat 1..3.
    s.MySeat = watched + 3;
    PrepareTable(false);
    t_.Picture4.Enabled = false;
    t_.Picture5.Enabled = false;
    for (int i = 0; i <= 2; ++i)
        t_.PicF[i].Visible = false;
    Image6Face = kPickerFaceEnabled;
    Image8Face = kPickerFaceEnabled;
    port_.PrepareTableView();
    port_.DockLobbyPanel();
    t_.Status.Caption = QStringLiteral("Sačekajte podatke");
    // The dots stand right of the status line, at a fixed place.
    t_.Label4[2].Left = 5000;
    t_.Label4[2].Top = t_.Status.Top;
    t_.Label4[2].Visible = true;
    t_.view().Repaint();
    t_.view().AddTableChatLine(QStringLiteral("Server: čekate da igrači završe tekuću ruku!"), true);
    t_.TimerKibic1.Enabled = true;
    t_.TimerKibic1.Interval = 500;
    // True only here, when the wait view has actually been set up.
    return true;
}

void TableStart::HandleTableSnapshot(const QString& body)
{
    if (!g_.session.IsSpectating)
        return;
    t_.SnapshotText = body;
    // A take-over applied to the last summary's hand is not the new one's.
    t_.FallTakenOver = QStringLiteral("0");
    RestoreTableSnapshot(t_);
    t_.SnapshotText.clear();
    for (int i = 1; i <= 3; ++i)
        t_.Igrac1[i].Visible = true;
    // The view seat is reported back once the summary has been applied.
    sink_.SaljiS(QStringLiteral("E") + g_.lobby.SpectatorViewSeat);
}

void TableStart::HandleSpectatorJoined(const QString& body, bool quiet)
{
    const int seat = SeatDigit(body);
    if (seat == 0)
        return;
    const QString name = body.mid(1);
    if (!quiet)
        t_.view().AddTableChatLine(QStringLiteral("Server: ") + name + QStringLiteral(" kibicuje igrača ")
                                       + g_.table.PlayerNames[seat],
                                   false);
    if (seat != g_.session.MySeat)
        return;
    // Only the first slot equal to the name is freed, and only when the spectator watches this
    // client's own seat.
    for (QString& slot : t_.PendingSpectators) {
        if (slot == name) {
            slot.clear();
            return;
        }
    }
}

void TableStart::HandleSpectatorLeft(const QString& body, bool quiet)
{
    if (!quiet)
        t_.view().AddTableChatLine(QStringLiteral("Server: ") + body + QStringLiteral(" prekida kibicovanje!"), false);
}

void TableStart::HandleImportantTableLine(const QString& body)
{
    TableView& view = t_.view();
    view.AddTableChatLine(body, false);
    view.PlaySoundFile(QStringLiteral("s3.wav"));
    // The chat background flashes white for 100 ms before returning to its usual colour.
    t_.Text2.BackColor = kWhite;
    view.Pause(100);
    t_.Text2.BackColor = kChatBack;
    view.Repaint();
}

void TableStart::TimerKibic1_Timer()
{
    ++ConnectTicks;
    // One to five dots in a cycle: tick 7 shows three.
    t_.Label4[2].Caption = QString(ConnectTicks % 5 + 1, QLatin1Char('.'));
    t_.view().Repaint();
}

void TableStart::TimerKibic_Timer()
{
    ++t_.SpectatorWaitTicks;
    bool waiting = false;
    for (const QString& slot : t_.PendingSpectators)
        waiting = waiting || !slot.isEmpty();
    // While any spectator slot is filled the timer waits, for up to 18 ticks; with no slot filled
    // it proceeds on the first tick.
    if (waiting && t_.SpectatorWaitTicks <= 18)
        return;
    t_.TimerKibic.Enabled = false;
    const int me = g_.session.MySeat;
    // Only a player reports his seat and pause total; a seat outside 1..3 reports 0.
    if (!g_.session.IsSpectating)
        sink_.Salji(QString(Chr(8)) + QString::number(me)
                        + QString::number(me >= 1 && me <= 3 ? g_.table.PauseTotal[me] : 0));
    t_.ActionMode() = 0;
    // The dealer deals only after two ready reports have arrived.
    if (t_.ReadyReportsReceived == 2 && me == t_.DealerSeat)
        t_.DealNextHand();
    // After a timeout, spectators still pending are forgotten so the next wait starts empty.
    if (t_.SpectatorWaitTicks > 18)
        for (QString& slot : t_.PendingSpectators)
            slot.clear();
}

}  // namespace kv
