/*
 * Ends a game at the table, reacting to leave clicks, the end panel, minimising and function keys.
 * State comes from Globals, table actions go through TableEngine, and GameEndPort covers the
 * lobby, the connection and the other windows. Only seat 1 sends the final score report and goes
 * straight back to the lobby. Other seats start TimerKraj instead. The click handlers either ask a
 * question, confirm the end, leave a spectated table or quit when offline.
 */
#include "table/GameEnd.h"

#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "protocol/MessageSink.h"
#include "state/Globals.h"

#include <cmath>

namespace kv {

namespace {

// A four-digit group of a report; values outside 0..9999 do not fit and are
// held at its ends.
QString fourDigits(qint64 v) { return QString::number(qBound<qint64>(0, v, qint64(9999))).rightJustified(4, QLatin1Char('0')); }

// The table message of a seat event: the seat and the event packed in one character.
QString seatEvent(int seat, int event) { return QString(Chr(15)) + Chr(10 * qBound(0, seat, 9) + event); }

}  // namespace

// Packs three 16-bit seat results, then the hand value and four pause groups as digit pairs. With
// pauses 12, 0 and 345 and bule 100, the groups read "0012000003450100" before packing. A value of
// 12345 would become 9999.
QString ScoreReportTail(const TableEngine& t, const Globals& g)
{
    QString pauses;
    for (int seat = 1; seat <= 3; ++seat)
        pauses += fourDigits(g.table.PauseTotal[seat]);
    // The game's bule: seat 1's bule in the sheet's heading record.
    pauses += fourDigits(qint64(Val(Mid(g.table.ScoreSheet, 18, 3))));
    return EncodeInt16(t.SeatResults[1]) + EncodeInt16(t.SeatResults[2]) + EncodeInt16(t.SeatResults[3])
           + PackDigitPairs(fourDigits(t.HandValue)) + PackDigitPairs(pauses);
}

QString FinalScoreReport(const TableEngine& t, const Globals& g, int openBule)
{
    // ReportGameEnd sends the absolute sum of the seats' bule here, and KrajPartije1 sends 0.
    return QStringLiteral("B") + PackDigitPairs(fourDigits(openBule)) + ScoreReportTail(t, g);
}

GameEnd::GameEnd(Globals& g, TableEngine& table, GameEndPort& port) : g_(g), t_(table), port_(port) {}

void GameEnd::leaveToLobby()
{
    // The server is told before the lobby view takes over.
    t_.sink().SaljiS(QStringLiteral("A"));
    t_.Form1uF9Igrac();
}

void GameEnd::KrajPartije1()
{
    const SessionGlobals& s = g_.session;
    // Timers are hidden on every path, including the early returns.
    t_.HideThinkTimers();
    if (s.IsSpectating) {
        // A disconnected spectator reconnects instead of leaving the table.
        if (!s.IsConnected) {
            port_.StartServerConnection();
            return;
        }
        // The end panel is drawn before the one-second pause, so it shows while the table waits.
        if (t_.Kraj.Visible)
            t_.view().Repaint();
        t_.view().Pause(1000);
        t_.LeaveSpectatedTable();
        return;
    }
    if (!s.IsConnected) {
        // The lobby's lists are stale until the next welcome.
        port_.EmptyLobbyGrids();
        return;
    }
    if (s.MySeat == 1) {
        t_.sink().SaljiS(FinalScoreReport(t_, g_, 0));
        leaveToLobby();
    } else {
        t_.TimerKraj.Enabled = true;
    }
}

void GameEnd::ReportGameEnd()
{
    const SessionGlobals& s = g_.session;
    if (g_.table.EndGameProposed)
        t_.sink().SaljiS(QStringLiteral("/") + s.UserName);
    if (s.MySeat == 1) {
        const auto& bule = g_.table.SeatBule;
        // Bule of 10, -30 and 5 sum to -15, which is sent as "0015".
        t_.sink().SaljiS(FinalScoreReport(t_, g_, std::abs(bule[1] + bule[2] + bule[3])));
        leaveToLobby();
    } else {
        t_.Status.Caption = t_.GetStatusText(6);
        t_.TimerKraj.Enabled = true;
    }
}

void GameEnd::EndDeletedGame()
{
    const SessionGlobals& s = g_.session;
    // The seat and event share one character: seat 2 with event 3 gives Chr(23).
    t_.sink().Salji(seatEvent(s.MySeat, 3));
    // Only a player with a current game saves it and reports its id.
    if (!s.CurrentGameId.isEmpty() && !s.IsSpectating) {
        t_.SaveP1(0);
        t_.sink().SaljiS(QStringLiteral("1") + PackDigitPairs(s.CurrentGameId));
    }
    // With the table window hidden, only the messages are sent.
    if (port_.TableWindowHidden())
        return;
    if (s.IsSpectating)
        t_.LeaveSpectatedTable();
    else
        leaveToLobby();
}

void GameEnd::j6_Click()
{
    if (t_.Status.Caption.startsWith(QLatin1String("Prijav")))
        return;
    if (g_.session.IsSpectating) {
        // Leaving the table voids whatever it asked.
        t_.ClearQuestions();
        t_.LeaveSpectatedTable();
        t_.Status.Caption = t_.GetStatusText(8);
        return;
    }
    KrajPartije();
}

void GameEnd::KrajPartije()
{
    // When offline with a visible table, Meni3_Click decides. A player there saves and quits.
    if (port_.TableWindowHidden() || g_.session.IsConnected)
        t_.AskQuestion(QStringLiteral("Prekid partije: "));
    else
        Meni3_Click();
}

void GameEnd::Meni3_Click()
{
    const SessionGlobals& s = g_.session;
    // While the flip timer runs, the click is ignored.
    if (t_.TimerFlip.Enabled)
        return;
    if (s.IsSpectating) {
        t_.ClearQuestions();
        t_.LeaveSpectatedTable();
        t_.Status.Caption = t_.GetStatusText(8);
        return;
    }
    if (!s.IsConnected) {
        port_.SaveAndQuit();
        return;
    }
    // A shown end panel means confirming the end rather than asking to break off.
    if (t_.Kraj.Visible) {
        t_.ConfirmGameEnd();
        return;
    }
    if (port_.JudgingPanelVisible()) {
        t_.AskQuestion(QString::fromUtf8("Prekid suđenja:"));
        return;
    }
    // The countdown only adds a warning and a sound; the question is still asked.
    if (t_.timerOdbrojava.Enabled) {
        port_.AppendTableLogLine(
            QStringLiteral("Server: ako prekinete partiju dok čekate igrača prekid će se voditi na Vas!"));
        t_.view().PlaySoundFile(QStringLiteral("s3.wav"));
    }
    t_.AskQuestion(QStringLiteral("Prekid partije: "));
}

void GameEnd::FKraj_MouseUp()
{
    // Review modes 1 and 2 close the review; any other nonzero mode ignores the click.
    if (g_.session.ReviewMode == 1 || g_.session.ReviewMode == 2) {
        port_.CloseReview();
        return;
    }
    if (g_.session.ReviewMode != 0)
        return;
    // LastStatusCode is saved and restored around GetStatusText, so reading the text for
    // comparison leaves it unchanged.
    const int last = t_.LastStatusCode;
    const QString askingForOk = t_.GetStatusText(34);
    t_.LastStatusCode = last;
    // Pressing and releasing L stands in for the player's "OK" in the last hand.
    if (t_.LastHandOfGame() == 1 && !g_.session.IsSpectating && t_.Status.Caption == askingForOk) {
        t_.L_MouseDown(0);
        t_.L_MouseUp(0);
        return;
    }
    if (t_.Kraj.Visible) {
        t_.ConfirmGameEnd();
        return;
    }
    // While an end or delete proposal is pending, the click does nothing.
    if (!g_.table.EndGameProposed && !g_.table.DeleteGameProposed)
        Meni3_Click();
}

bool GameEnd::StartsDrag(Qt::MouseButton button, int yTwips) { return button == Qt::LeftButton && yTwips <= kTopBand; }

void GameEnd::Form_Resize(bool minimised)
{
    const SessionGlobals& s = g_.session;
    if (!s.IsAtTable)
        return;
    if (minimised) {
        // Event 0 marks minimising and event 1 restoring. A restore sends only after a recorded
        // minimise, so repeated restores send nothing.
        t_.sink().Salji(seatEvent(s.MySeat, 0));
        t_.TableMinimized = true;
        // In the last hand going away confirms the end, as "OK" does, at
        // every seat: the game ends with the third confirmation, never
        // before seat 1 has confirmed and can report it.
        if (t_.LastHandOfGame() == 1 && !s.IsSpectating) {
            t_.L_MouseDown(0);
            t_.L_MouseUp(0);
        }
    } else if (t_.TableMinimized) {
        t_.sink().Salji(seatEvent(s.MySeat, 1));
        t_.TableMinimized = false;
    }
}

bool GameEnd::Form_KeyDown(TableKey key)
{
    const FrmMenuModel& m = t_.frmMenu;
    switch (key) {
    // F7 is consumed without any action.
    case TableKey::F7:
        return true;
    case TableKey::F1:
        // The take-back needs its menu item visible and enabled, and no end panel or countdown.
        if (t_.PKrajP.Visible || t_.timerOdbrojava.Enabled || !m.mnVratiPotez.Visible || !m.mnVratiPotez.Enabled)
            return false;
        t_.VratiPotez();
        return true;
    case TableKey::F9:
        port_.OdvojPoruke();
        return true;
    case TableKey::F4:
        if (!m.mnIstorija.Enabled)
            return false;
        Istorija();
        return true;
    case TableKey::F8:
        if (t_.timerOdbrojava.Enabled)
            return false;
        port_.mnPrethodneRuke_Click();
        return true;
    case TableKey::F5:
        if (!m.Meni1.Visible || !m.Meni1.Enabled)
            return false;
        Meni1_Click();
        return true;
    }
    // Unlisted keys are left for the caller.
    return false;
}

void GameEnd::Meni1_Click()
{
    FrmMenuModel& m = t_.frmMenu;
    const bool open = t_.Odneto.Visible;
    // Nothing taken yet: the panel does not open (an open one closes).
    if (t_.Odneto.cell(0, 0).empty()) {
        if (open) {
            t_.Odneto.Visible = false;
            m.Meni1.Checked = false;
        }
        return;
    }
    // The check mark follows the panel's new state.
    t_.Odneto.Visible = !open;
    m.Meni1.Checked = !open;
}

void GameEnd::Istorija()
{
    FrmMenuModel& m = t_.frmMenu;
    const bool open = t_.Frame2.Visible;
    // The history panel and its check mark flip together.
    t_.Frame2.Visible = !open;
    m.mnIstorija.Checked = !open;
}

}  // namespace kv
