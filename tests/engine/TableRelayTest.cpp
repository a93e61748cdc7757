// The relay handler's table of codes and the move relays: what each applies,
// and the moves it drops and reports because they do not fit the table.
#include "RelayRig.h"

#include <gtest/gtest.h>

#include <random>

using namespace kvtest;

namespace {

// Every later code's named handler records that it was reached.
class DispatchProbe : public HoldsEnginePort, public kv::TableEngine {
public:
    // HoldsEnginePort is listed first among the bases, so its recorded member is built before
    // TableEngine's constructor receives it.
    DispatchProbe(kv::Globals& g, kv::MessageSink& sink, kv::TableView& view, const kv::Clock& clock,
                  kv::RandomSource& random)
        : kv::TableEngine(g, sink, view, recorded, clock, random)
    {
    }
    // Each probe appends Name:payload, so a test sees both which handler ran and that the code
    // character was stripped before the call.
    QStringList reached;
#define KV_PROBE(name) \
    void name(const QString& p) override { reached << QStringLiteral(#name) + QLatin1Char(':') + p; }
    KV_PROBE(HandleSeatEventRelay)
    KV_PROBE(HandleSmileyRelay)
    KV_PROBE(HandleSoundRelay)
    KV_PROBE(HandleEndProposalRelay)
    KV_PROBE(HandleEndAcceptRelay)
    KV_PROBE(HandleEndRefuseRelay)
    KV_PROBE(HandleEndConfirmRelay)
    KV_PROBE(HandleDeleteProposalRelay)
    KV_PROBE(HandleDeleteAcceptRelay)
    KV_PROBE(HandleDeleteRefuseRelay)
    KV_PROBE(HandlePausePermissionRelay)
    KV_PROBE(HandlePauseTimeoutRelay)
    KV_PROBE(HandlePausePenaltyRelay)
    KV_PROBE(HandlePauseMinutePenaltyRelay)
    KV_PROBE(HandleUndoRequestRelay)
    KV_PROBE(HandleUndoAllowRelay)
    KV_PROBE(HandleUndoRefuseRelay)
    KV_PROBE(HandleTakeFallRelay)
    KV_PROBE(HandleResignRelay)
    KV_PROBE(HandleSelfPenaltyProposalRelay)
    KV_PROBE(HandleSelfPenaltyAgreeRelay)
    KV_PROBE(HandleSelfPenaltyRefuseRelay)
    KV_PROBE(HandleBuleChangeRelay)
#undef KV_PROBE
};

// Builds a relay message: the code as one character from kv::Chr, followed by the payload, which
// defaults to 1x.
QString msg(int code, const QString& payload = QStringLiteral("1x")) { return QString(kv::Chr(code)) + payload; }

}  // namespace

// For each code in the table, HandleTableRelayMessage must call exactly that one handler with
// payload 1x. Then unknown codes, an empty message and any message while session.IsAtTable is
// false must reach no handler and produce no report or table message.
TEST(TableRelay, EveryLaterCodeReachesItsOwnHandler)
{
    kv::Globals g;
    g.session.IsAtTable = true;
    g.session.MySeat = 1;
    RecordingSink sink;
    RecordingTableView view;
    kv::ManualClock clock;
    kv::SeededRandom random(1);
    DispatchProbe e(g, sink, view, clock, random);
    // Codes are given both as small numbers and as characters; msg turns both into one character
    // through kv::Chr.
    const std::pair<int, const char*> table[] = {
        {15, "HandleSeatEventRelay"},       {14, "HandleSmileyRelay"},
        {'B', "HandleSoundRelay"},          {17, "HandleEndProposalRelay"},
        {18, "HandleEndAcceptRelay"},       {20, "HandleEndRefuseRelay"},
        {21, "HandleEndConfirmRelay"},      {'a', "HandleDeleteProposalRelay"},
        {'b', "HandleDeleteAcceptRelay"},   {'c', "HandleDeleteRefuseRelay"},
        {'L', "HandlePausePermissionRelay"}, {'K', "HandlePauseTimeoutRelay"},
        {'I', "HandlePausePenaltyRelay"},   {'M', "HandlePauseMinutePenaltyRelay"},
        {24, "HandleUndoRequestRelay"},     {25, "HandleUndoAllowRelay"},
        {26, "HandleUndoRefuseRelay"},      {31, "HandleTakeFallRelay"},
        {'l', "HandleResignRelay"},         {32, "HandleSelfPenaltyProposalRelay"},
        {33, "HandleSelfPenaltyAgreeRelay"}, {34, "HandleSelfPenaltyRefuseRelay"},
        {35, "HandleBuleChangeRelay"},
    };
    for (const auto& [code, name] : table) {
        e.reached.clear();
        e.HandleTableRelayMessage(msg(code));
        EXPECT_EQ(e.reached, QStringList{QLatin1String(name) + ":1x"}) << code;
    }
    // Unknown codes, a lone prefix and a client away from the table: nothing.
    e.reached.clear();
    for (int code : {0, 1, int('Z'), int('j'), 200, 223})
        e.HandleTableRelayMessage(msg(code));
    // An empty message has no code character at all.
    e.HandleTableRelayMessage(QString());
    // Away from the table, even 'l', which the table maps to HandleResignRelay, must be ignored.
    g.session.IsAtTable = false;
    e.HandleTableRelayMessage(msg('l'));
    EXPECT_TRUE(e.reached.isEmpty());
    EXPECT_TRUE(sink.errors.isEmpty());
    EXPECT_TRUE(sink.table.isEmpty());
}

// Each misplaced or malformed move is relayed into a fresh rig and must give exactly one report,
// in the format of the Case comment. MoveCounter, Phase and every seat caption must stay as they
// were: _ after a deal and empty without one.
TEST(TableRelay, CallsThatDoNotFitTheTableAreDroppedAndReported)
{
    // An encoded Dalje call with a default CallCodeContext, reused as the call payload of most
    // cases.
    const QString pass = kv::EncodeCall(QStringLiteral("Dalje"), kv::CallCodeContext{});
    struct Case {
        const char* what;
        bool deal;           // the bidding is open (seat 1 to act)
        QString message;
        const char* report;  // as "7 <seat> <game> <code> <reason>"
    } cases[] = {
        {"seat not to act", true, msg(4, QString(kv::Chr(30)) + pass), "7 2 000042 4 turn"},
        {"seat 0", true, msg(4, QString(kv::Chr(5)) + pass), "7 2 000042 4 seat"},
        {"seat 4", true, msg(4, QString(kv::Chr(40)) + pass), "7 2 000042 4 seat"},
        {"own seat", true, msg(4, QString(kv::Chr(20)) + pass), "7 2 000042 4 seat"},
        {"before the deal", false, msg(4, QString(kv::Chr(10)) + pass), "7 2 000042 4 turn"},
        {"unknown call", true, msg(4, QString(kv::Chr(10)) + QStringLiteral("z")), "7 2 000042 4 call"},
        {"a level not offered", true, msg(4, QString(kv::Chr(11)) + kv::EncodeCall("5", {})), "7 2 000042 4 call"},
        {"a call on another button", true, msg(4, QString(kv::Chr(12)) + pass), "7 2 000042 4 call"},
        {"short", true, msg(4, QString(kv::Chr(10))), "7 2 000042 4 short"},
        {"naming out of phase", true, msg(5, QStringLiteral("1") + kv::Chr(25) + QStringLiteral("11")), "7 2 000042 5 phase"},
        {"discard out of phase", true, msg(5, QStringLiteral("1") + kv::Chr(25) + QStringLiteral("17ab")), "7 2 000042 5 phase"},
        {"talon confirmation out of phase", true, msg(5, QStringLiteral("1") + kv::Chr(27) + kv::Chr(25)), "7 2 000042 5 phase"},
        {"card out of play", true, msg(7, QString(kv::Chr(48))), "7 2 000042 7 phase"},
        {"deal after the deal", true, msg(3, QString(32, kv::Chr(60))), "7 2 000042 3 phase"},
        {"ready from seat 7", true, msg(8, QStringLiteral("7")), "7 2 000042 8 seat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RelayRig r(2, 3);  // order 1, 2, 3
        // Cases with deal false stay undealt, which gives the before-the-deal case its turn
        // report.
        if (c.deal)
            r.deal();
        const qint64 moves = r->MoveCounter;
        const int phase = r->Phase;
        r.relay(c.message);
        // ASSERT so that a case that reports nothing stops before errors[0] is read.
        ASSERT_EQ(r.sink.errors.size(), 1);
        EXPECT_EQ(r.sink.errors[0], QLatin1String(c.report));
        EXPECT_EQ(r->MoveCounter, moves);
        EXPECT_EQ(r->Phase, phase);
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(r->Igrac[s].Caption, c.deal ? QStringLiteral("_") : QString());
    }

    // In phase 3 only the naming after "Igra" takes a call.
    RelayRig allPassed(2, 3);
    // Seat 1 passes, press(0) is pressed and seat 3 passes, leaving phase 3. A further Dalje from
    // seat 1 is refused as turn while seat 1 is not to act, and as phase once SeatToAct is forced
    // to 1, so the turn check comes first.
    allPassed.deal();
    allPassed.call(1, "Dalje");
    allPassed.press(0);
    allPassed.call(3, "Dalje");
    ASSERT_EQ(allPassed->Phase, 3);
    allPassed.call(1, "Dalje");
    EXPECT_EQ(allPassed.sink.errors, QStringList{"7 2 000042 4 turn"});
    allPassed->SeatToAct = 1;
    allPassed.call(1, "Dalje");
    EXPECT_EQ(allPassed.sink.errors.last(), "7 2 000042 4 phase");
    EXPECT_EQ(allPassed->calls["SaveHandRecord"], 1) << "the passed hand is not settled twice";
}

// Seat 2 is to act, but the relayed card is seat 1's. The report starts with 3 and ends with the
// card instead of the 7 format. PlayedCard is set with position 0, MoveCounter grows by one and
// SaveUndoSnapshot1 runs, but PlayCardStep does not and phase 16 stays.
TEST(TableRelay, RelayedCardNotInTheHandIsReportedAndNotPlayed)
{
    RelayRig r(1, 3);
    r.deal();
    r->Phase = 16;
    r->SeatToAct = 2;
    const QString hand = r.g.table.Hands[2];
    const qint64 moves = r->MoveCounter;

    r.relay(msg(7, QString(kv::Chr(48))));  // seat 1's card
    EXPECT_EQ(r.sink.errors, QStringList{QStringLiteral("3 1 000042 ") + kv::Chr(48)});
    EXPECT_EQ(r->PlayedCard, QString(kv::Chr(48)));
    EXPECT_EQ(r->PlayedCardPos, 0);
    EXPECT_EQ(r->MoveCounter, moves + 1) << "counted before the check, as the mover's client did";
    EXPECT_EQ(r->calls["SaveUndoSnapshot1"], 1);
    EXPECT_EQ(r->calls["PlayCardStep"], 0);
    EXPECT_EQ(r->Phase, 16);

    // No card, or more than one character, is no card of the hand.
    r.relay(msg(7, QString()));
    r.relay(msg(7, hand.left(2)));
    EXPECT_EQ(r.sink.errors.size(), 3);
    EXPECT_EQ(r.sink.errors[2], QStringLiteral("3 1 000042 ") + hand.left(2));
    EXPECT_EQ(r->calls["PlayCardStep"], 0);

    // A card of the hand goes to the play step.
    r.relay(msg(7, hand.mid(4, 1)));
    EXPECT_EQ(r->PlayedCardPos, 5);
    EXPECT_EQ(r->calls["PlayCardStep"], 1);
    EXPECT_EQ(r.sink.errors.size(), 3);
}

// Seat 2's Igra is tried out of turn and repeated after press(0); seat 3 passes, leaving phase 3.
// The relayed naming step gives the turn to seat 2 and sets button states 12 and 1 and
// ConfirmCode. It moves no card between hands 1 and 2 and discards nothing.
TEST(TableRelay, ContractStepOfFourCharactersSetsTheTurnAndOfSixDiscards)
{
    // The naming step: the turn and the level, no cards.
    RelayRig naming(1, 3);
    naming.deal();
    naming.call(2, "Igra", 2);  // out of turn
    naming.press(0);
    naming.call(2, "Igra", 2);
    naming.call(3, "Dalje");
    ASSERT_EQ(naming->Phase, 3);
    naming.sink.errors.clear();
    const QString hands = naming.g.table.Hands[1] + naming.g.table.Hands[2];
    naming.relay(msg(5, QStringLiteral("2") + kv::Chr(25) + QStringLiteral("21")));
    EXPECT_TRUE(naming.sink.errors.isEmpty());
    EXPECT_EQ(naming->SeatToAct, 2);
    EXPECT_EQ(naming->CallButtonState[1], 12);
    EXPECT_EQ(naming->CallButtonState[2], 1);
    EXPECT_EQ(naming->ConfirmCode, QString(kv::Chr(25)));
    EXPECT_EQ(naming.g.table.Hands[1] + naming.g.table.Hands[2], hands);
    EXPECT_TRUE(naming->DiscardedCards.isEmpty());

    // The discard, seen by a spectator who follows the declarer with the
    // other hands open.
    RelayRig r(4, 3);
    r->Grid2[2].Visible = true;
    r.deal();
    r.call(1, "2", 1);
    r.call(2, "Dalje");
    r.call(3, "Dalje");
    r.flip();
    ASSERT_EQ(r->Phase, 4);
    const QString key = r.g.table.ScrambleKey;
    // The talon-confirmation step sets HandState[6] to 3 and status code 48, whose text, per
    // StatusTextTest, names a seat discarding two cards.
    r.relay(msg(5, QStringLiteral("1") + kv::Chr(27) + kv::Chr(25)));
    EXPECT_EQ(r->HandState[6], 3);
    EXPECT_EQ(r->LastStatusCode, 48);

    // Cards the declarer does not hold are refused.
    r.relay(msg(5, QStringLiteral("1") + kv::Chr(25) + QStringLiteral("17") + kv::ScrambleText(kv::Chr(60) + QString(kv::Chr(61)), key)));
    EXPECT_EQ(r.sink.errors, QStringList{"7 4 000042 5 cards"});
    const QString put = QString(kv::Chr(49)) + kv::Chr(79);  // one of the hand, one of the talon
    r.relay(msg(5, QStringLiteral("1") + kv::Chr(25) + QStringLiteral("17") + kv::ScrambleText(put, key)));
    EXPECT_EQ(r.sink.errors.size(), 1);
    EXPECT_EQ(r->DiscardedCards, put);
    // The accepted discard is stored unscrambled. The hand is back to 10 cards, without Chr(49)
    // and now holding Chr(78), and the first 10 characters of DealRecord equal it.
    const QString hand = r.g.table.Hands[1];
    EXPECT_EQ(hand.size(), 10);
    EXPECT_FALSE(hand.contains(kv::Chr(49)));
    EXPECT_TRUE(hand.contains(kv::Chr(78)));
    EXPECT_EQ(r->DealRecord.left(10), hand);
    EXPECT_EQ(r->SeatToAct, 1);
    EXPECT_EQ(r->CallButtonState[1], 6);
    EXPECT_EQ(r->CallButtonState[2], 7);
    EXPECT_EQ(r->calls["DrawHandCards3/1"], 0) << "the viewer's own seat is not in a grid";
    EXPECT_EQ(r->P[1].Face, kv::Asc(hand[0]) - 48) << "the followed hand is drawn again";
    // A second discard is refused.
    r.relay(msg(5, QStringLiteral("1") + kv::Chr(25) + QStringLiteral("17") + kv::ScrambleText(put, key)));
    // The put accepted a moment ago is now refused as phase, because the discard step has passed.
    EXPECT_EQ(r.sink.errors.last(), "7 4 000042 5 phase");

    // The lobby's closing step and other steps change nothing; Chr(24) names
    // the seat of a new game.
    r.sink.errors.clear();
    r.relay(msg(5, QStringLiteral("2") + kv::Chr(23)));
    r.relay(msg(5, QStringLiteral("2") + kv::Chr(26)));
    EXPECT_TRUE(r.sink.errors.isEmpty());
    // Payload 3 before Chr(24) names seat 3, whose caption Ceca appears in the status, and
    // CallButtonState[0] becomes 3.
    r.relay(msg(5, QStringLiteral("3") + kv::Chr(24)));
    EXPECT_EQ(r->CallButtonState[0], 3);
    EXPECT_EQ(r->Status.Caption, QString::fromUtf8("Ceca najavljuje novu partiju !!!"));
}

// A ready payload is a seat digit followed by that seat's pause total. The dealer rig deals on the
// second report and not again on the third. A rig whose own HandState[6] is 4 does not deal. A
// spectator colours the label but neither counts the report nor plays the sound.
TEST(TableRelay, ReadyReportsCountAndTheDealerDealsOnTheSecond)
{
    RelayRig dealer(2, 2);
    // Seat 1 with pause total 75: stored in PauseTotal, label turned yellow, s1.wav recorded, no
    // deal yet.
    dealer.relay(msg(8, QStringLiteral("1") + QStringLiteral("75")));
    EXPECT_EQ(dealer.g.table.PauseTotal[1], 75);
    EXPECT_EQ(dealer->Igrac1[1].ForeColor, kv::kYellow);
    EXPECT_EQ(dealer.view.sounds, QStringList{"s1.wav"});
    EXPECT_EQ(dealer->calls["DealNextHand"], 0);
    dealer.relay(msg(8, QString()));  // an empty report still counts
    EXPECT_EQ(dealer->ReadyReportsReceived, 2);
    EXPECT_EQ(dealer->calls["DealNextHand"], 1);
    dealer.relay(msg(8, QStringLiteral("30")));
    EXPECT_EQ(dealer->calls["DealNextHand"], 1) << "a third report does not deal";

    RelayRig waiting(2, 2);
    waiting->HandState[6] = 4;  // its own "OK" is still pending
    waiting.relay(msg(8, QStringLiteral("10")));
    waiting.relay(msg(8, QStringLiteral("30")));
    EXPECT_EQ(waiting->calls["DealNextHand"], 0);

    RelayRig spectator(5, 2);
    spectator.relay(msg(8, QStringLiteral("3") + QStringLiteral("12")));
    EXPECT_EQ(spectator->ReadyReportsReceived, 0);
    EXPECT_TRUE(spectator.view.sounds.isEmpty());
    EXPECT_EQ(spectator->Igrac1[3].ForeColor, kv::kYellow);
}

// Repeated reports from one seat count once, and so do repeated empty ones, so four reports give a
// count of 2. A report naming this client's own seat 2 is refused as seat and not counted; seat
// 3's report then deals.
TEST(TableRelay, EachSeatIsReadyOnce)
{
    // A repeated report cannot stand in for the third player's "OK".
    RelayRig dealer(2, 2);
    dealer.relay(msg(8, QStringLiteral("110")));
    dealer.relay(msg(8, QStringLiteral("110")));
    dealer.relay(msg(8, QString()));
    dealer.relay(msg(8, QString()));
    EXPECT_EQ(dealer->ReadyReportsReceived, 2) << "seat 1 and one report without a seat";
    EXPECT_EQ(dealer->calls["DealNextHand"], 1);

    RelayRig r(2, 2);
    r.relay(msg(8, QStringLiteral("15")));
    r.relay(msg(8, QStringLiteral("15")));
    r.relay(msg(8, QStringLiteral("20")));  // this client's own seat
    EXPECT_EQ(r.sink.errors, QStringList{"7 2 000042 8 seat"});
    EXPECT_EQ(r->ReadyReportsReceived, 1);
    EXPECT_EQ(r->calls["DealNextHand"], 0);
    r.relay(msg(8, QStringLiteral("37")));
    EXPECT_EQ(r->calls["DealNextHand"], 1);

    // The count starts again for the next hand.
    r->ReadyReportsReceived = 0;
    // Resetting only the counter is enough for seat 1 to count again.
    r.relay(msg(8, QStringLiteral("15")));
    EXPECT_EQ(r->ReadyReportsReceived, 1);
}

// A card for the client's own seat is refused before anything changes: no move counted, no undo
// snapshot, no play step, the hand intact. A spectator rig on seat 5 that follows seat 2 plays
// such a card.
TEST(TableRelay, RelayedCardForTheOwnSeatIsRefused)
{
    RelayRig r(2, 3);
    r.deal();
    r->Phase = 16;
    r->SeatToAct = 2;
    const QString hand = r.g.table.Hands[2];
    const qint64 moves = r->MoveCounter;
    r.relay(msg(7, hand.left(1)));
    EXPECT_EQ(r.sink.errors, QStringList{"7 2 000042 7 seat"});
    EXPECT_EQ(r->MoveCounter, moves);
    EXPECT_EQ(r->calls["SaveUndoSnapshot1"], 0);
    EXPECT_EQ(r->calls["PlayCardStep"], 0);
    EXPECT_EQ(r.g.table.Hands[2], hand);

    // A spectator following seat 2 takes it.
    RelayRig spectator(5, 3);
    spectator.deal();
    spectator->Phase = 16;
    spectator->SeatToAct = 2;
    spectator.relay(msg(7, spectator.g.table.Hands[2].left(1)));
    EXPECT_TRUE(spectator.sink.errors.isEmpty());
    EXPECT_EQ(spectator->calls["PlayCardStep"], 1);
}

// A deal message carries a 32-card deck scrambled with ScrambleKey. Thirty-one copies of one card
// plus another is refused as deck: nothing is reset and phase 18 stays. The ordered deck resets
// the table once and sets DealerSeat 2, play order 312 and an underlined dealer label. It also
// stops TimerKibic1, hides Label4[2], sets phase 2 with seat 3 to act and stores the deck
// unscrambled.
TEST(TableRelay, NextDealResetsTheTableAndDealsUnlessTheDeckIsBad)
{
    RelayRig r(1, 1);
    r->Phase = 18;
    r->TimerKibic1.Enabled = true;
    r->Label4[2].Visible = true;
    const QString key = r.g.table.ScrambleKey;
    r.relay(msg(9, kv::ScrambleText(QString(31, kv::Chr(50)) + kv::Chr(51), key)));
    EXPECT_EQ(r.sink.errors, QStringList{"7 1 000042 9 deck"});
    EXPECT_EQ(r->calls["ResetTableForNewHand"], 0);
    EXPECT_EQ(r->Phase, 18);

    r.relay(msg(9, kv::ScrambleText(RelayRig::orderedDeck(), key)));
    EXPECT_EQ(r->calls["ResetTableForNewHand"], 1);
    EXPECT_EQ(r->DealerSeat, 2);
    EXPECT_EQ(r->PlayOrder, "312");
    EXPECT_TRUE(r->Igrac1[2].FontUnderline);
    EXPECT_FALSE(r->Igrac1[1].FontUnderline);
    EXPECT_FALSE(r->TimerKibic1.Enabled);
    EXPECT_FALSE(r->Label4[2].Visible);
    EXPECT_EQ(r->Phase, 2);
    EXPECT_EQ(r->SeatToAct, 3);
    EXPECT_EQ(r->DealtDeck, RelayRig::orderedDeck());
}

// The generator is seeded with 2024, so a failure repeats. Each of 40 rounds builds a rig chosen
// by round % 3, and some rounds force the play phase with seat 2 to act or phase 4 with seat 2
// declaring. Each round then sends 200 messages, each a move code plus up to 39 characters from 0
// to 254, with flip after each. Every hand must end with 10 to 12 cards, and all three together
// with no more than 32.
TEST(TableRelay, RandomMessagesNeverBreakTheTable)
{
    // Garbage with the codes of the moves, into a table at every stage of a
    // hand: nothing may crash, and the hands keep their cards.
    std::mt19937 rng(2024);
    const int codes[] = {3, 4, 5, 7, 8, 9, 'J'};
    for (int round = 0; round < 40; ++round) {
        RelayRig r(1 + round % 3, 1 + round % 3);
        r.deal();
        if (round % 4 == 1) {
            r->Phase = 16;
            r->SeatToAct = 2;
        } else if (round % 4 == 2) {
            r->Phase = 4;
            r->DeclarerSeat() = 2;
        }
        for (int i = 0; i < 200; ++i) {
            QString m(kv::Chr(codes[rng() % 7]));
            const int n = int(rng() % 40);
            for (int k = 0; k < n; ++k)
                m += kv::Chr(int(rng() % 255));
            r.relay(m);
            r.flip();
        }
        int cards = 0;
        for (int s = 1; s <= 3; ++s) {
            EXPECT_GE(r.g.table.Hands[s].size(), 10);
            EXPECT_LE(r.g.table.Hands[s].size(), 12);
            cards += int(r.g.table.Hands[s].size());
        }
        EXPECT_LE(cards, 32);
    }
}
