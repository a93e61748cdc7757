// The entry of the table messages that the server relays from the other
// clients of the table (the dispatcher has cut off the relay prefix), and the
// relays of the game moves: the deals, a call, the contract steps, a card and
// the ready report. Every move is checked against the table before it is
// applied: one that does not fit (a seat that does not exist or is not to
// act, a call out of its phase, a deck that is not the 32 cards) is dropped
// and reported to the server, so that a faulty or hostile client can neither
// crash this one nor put it out of step with the others.
#include "engine/TableEngine.h"

#include "engine/NumberText.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "protocol/MessageSink.h"

namespace kv {

namespace {
// A seat digit "1".."3" as a number, 0 for anything else.
int seatDigit(const QString& s, int pos1)
{
    const int seat = DigitAt(s, pos1);
    return seat >= 1 && seat <= 3 ? seat : 0;
}

bool is(QChar code, int n) { return code == Chr(n); }
bool is(QChar code, char c) { return code == QLatin1Char(c); }

// The messages that move a hand on from a state its clients hold: the deal
// of the first hand, calls, contract steps, cards, take-backs, a declarer
// giving up, and a defender taking over the fall of the scored hand.
bool movesTheHand(QChar code)
{
    for (int c : {relay::FirstDeal, relay::Bid, relay::Contract, relay::CardPlay, relay::UndoRequest,
                  relay::UndoAllow, relay::UndoRefuse, relay::TakeFallDone, relay::SelfPenaltyProposal,
                  relay::SelfPenaltyAgree, relay::SelfPenaltyRefuse})
        if (is(code, c))
            return true;
    return is(code, 'l');
}
}  // namespace

bool TableEngine::AwaitsFirstDeal() const { return g_.session.IsSpectating && TimerKibic1.Enabled; }

void TableEngine::HandleTableRelayMessage(const QString& msg)
{
    if (!g_.session.IsAtTable && !g_.session.IsSpectating)
        return;
    if (msg.isEmpty())
        return;  // a relay prefix without a code
    const QChar code = msg[0];
    // Most moves carry one character (a card, a seat).
    const QString payload = msg.size() == 2 ? OneCharText(msg[1]) : msg.mid(1);
    // A spectator holds no hand before the first deal he sees (his table
    // came with the score only): the moves of the hand being played are
    // not checked against a hand he never saw.
    if (AwaitsFirstDeal() && movesTheHand(code)) {
        HandleMoveBeforeFirstDeal(code, payload);
        return;
    }

    // The order of the tests is the order of the table of codes.
    if (is(code, relay::CardPlay)) HandleCardPlayRelay(payload);
    else if (is(code, 'J')) HandleSeatAnnounceRelay(payload);
    else if (is(code, relay::Bid)) HandleBidRelay(payload);
    else if (is(code, relay::Contract)) HandleContractRelay(payload);
    else if (is(code, relay::PlayerReady)) HandlePlayerReadyRelay(payload);
    else if (is(code, relay::NextDeal)) HandleNextDealRelay(payload);
    else if (is(code, relay::FirstDeal)) HandleFirstDealRelay(payload);
    else if (is(code, 15)) HandleSeatEventRelay(payload);
    else if (is(code, 14)) HandleSmileyRelay(payload);
    else if (is(code, 'B')) HandleSoundRelay(payload);
    else if (is(code, 17)) HandleEndProposalRelay(payload);
    else if (is(code, 18)) HandleEndAcceptRelay(payload);
    else if (is(code, 20)) HandleEndRefuseRelay(payload);
    else if (is(code, 21)) HandleEndConfirmRelay(payload);
    else if (is(code, 'a')) HandleDeleteProposalRelay(payload);
    else if (is(code, 'b')) HandleDeleteAcceptRelay(payload);
    else if (is(code, 'c')) HandleDeleteRefuseRelay(payload);
    else if (is(code, 'L')) HandlePausePermissionRelay(payload);
    else if (is(code, 'K')) HandlePauseTimeoutRelay(payload);
    else if (is(code, 'I')) HandlePausePenaltyRelay(payload);
    else if (is(code, 'M')) HandlePauseMinutePenaltyRelay(payload);
    else if (is(code, 24)) HandleUndoRequestRelay(payload);
    else if (is(code, 25)) HandleUndoAllowRelay(payload);
    else if (is(code, 26)) HandleUndoRefuseRelay(payload);
    else if (is(code, 31)) HandleTakeFallRelay(payload);
    else if (is(code, 'l')) HandleResignRelay(payload);
    else if (is(code, 32)) HandleSelfPenaltyProposalRelay(payload);
    else if (is(code, 33)) HandleSelfPenaltyAgreeRelay(payload);
    else if (is(code, 34)) HandleSelfPenaltyRefuseRelay(payload);
    else if (is(code, 35)) HandleBuleChangeRelay(payload);
    // any other code is ignored
}

void TableEngine::RejectRelay(QChar code, const char* reason)
{
    sink_->SaljiGresku(QStringLiteral("7 ") + QString::number(g_.session.MySeat) + QLatin1Char(' ')
                       + g_.session.CurrentGameId + QLatin1Char(' ') + QString::number(Asc(code)) + QLatin1Char(' ')
                       + QLatin1String(reason));
}

bool TableEngine::ValidDeck(const QString& deck)
{
    if (deck.size() != 32)
        return false;
    bool seen[32] = {};
    for (QChar c : deck) {
        const int k = Asc(c) - kFirstCard;
        if (k < 0 || k > 31 || seen[k])
            return false;
        seen[k] = true;
    }
    return true;
}

bool TableEngine::CallPhaseAccepts() const
{
    switch (Phase) {
    case 2:
    case 5:
    case 6:
    case 7:
    case 10:
    case 11:
    case 12:
    case 21:
    case 22: return true;
    case 3:
        // Only the naming of games after "Igra" takes calls in phase 3.
        return HandState[9] > 0 && FirstSeatInOrderWith(QStringLiteral("Igra")) > 0;
    case 4:
        // The declarer's choice of game, once the discard is in.
        return HandState[9] == 0 && HandState[6] == 3 && DiscardedCards.size() == 2;
    default: return false;
    }
}

// Chr(7), a card played by the seat to act: HandleCardPlayRelay, with card play.

// ---------------------------------------------------------------------------
// Chr(4): a call made with the action buttons.

void TableEngine::HandleBidRelay(const QString& payload)
{
    const QChar code = Chr(relay::Bid);
    if (payload.size() < 2) {
        RejectRelay(code, "short");
        return;
    }
    const QString digits = UnpackDigitPairs(OneCharText(payload.front()));
    const int s = seatDigit(digits, 1);
    const int index = DigitAt(digits, 2);
    if (s == 0 || s == g_.session.MySeat) {
        RejectRelay(code, "seat");
        return;
    }
    if (UnsureOfTheDealer) {
        // A spectator's first hand: his table came with the dealer of the
        // hand the watched player had just finished, so the hand after it
        // is called first by the seat his table gives. A first call from
        // another seat means a whole hand was played while he was being let
        // in, and his sheet lacks it.
        UnsureOfTheDealer = false;
        if (g_.session.IsSpectating && s != SeatToAct && Phase == 2 && BiddingLap == 1) {
            WaitForTheMissedHand();
            return;
        }
    }
    if (s != SeatToAct) {
        RejectRelay(code, "turn");
        return;
    }
    if (!CallPhaseAccepts()) {
        RejectRelay(code, "phase");
        return;
    }
    // The call must be the one the button offers: every client shows the
    // same captions for the seat to act, only the enabling differs.
    const QString c = DecodeCall(OneCharText(payload.back()));
    if (index < 0 || index > 5 || c.isEmpty() || c != L[index].Caption.trimmed()) {
        RejectRelay(code, "call");
        return;
    }

    if (L[0].Caption != QLatin1String("OK"))
        SaveUndoSnapshot(QStringLiteral("0"));
    if (Phase == 4)
        ContractValue() = index + 2;
    ShowWaitLight();
    RestartThinkTimers();
    SetCallCaption(s, c);
    if (Phase < 4)
        RecordFinalCall(s, c);

    // The same steps as on the mover's client, each test after the last step.
    RunPhase();
    if (Phase == 3)
        RunPhase();
    if (ContractValue() == 6 && Phase == 4 && BestGameCall() == 1)
        RunPhase();
    if (ContractValue() == 6 && Phase == 6)
        RunPhase();
    if (Phase == 14)
        RunPhase();
    if (Phase == 18)
        RunPhase();
    if (BestGameCall() > 0 && Phase == 4)
        RunPhase();
}

// ---------------------------------------------------------------------------
// Chr(5): the contract steps.

void TableEngine::HandleContractRelay(const QString& payload)
{
    const QChar code = Chr(relay::Contract);
    if (payload.size() < 2) {
        RejectRelay(code, "short");
        return;
    }
    const int sender = seatDigit(payload, 1);
    const QChar step = payload[1];

    if (is(step, relay::StepNewGame)) {
        if (sender == 0) {
            RejectRelay(code, "seat");
            return;
        }
        CallButtonState[0] = sender;
        Status.Caption = GetStatusText(45);
        return;
    }

    const bool naming = is(step, relay::StepNaming) || is(step, relay::StepSans);
    const bool talonConfirm = is(step, relay::StepTalonConfirm);
    if (!naming && !talonConfirm)
        return;  // the lobby's closing step and anything else: nothing
    if (sender == 0 || sender == g_.session.MySeat) {
        RejectRelay(code, "seat");
        return;
    }

    if (talonConfirm) {
        const QChar confirm = payload.size() >= 3 ? payload[2] : QChar();
        if (sender != DeclarerSeat() || Phase != 4 || BestGameCall() != 0 || TalonShowMode != 0
            || ActionMode() == 3) {
            RejectRelay(code, "phase");
            return;
        }
        if (!is(confirm, relay::StepSans) && !is(confirm, relay::StepNaming)) {
            RejectRelay(code, "step");
            return;
        }
        ActionMode() = 3;
        DiscardSelected() = 0;
        ConfirmCode = QString(confirm);
        CallButtonState[0] = sender;
        ++MoveCounter;
        Status.Caption = GetStatusText(48);
        RestartThinkTimers();
        return;
    }

    if (payload.size() < 4) {
        RejectRelay(code, "short");
        return;
    }
    const int turn = seatDigit(payload, 3);
    const int level = DigitAt(payload, 4);
    const bool discard = payload.size() > 5;
    QString discarded;
    if (discard) {
        const int decl = DeclarerSeat();
        if (Phase != 4 || BestGameCall() != 0 || ActionMode() != 3 || !DiscardedCards.isEmpty() || sender != decl
            || turn != decl) {
            RejectRelay(code, "phase");
            return;
        }
        // Two different cards of the declarer's twelve.
        discarded = UnscrambleText(Right(payload, 2));
        const QString twelve = g_.table.Hands[decl] + Talon;
        if (discarded.size() != 2 || discarded[0] == discarded[1] || !twelve.contains(discarded[0])
            || !twelve.contains(discarded[1])) {
            RejectRelay(code, "cards");
            return;
        }
    } else if (Phase != 3 || BestGameCall() <= 0 || turn != sender
               || CallOf(sender) != QLatin1String("Igra")) {
        RejectRelay(code, "phase");
        return;
    }

    ConfirmCode = QString(step);
    if (BestGameCall() == 0)
        UndoRequestData = QStringLiteral("2");
    SetTurn(turn, level);
    if (is(step, relay::StepSans)) {
        CallButtonState[0] = sender;
        Status.Caption = GetStatusText(46);
    }
    if (!discard)
        return;

    DiscardedCards = discarded;
    QString& hand = g_.table.Hands[SeatToAct];
    const QString twelve = hand + Talon;
    hand.clear();
    for (int i = 0; i < 12 && i < twelve.size(); ++i) {
        if (twelve[i] != DiscardedCards[0] && twelve[i] != DiscardedCards[1])
            hand.append(twelve[i]);
    }
    SortHand(hand, 10);
    WriteDealRecordHand(SeatToAct, hand);
    if (Grid2[2].Visible) {
        // Of the two seats beside the viewer's, the lower is shown in grid 2.
        const int viewer = g_.session.IsSpectating ? ValInt(g_.lobby.SpectatorViewSeat) : g_.session.MySeat;
        int lower = 0;
        for (int s = 1; s <= 3; ++s) {
            if (s != viewer) {
                lower = s;
                break;
            }
        }
        DrawHandCards(SeatToAct == lower ? 2 : 3, SeatToAct);
    }
    RestartThinkTimers();
    if (g_.session.IsSpectating && ValInt(g_.lobby.SpectatorViewSeat) == SeatToAct)
        Prikazi(hand, 10);
}

// ---------------------------------------------------------------------------
// Chr(8): a player is ready for the next hand.

void TableEngine::HandlePlayerReadyRelay(const QString& payload)
{
    const int s = seatDigit(payload, 1);
    if (!payload.isEmpty() && s == 0) {
        RejectRelay(Chr(relay::PlayerReady), "seat");
        return;
    }
    if (g_.session.IsSpectating) {
        if (s > 0)
            Igrac1[s].ForeColor = kYellow;
        return;
    }
    if (s > 0 && s == g_.session.MySeat) {
        RejectRelay(Chr(relay::PlayerReady), "seat");
        return;
    }
    view_->PlaySoundFile(QStringLiteral("s1.wav"));
    if (s > 0) {
        g_.table.PauseTotal[s] = ValInt(payload.mid(1));
        Igrac1[s].ForeColor = kYellow;
    }
    // Each seat counts once per hand, so a repeated report cannot stand in
    // for the third player's "OK".
    if (!CountOnce(ReadyReportsReceived, ReadySeats, s))
        return;
    if (ActionMode() == 0 && ReadyReportsReceived == 2 && g_.session.MySeat == DealerSeat)
        DealNextHand();
}

// ---------------------------------------------------------------------------
// Chr(9) and Chr(3): the scrambled deck of a hand.

void TableEngine::HandleNextDealRelay(const QString& payload)
{
    const QString deck = UnscrambleText(Left(payload, 32));
    if (!ValidDeck(deck)) {
        RejectRelay(Chr(relay::NextDeal), "deck");
        return;
    }
    // A spectator who is watching his table again leaves its hands unseen
    // until the summary that holds the hand he missed.
    if (AwaitsFirstDeal() && g_.session.Rewatch != SpectatorRewatch::None)
        return;
    ShowCallButtons(20, 0, false);
    if (TimerKibic1.Enabled) {
        TimerKibic1.Enabled = false;
        Label4[2].Visible = false;
        UnsureOfTheDealer = g_.session.IsSpectating;
    }
    ResetTableForNewHand();
    PlayOrder = PlayOrderFor(DealerSeat);
    Phase = 1;
    Status.Caption = GetStatusText(7);
    for (int i = 1; i <= 3; ++i)
        Igrac1[i].FontUnderline = (i == DealerSeat);
    for (int i = 1; i <= 12; ++i)
        P[i].Visible = false;
    DealtDeck = deck;
    RunPhase();
}

void TableEngine::HandleFirstDealRelay(const QString& payload)
{
    const QChar code = Chr(relay::FirstDeal);
    if (Phase != 1) {
        RejectRelay(code, "phase");
        return;
    }
    const QString deck = UnscrambleText(Left(payload, 32));
    if (!ValidDeck(deck)) {
        RejectRelay(code, "deck");
        return;
    }
    DealtDeck = deck;
    RunPhase();
}

}  // namespace kv
