// A spectator's table before the first deal he sees. His table came with the
// score of the hand the watched player had just finished, not with a hand:
// the moves of the hand being played are no use to him, and a hand he never
// saw dealt would be missing from his sheet for the rest of the game. When
// such a move reaches him (he was let in after the players stopped waiting
// for him) he watches the table again, by himself, and waits for the summary
// that holds that hand. So he does when he was let in only after a whole
// hand's moves: the first call of his first deal comes from another seat
// than the one after his summary's dealer. A defender taking over the fall
// of the scored hand belongs to the hand his summary holds: it is applied to
// that hand, rebuilt from the sheet's last rows.
#include "engine/TableEngine.h"

#include "engine/NumberText.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"

namespace kv {

using namespace score;

namespace {
bool is(QChar code, int n) { return code == Chr(n); }

// The moves that belong to a hand being played.
bool isHandMove(QChar code)
{
    return is(code, relay::Bid) || is(code, relay::Contract) || is(code, relay::CardPlay) || code == QLatin1Char('l');
}

bool allDigits(const QString& row)
{
    if (row.size() != kRowWidth)
        return false;
    for (QChar c : row)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The defenders of a declarer in the order they answer.
QString defendersOf(int declarer)
{
    static const char* const orders[] = {"", "23", "31", "12"};
    return declarer >= 1 && declarer <= 3 ? QLatin1String(orders[declarer]) : QString();
}

// The fall row of seat d for a hand worth `value`, as the scoring writes it.
QString fallRow(int d, int value)
{
    QString row = ZeroRow();
    PutBule(row, d, value, true);
    return row;
}
}  // namespace

void TableEngine::HandleMoveBeforeFirstDeal(QChar code, const QString& payload)
{
    if (is(code, relay::TakeFallDone)) {
        // The fall of a hand moves once: a second take-over (the other
        // defender's, crossing the first) is ignored, as the players do.
        // Once he knows his summary lacks a hand, a take-over is that hand's
        // or a later one's, never his summary's: the summary he waits for
        // holds it.
        if (FallTakenOver == QLatin1String("1") || g_.session.Rewatch != SpectatorRewatch::None)
            return;
        const int seat = SeatOf(payload);
        if (RebuildScoredHand(seat))
            HandleTakeFallRelay(payload);
        else
            WatchTableAgain();
        return;
    }
    // Take-back answers and the defenders' agreements about the fall belong
    // to the hand the summary holds, and concern only its players.
    if (isHandMove(code))
        WatchTableAgain();
}

void TableEngine::WatchTableAgain()
{
    SessionGlobals& s = g_.session;
    if (s.Rewatch != SpectatorRewatch::None)
        return;
    s.Rewatch = SpectatorRewatch::Leaving;
    sink_->SaljiS(QStringLiteral("F"));
}

void TableEngine::WaitForTheMissedHand()
{
    // The hand just dealt (or being played) is not shown: he waits, as
    // before the deal, for the summary that holds what he missed.
    Phase = 0;
    ShowCallButtons(20, 0, false);
    for (int i = 1; i <= 12; ++i)
        P[i].Visible = false;
    for (int i = 1; i <= 3; ++i) {
        P1[i].Visible = false;
        Igrac[i].Caption.clear();
        Igrac1[i].FontUnderline = false;
    }
    ClearHandCardGrids();
    Status.Caption = QStringLiteral("Sačekajte podatke");
    Label4[2].Visible = true;
    TimerKibic1.Enabled = true;
    WatchTableAgain();
}

bool TableEngine::TakeRewatchLeaveAnswer()
{
    SessionGlobals& s = g_.session;
    switch (s.Rewatch) {
    case SpectatorRewatch::Leaving:
        s.Rewatch = SpectatorRewatch::Entering;
        // Until he is let in again nothing of the table reaches him: the bule
        // proposals made or answered meanwhile, and so the seats' counts of
        // them, are unknown to him, as at his first entry.
        ForgetBuleProposals();
        sink_->SaljiS(QStringLiteral("D") + s.CurrentGameId + g_.lobby.SpectatorViewSeat);
        return true;
    case SpectatorRewatch::Entering: return true;  // the other form of the same answer
    case SpectatorRewatch::None: break;
    }
    return false;
}

void TableEngine::LeaveSpectatedTable()
{
    g_.session.Rewatch = SpectatorRewatch::None;
    sink_->SaljiS(QStringLiteral("F"));
}

bool TableEngine::RebuildScoredHand(int seat)
{
    // The sheet must end exactly with a hand the declarer made, the fall rows
    // of its defenders (none, one or both, in their order) and the totals:
    // anything written after the hand (a pause penalty, a refe) or a hand
    // written again leaves nothing to rebuild from.
    const QString& sheet = g_.table.ScoreSheet;
    const int totals = RecordCount(sheet);
    for (int falls = 0; falls <= 2; ++falls) {
        const int first = totals - 1 - falls;
        if (first < 2)
            return false;
        const QString handRow = Record(sheet, first);
        if (!allDigits(handRow))
            return false;
        // One bule field, with sign "0", holds the hand's value: the declarer.
        int declarer = 0;
        int value = 0;
        bool fallRowAtTop = false;
        for (int s = 1; s <= 3; ++s) {
            const int v = BuleDigits(handRow, s);
            const bool minus = handRow[BuleSignPos(s) - 1] == QLatin1Char('1');
            if (minus)
                fallRowAtTop = true;
            if (v == 0)
                continue;
            if (declarer != 0)
                return false;
            declarer = s;
            value = v;
        }
        if (fallRowAtTop)
            continue;  // a fall row: the hand's row stands higher
        if (declarer == 0)
            return false;
        const QString defenders = defendersOf(declarer);
        const int d[3] = {0, DigitAt(defenders, 1), DigitAt(defenders, 2)};
        int supe[3] = {};
        QString expected = ZeroRow();
        PutBule(expected, declarer, value, false);
        for (int k = 1; k <= 2; ++k) {
            const int pos = SupePos(d[k], declarer);
            supe[k] = ValInt(handRow.mid(pos - 1, 4));
            PutNumber(expected, pos, 4, supe[k]);
        }
        if (handRow != expected)
            return false;
        // The fall rows, in the defenders' order.
        bool kept[3] = {false, true, true};
        int next = first + 1;
        for (int k = 1; k <= 2 && next < totals; ++k) {
            if (Record(sheet, next) == fallRow(d[k], value)) {
                kept[k] = false;
                ++next;
            }
        }
        if (next != totals || (seat != d[1] && seat != d[2]))
            return false;

        DeclarerSeat() = declarer;
        DefenderOrder = defenders;
        HandValue = value;
        for (int k = 1; k <= 2; ++k) {
            ScoreRowDefenderValues[k] = supe[k];
            ScoreRowSeatFlags[k] = kept[k];
        }
        ScoreRowSeatFlags[3] = true;
        SeatHandMark = {0, 1, 1, 1};
        ScoreRowCount = first;
        ScoreRowsWritten = 1 + falls;
        LastHandOfGame() = 0;
        FallTakenOver = QStringLiteral("0");
        frmMenu.mnPreuzmiPad.Caption = falls > 0 ? QStringLiteral("Preuzmi pad") : QStringLiteral("Kazni sebe");
        return true;
    }
    return false;
}

}  // namespace kv
