// Players of the user's table who lose the connection and come back, the
// interruption countdown, the pause clock and the leave timer.
#include "table/TableEvents.h"

#include "engine/NumberText.h"
#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "protocol/MessageSink.h"

namespace kv {

namespace {
// Seconds a single pause may run before the seat's pause clock is shown and the time starts
// counting against the seat's total.
constexpr int kFreeSeconds = 60;
// The longer free time, used when the user's own OK button is pending in action mode 4.
constexpr int kOwnOkFreeSeconds = 120;
// When the user's current pause reaches this many seconds, TimerV_Timer sends "K" and ends the
// game for the user.
constexpr int kBreakSeconds = 180;
}  // namespace

TableEvents::TableEvents(TableEngine& table, TableEventsPort& port) : t_(table), port_(port)
{
    // The label starts at the full countdown, and StartOrRaiseCountdown resets it to the same
    // value each time the countdown starts anew.
    lblOdbrojava.Caption = QString::number(CountdownStart);
}

void TableEvents::Lobby(const QString& text, int colour, bool bold, int size, int pane)
{
    port_.AddLobbyChatLine(text, colour, false, bold, size, pane);
}

void TableEvents::AppendTableLogLine(const QString& text)
{
    QString& log = t_.Text11.Text;
    // The CRLF separator goes only between lines, so an empty log never begins with a blank line.
    if (!log.isEmpty())
        log += QStringLiteral("\r\n");
    log += text;
}

void TableEvents::Text11_Click()
{
    if (t_.Text1.Enabled)
        t_.view().FocusChatInput();
}

// Besides this double click, the log is also emptied by the next disconnect whenever Frame22 is
// hidden.
void TableEvents::Text11_DblClick() { t_.Text11.Text.clear(); }

void TableEvents::AddAwaited(const QString& name)
{
    // Each entry is a two-digit prefix followed by the name. For example, DisconnectSeq 107 gives
    // "07" plus the name. RemoveReturnedPlayer and timerOdbrojava_Timer strip the prefix with
    // mid(2).
    t_.ListKon << QString::number(DisconnectSeq % 100).rightJustified(2, QLatin1Char('0')) + name;
    ++DisconnectSeq;
}

void TableEvents::StartOrRaiseCountdown(bool stopClock)
{
    // The first disconnect starts the countdown. While the countdown runs, a new one only raises a
    // label that reads below CountdownFloor up to it; a higher reading is kept.
    if (!t_.timerOdbrojava.Enabled) {
        // With stopClock set, the undo controls and think timers are hidden; otherwise only the
        // pause clock TimerV stops.
        if (stopClock) {
            t_.EnableUndoControls(false);
            t_.HideThinkTimers();
        } else {
            t_.TimerV.Enabled = false;
        }
        lblOdbrojava.Caption = QString::number(CountdownStart);
        t_.Frame22.Visible = true;
        t_.timerOdbrojava.Enabled = true;
        // timerOdbrojava_Timer clears this flag when the label reaches zero.
        t_.globals().session.AwaitingReconnect = true;
    } else if (Val(lblOdbrojava.Caption) < CountdownFloor) {
        lblOdbrojava.Caption = QString::number(CountdownFloor);
    }
}

void TableEvents::HandlePlayerDisconnectedAtTable(const QString& body)
{
    Globals& g = t_.globals();
    const QString digit = Mid(body, 1, 1);
    // The first character of the body must be '1' to '3'. Any other character gives seat 0, and
    // the message is dropped.
    const int seat = digit.size() == 1 && digit[0] >= u'1' && digit[0] <= u'3' ? digit[0].unicode() - u'0' : 0;
    // The message is ignored when the seat is already empty, when there is no game, or when the
    // user is only watching.
    if (seat == 0 || g.table.PlayerNames[seat].isEmpty() || g.session.CurrentGameId.isEmpty()
        || g.session.IsSpectating)
        return;
    const QString name = Mid(body, 2);
    t_.GameRecordFlag = seat;
    // If no countdown frame is shown yet, the log is emptied so that it begins with this
    // disconnect.
    if (!t_.Frame22.Visible)
        t_.Text11.Text.clear();
    AppendTableLogLine(name + QStringLiteral(". Sačekajte da se vrati u partiju..."));
    t_.view().PlaySoundFile(QStringLiteral("s3.wav"));
    t_.SaveP1(1);
    // The name is cleared from PlayerNames and from the seat label, so a second disconnect message
    // for the same seat is ignored by the check above.
    g.table.PlayerNames[seat].clear();
    t_.Igrac1[seat].Caption.clear();
    AddAwaited(name);
    StartOrRaiseCountdown(true);
}

void TableEvents::HandleGameReturnNotice(const QString& body)
{
    // A body of ten characters or fewer is the name of a player who came back. It is logged, and
    // the name is removed from the awaited list.
    if (body.size() <= 10) {
        AppendTableLogLine(body + QStringLiteral(" se vratio u partiju!"));
        RemoveReturnedPlayer(body);
        return;
    }
    // The long form seats the user again; a seat that is not a player's is
    // not taken.
    const QString digit = Mid(body, 1, 1);
    if (digit.size() != 1 || digit[0] < u'1' || digit[0] > u'3')
        return;
    Globals& g = t_.globals();
    g.session.MySeat = digit[0].unicode() - u'0';
    // The game id is the six characters from position 6. A body longer than 12 characters also
    // carries, from position 12, an awaited player's name padded to ten characters.
    g.session.CurrentGameId = Mid(body, 6, 6);
    port_.PrepareTableView();
    port_.DockLobbyPanel();
    if (body.size() > 12) {
        QString awaited = Mid(body, 12, 10);
        while (awaited.endsWith(QLatin1Char(' ')))
            awaited.chop(1);
        AppendTableLogLine(awaited + QStringLiteral(". Sačekajte da se vrati u partiju..."));
        AddAwaited(awaited);
        // false: the user's controls are left alone, and only the pause clock stops.
        StartOrRaiseCountdown(false);
    }
}

void TableEvents::RemoveReturnedPlayer(const QString& name)
{
    for (int i = 0; i < t_.ListKon.size(); ++i) {
        // Only the first entry whose name matches after the two-digit prefix is removed; any other
        // entry with the same name stays.
        if (t_.ListKon[i].mid(2) == name) {
            t_.ListKon.removeAt(i);
            break;
        }
    }
    t_.view().Repaint();
}

void TableEvents::timerOdbrojava_Timer()
{
    // Each tick lowers the label by one. The interruption is reported only on the tick when the
    // label reads exactly "0", for example going from "1" to "0".
    lblOdbrojava.Caption = QString::number(qint64(Val(lblOdbrojava.Caption)) - 1);
    if (lblOdbrojava.Caption != QLatin1String("0"))
        return;
    Globals& g = t_.globals();
    t_.timerOdbrojava.Enabled = false;
    g.session.AwaitingReconnect = false;
    QString name;
    // With no awaited names left, an error "6 <seat> <game>" is sent, and the message below still
    // goes out with an empty name.
    if (t_.ListKon.isEmpty())
        t_.sink().SaljiGresku(QStringLiteral("6 ") + QString::number(g.session.MySeat) + QLatin1Char(' ')
                              + g.session.CurrentGameId);
    else
        name = t_.ListKon.last().mid(2);
    // Chr(8), then the packed game id, then the name of the last player added to the awaited list.
    t_.sink().SaljiS(QString(Chr(8)) + PackDigitPairs(g.session.CurrentGameId) + name);
    Lobby(QStringLiteral("! Prekid se vodi na: ") + name, 3, false, 10, 0);
    // The lobby's awaited marker is cleared only when it names this same player.
    if (port_.LobbyAwaitedPlayer() == name)
        port_.SetLobbyAwaitedPlayer(QString(), QString(), false);
}

void TableEvents::TimerKraj_Timer()
{
    // This timer fires only once; it is disabled before "A" is sent.
    t_.TimerKraj.Enabled = false;
    t_.sink().SaljiS(QStringLiteral("A"));
    t_.Form1uF9Igrac();
}

void TableEvents::TimerV_Timer()
{
    Globals& g = t_.globals();
    // Leaving the table disables the timer, but the rest of this tick still runs.
    if (!g.session.IsAtTable)
        t_.TimerV.Enabled = false;
    const int me = g.session.MySeat;
    // While the user's own OK is pending in mode 4, the time counts against the user with 120 free
    // seconds. Otherwise it counts against SeatToAct with 60 free seconds.
    const bool ownOk = t_.L[0].Caption == QLatin1String("OK") && t_.L[0].Enabled && t_.ActionMode() == 4;
    const int seat = ownOk ? me : t_.SeatToAct;
    const int limit = ownOk ? kOwnOkFreeSeconds : kFreeSeconds;
    if (seat <= 0 || seat > 3 || g.table.PausePermitted[seat])
        return;

    int& current = g.table.PauseCurrent[seat];
    int& total = g.table.PauseTotal[seat];
    ++current;
    // Worked example with a limit of 60: ticks 1 to 59 raise only current. Tick 60 shows the clock
    // and adds 60 to total. Every later tick adds 1, so a 75-second pause adds 75 to total.
    if (current == limit) {
        t_.Vreme[seat].Visible = true;
        total += limit;  // the free time counts in full once it is used up
    } else if (current > limit) {
        ++total;
    }
    if (t_.Vreme[seat].Visible)
        t_.Vreme[seat].Caption = TableEngine::FormatMinutesSeconds(current) + QStringLiteral(" (")
                                 + TableEngine::FormatMinutesSeconds(total) + QLatin1Char(')');
    // The break and the penalties apply only to the user's own seat; for other seats, the clock is
    // only displayed.
    if (seat != me)
        return;

    if (current == kBreakSeconds) {
        t_.sink().Salji(QStringLiteral("K") + QString::number(me));
        Lobby(QStringLiteral("Server: pauzirali ste više od 3 minuta, pa je Server prekinuo partiju!"), 2, true, 11, 1);
        if (!g.session.CurrentGameId.isEmpty())
            t_.SaveP1(0);
        if (t_.view().IsTableWindowInView()) {
            t_.sink().SaljiS(QStringLiteral("A"));
            t_.Form1uF9Igrac();
        }
        return;
    }
    if (!t_.Vreme[seat].Visible)
        return;
    // The bule are read from sheet positions 18 to 20, and the allowance is 6 seconds per bule.
    // For example, 100 bule give 600 seconds, shown as 10 minutes (100 / 10.0).
    const int bule = ValInt(Mid(g.table.ScoreSheet, 18, 3));
    const int allowance = 6 * bule;
    TableView& v = t_.view();
    // The first penalty falls on the tick when total equals the allowance exactly. After that, a
    // penalty falls on each total above it that is a multiple of 60. For example, with an
    // allowance of 600, penalties come at 600, 660, 720, and so on.
    if (total == allowance) {
        v.AddTableChatLine(QStringLiteral("Ukupno ste pauzirali ste više od") + SignedText(bule / 10.0)
                               + QStringLiteral(" minuta, pa Vas je Server kaznio sa 10 bula!"),
                           true);
        v.Repaint();
        v.PlaySoundFile(QStringLiteral("s3.wav"));
        t_.sink().Salji(QStringLiteral("I") + QString::number(me));
        t_.ApplyBulePenalty(me, kPauseFirstPenalty);
        ++t_.MoveCounter;
    } else if (total > allowance && total % 60 == 0) {
        v.AddTableChatLine(QStringLiteral("Za novi minut prekoračenja Server Vas je kaznio 4 bule!"), true);
        v.Repaint();
        v.PlaySoundFile(QStringLiteral("s3.wav"));
        t_.sink().Salji(QStringLiteral("M") + QString::number(me));
        t_.ApplyBulePenalty(me, kPauseMinutePenalty);
        ++t_.MoveCounter;
    }
}

}  // namespace kv
