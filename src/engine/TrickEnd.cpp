// The end of a trick on every client: the trick leaves the table towards the
// winner, play ends early when the outcome is settled, the winner leads the
// next trick, and the claim checks may end the hand.
#include "engine/TableEngine.h"

#include "engine/NumberText.h"
#include "platform/Text.h"

namespace kv {

namespace {
constexpr int kBetl = 6;
constexpr int kSans = 7;
}  // namespace

void TableEngine::EndTrick()
{
    const int winner = TrickWinner();
    for (int i = 1; i <= 3; ++i) {
        if (DigitAtIs(SeatRotation, i, winner)) {
            MustRaise() = i;
            break;
        }
    }
    const int p = MustRaise();
    if (p >= 1 && p <= 3) {
        view_->AnimateTrickCollection(p);
        for (int i = 1; i <= 3; ++i) {
            const int s = DigitAt(SeatRotation, i);
            if (s >= 1 && s <= 3)
                P1[s].Visible = false;
        }
        view_->Repaint();
    }

    const int declarer = DeclarerSeat();
    if (ContractValue() == kBetl && TrickCount(declarer) > 0) {
        Phase = 18;
        RunPhase();
        return;
    }
    // The declarer can no longer reach six tricks. (A Betl goes on: its
    // declarer may still be made to take a trick.)
    const int d1 = DigitAt(DefenderOrder, 1);
    const int d2 = DigitAt(DefenderOrder, 2);
    if (ContractValue() != kBetl && TrickCount(d1) + TrickCount(d2) > 4) {
        Phase = 18;
        FlashCallButtons();
        RunPhase();
        return;
    }

    if (PlayOrder.size() == 2) {
        if (QStringView(PlayOrder).mid(1, 1) == NumberText(winner))
            std::swap(PlayOrder[0], PlayOrder[1]);
    } else {
        PlayOrder = PlayOrderFor(winner == 1 ? 3 : winner == 2 ? 1 : 2);
    }
    for (int i = 1; i <= 3; ++i)
        TrickCardBySeat[i].clear();

    if (TricksPlayed >= 10) {
        Phase = 18;
        RunPhase();
        return;
    }

    SeatToAct = GetSeatAtOrderPos(1);
    if (!PlayOrder.isEmpty())
        TrickRecords[qBound(1, TricksPlayed + 1, 10)][0] = PlayOrder.at(0);
    HandStep() = 1;
    Status.Caption = GetStatusText(27);
    if (g_.session.MySeat == SeatToAct)
        ShowTurnLight();
    else
        ShowWaitLight();

    // The last trick is always played out.
    if (TricksPlayed == 9) {
        Phase = 16;
        return;
    }

    switch (ContractValue()) {
    case 2:
    case 3:
    case 4:
    case 5: CheckClaimSuit(); break;
    case kBetl: CheckClaimBetl(); break;
    case kSans: CheckClaimSans(); break;
    default: break;
    }
    if (ClaimMade() != 1) {
        Phase = 16;
        return;
    }

    Phase = 18;
    if (ContractValue() != kBetl) {
        // The leader takes every trick still to come.
        const int leader = SeatToAct;
        if (leader >= 1 && leader <= 3) {
            Igrac[leader].Caption = NumberText(TrickCount(leader) + 10 - TricksPlayed);
            for (int i = qMax(1, TricksPlayed); i <= 10; ++i)
                TrickRecords[i][4] = QChar(u'0' + leader);
        }
    }
    ShowClaimEnd(ContractValue() == kBetl ? declarer : SeatToAct);
    RunPhase();
}

void TableEngine::ShowClaimEnd(int openSeat)
{
    const int me = g_.session.MySeat;
    Picture1.Visible = false;
    if (ContractValue() == kBetl)
        Status.Caption = GetStatusText(me == DeclarerSeat() ? 25 : 26);
    else
        Status.Caption = GetStatusText(me == SeatToAct ? 42 : 43);
    lblFilm.Caption = Status.Caption;
    picFilm.Visible = true;
    view_->Repaint();
    ShowWaitLight();
    FlashCallButtons();
    ActionMode() = 9;
    const int grid = OpenHandGridOf(openSeat);
    if (grid) {
        DrawHandCards(grid, openSeat);
        Grid2[grid].Visible = true;
    }
}

}  // namespace kv
