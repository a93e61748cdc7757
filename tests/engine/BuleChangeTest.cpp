// Proposals to add or remove bule for every player: one proposal agreed or
// refused, and two proposals made at the same moment by two seats, delivered
// and answered in every order on three clients wired through the relay.
#include "EngineFixture.h"
#include "RelayHarness.h"

#include <gtest/gtest.h>

#include <random>

using namespace kvtest;
using kv::Chr;

namespace {

QString bule(int step, int seat, const QString& rest = {})
{
    return QStringLiteral("#") + Chr(step) + QString::number(seat) + rest;
}
QString block(int b) { return QStringLiteral("00001") + QString::number(b).rightJustified(3, '0') + QStringLiteral("0000"); }
void newGame(kv::Globals& g, int b)
{
    g.table.ScoreSheet = block(b).repeated(3).repeated(2);
    g.table.SeatBule = {0, -b, -b, -b};
}
QString report(bool adding, int amount)
{
    return QString(Chr(1)) + QStringLiteral("S000042") + (adding ? "0" : "1") + QString::number(amount);
}

// What the table window does with DB/ or SB/: the proposal goes to the table
// and waits on the proposer's client for the others' answers.
void propose(RelayHarness& h, int seat, bool adding, int amount)
{
    h.clients[seat].engine->ProposeBuleChange(adding, amount);
    h.clients[seat].link->Salji(bule(adding ? 1 : 10, seat, QString::number(amount)));
}

// Whether a client still has a question open or waiting, or a proposal
// unsettled.
QString openOn(const RelayHarness::Client& c)
{
    const kv::TableEngine& e = *c.engine;
    if (e.PKrajP.Visible)
        return QStringLiteral("the panel asks ") + e.Frame1.Caption;
    if (!e.PendingQuestions.isEmpty())
        return QStringLiteral("a question waits: ") + e.PendingQuestions.join('|');
    if (!e.BuleQuestions.isEmpty())
        return QStringLiteral("a proposal waits for an answer");
    for (int s = 1; s <= 3; ++s)
        if (e.BuleProposals[s].pending)
            return QStringLiteral("the proposal of seat %1 is not settled").arg(s);
    return {};
}

}  // namespace

TEST(BuleChange, AgreedOnAllThreeClientsAndReportedBySeatOne)
{
    struct Case {
        bool adding;
        int amount;
        QString line;
        int after;
    };
    const Case cases[] = {
        {true, 10, "Broj bula je povećan za  10", -160},
        {false, 10, "Broj bula je smanjen za  10", -140},
        {true, 5, "Broj bula je povećan za  5", -155},
    };
    for (const Case& c : cases) {
        RelayHarness h(1, 1, Chr(5));
        for (int s = 1; s <= 3; ++s)
            newGame(h.clients[s].g, 150);
        propose(h, 2, c.adding, c.amount);
        h.pump();
        const QString ask = c.adding ? "Slažem se:  " : "Slažem se:   ";
        EXPECT_EQ(h.clients[1].view.questions, QStringList{ask});
        EXPECT_EQ(h.clients[3].view.questions, QStringList{ask});
        EXPECT_TRUE(h.clients[2].view.questions.isEmpty());
        EXPECT_EQ(h.clients[1].view.chat.last(),
                  QStringLiteral("Igrač Boris želi da se igračima ") + (c.adding ? "DODA" : "ODUZME") + " po "
                      + QString::number(c.amount) + " bula!");
        h.clients[3].engine->cmdDa_MouseUp();
        h.pump();
        h.clients[1].engine->cmdDa_MouseUp();
        h.pump();
        for (int s = 1; s <= 3; ++s) {
            auto& cl = h.clients[s];
            EXPECT_EQ(cl.g.table.SeatBule[1], c.after) << s;
            EXPECT_EQ(cl.g.table.SeatBule[3], c.after) << s;
            EXPECT_EQ(cl.view.chat.last(), c.line) << s;
            EXPECT_EQ(openOn(cl), QString()) << s;
            EXPECT_EQ(cl.g.table.ScoreSheet, h.clients[1].g.table.ScoreSheet);
        }
        EXPECT_EQ(h.clients[1].link->requests, QStringList{report(c.adding, c.amount)});
        EXPECT_TRUE(h.clients[2].link->requests.isEmpty());
        EXPECT_TRUE(h.clients[3].link->requests.isEmpty());
    }
}

TEST(BuleChange, ARefusalSettlesTheProposalAndUnknownStepsDoNothing)
{
    EngineRig rig(3);
    auto& e = rig.e();
    newGame(rig.g, 150);
    e.HandleTableRelayMessage(bule(1, 2, "10"));
    EXPECT_EQ(e.BuleProposals[2].ProposedBuleChange, 10);
    // An answer without the proposer's seat is taken for the proposal it can answer.
    e.HandleTableRelayMessage(bule(2, 1));
    e.HandleTableRelayMessage(bule(2, 1));  // the same seat once only
    EXPECT_EQ(e.BuleProposals[2].BuleProposalAgreements, 1);
    e.HandleTableRelayMessage(bule(3, 1, "2"));
    EXPECT_EQ(rig.view.chat.last(), "Ana se NE slaže sa dodavanjem bula!");
    EXPECT_FALSE(e.BuleProposals[2].pending);
    EXPECT_FALSE(e.PKrajP.Visible);
    // An answer to a proposal that is settled counts for nothing.
    e.HandleTableRelayMessage(bule(2, 1, "2"));
    EXPECT_EQ(rig.g.table.SeatBule[1], -150);
    EXPECT_EQ(e.BuleProposals[2].BuleProposalAgreements, 0);

    // The own "Ne" on a removal names the proposer.
    e.HandleTableRelayMessage(bule(10, 2, "4"));
    e.cmdNe_MouseUp();
    EXPECT_EQ(rig.sink.table.last(), bule(13, 3, "2"));
    EXPECT_FALSE(e.BuleProposals[2].pending);

    const int sounds = rig.view.sounds.size();
    e.HandleTableRelayMessage(bule(5, 2, "4"));
    e.HandleTableRelayMessage(QStringLiteral("#"));
    EXPECT_EQ(rig.view.sounds.size(), sounds);

    // A spectator sees the proposal without the panel and applies it.
    EngineRig spectator;
    spectator.makeSpectator(1);
    newGame(spectator.g, 150);
    spectator.e().HandleTableRelayMessage(bule(1, 2, "10"));
    EXPECT_TRUE(spectator.view.questions.isEmpty());
    spectator.e().HandleTableRelayMessage(bule(2, 1, "2"));
    spectator.e().HandleTableRelayMessage(bule(2, 3, "2"));
    EXPECT_EQ(spectator.g.table.SeatBule[2], -160);
    EXPECT_TRUE(spectator.sink.requests.isEmpty());
}

TEST(BuleChange, TwoProposalsAtOnceAreAskedAndSettledOneByOneInTheIssuesOrder)
{
    // Seat 1 proposes +10 and seat 2 −20 at the same moment: each client
    // applies its own first, seat 3 gets seat 1's first. Everybody agrees.
    RelayHarness h(1, 1, Chr(5));
    for (int s = 1; s <= 3; ++s)
        newGame(h.clients[s].g, 150);
    propose(h, 1, true, 10);
    propose(h, 2, false, 20);
    h.pump();
    EXPECT_EQ(h.clients[1].view.questions, QStringList{"Slažem se:   "});
    EXPECT_EQ(h.clients[2].view.questions, QStringList{"Slažem se:  "});
    // Seat 3 is asked about the first and, once it has answered, the second.
    EXPECT_EQ(h.clients[3].view.questions, QStringList{"Slažem se:  "});
    h.clients[3].engine->cmdDa_MouseUp();
    EXPECT_EQ(h.clients[3].view.questions, (QStringList{"Slažem se:  ", "Slažem se:   "}));
    h.clients[3].engine->cmdDa_MouseUp();
    h.clients[1].engine->cmdDa_MouseUp();
    h.clients[2].engine->cmdDa_MouseUp();
    h.pump();
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(h.clients[s].g.table.SeatBule, (std::array<int, 4>{0, -140, -140, -140})) << s;
        EXPECT_EQ(h.clients[s].g.table.ScoreSheet, h.clients[1].g.table.ScoreSheet) << s;
        EXPECT_EQ(openOn(h.clients[s]), QString()) << s;
        EXPECT_TRUE(h.clients[s].view.chat.contains("Broj bula je povećan za  10")) << s;
        EXPECT_TRUE(h.clients[s].view.chat.contains("Broj bula je smanjen za  20")) << s;
    }
    QStringList reports = h.clients[1].link->requests;
    reports.sort();
    EXPECT_EQ(reports, (QStringList{report(true, 10), report(false, 20)}));
}

TEST(BuleChange, CrossingProposalsEndAlikeOnEveryClientInEveryOrder)
{
    // Two seats propose at the same moment; the messages then reach the
    // clients, and the members answer what their panels ask, in random
    // interleavings. Whatever the order, a proposal is applied on every
    // client exactly when both other seats agree to it, the sheets agree,
    // and no question stays open.
    struct Kind {
        bool adding1;
        int amount1;
        bool adding2;
        int amount2;
    };
    const Kind kinds[] = {{true, 10, false, 20}, {true, 10, true, 4}, {false, 6, false, 20}};
    int runs = 0;
    for (const Kind& k : kinds) {
        for (int plan = 0; plan < 16; ++plan) {
            // Who agrees to what: seats 2 and 3 answer seat 1's proposal,
            // seats 1 and 3 seat 2's.
            const bool agree2to1 = plan & 1, agree3to1 = plan & 2, agree1to2 = plan & 4, agree3to2 = plan & 8;
            for (bool secondFirstAtSeat3 : {false, true}) {
                for (std::uint32_t seed = 1; seed <= 12; ++seed) {
                    RelayHarness h(1, 1, Chr(5));
                    for (int s = 1; s <= 3; ++s)
                        newGame(h.clients[s].g, 150);
                    if (secondFirstAtSeat3) {
                        propose(h, 2, k.adding2, k.amount2);
                        propose(h, 1, k.adding1, k.amount1);
                    } else {
                        propose(h, 1, k.adding1, k.amount1);
                        propose(h, 2, k.adding2, k.amount2);
                    }
                    // The answer a member gives to the question his panel shows.
                    auto answers = [&](int s) {
                        const kv::TableEngine& e = *h.clients[s].engine;
                        const bool adding = e.Frame1.Caption == QStringLiteral("Slažem se:  ");
                        if (s == 1)
                            return agree1to2;
                        if (s == 2)
                            return agree2to1;
                        // Seat 3 answers the proposal its panel stands for.
                        const int proposer = e.BuleQuestionFor(adding);
                        return proposer == 1 ? agree3to1 : agree3to2;
                    };
                    std::mt19937 rng(seed);
                    for (int steps = 0; steps < 200; ++steps) {
                        const int s = std::uniform_int_distribution<int>(1, 3)(rng);
                        auto& c = h.clients[s];
                        const bool asked = c.engine->PKrajP.Visible;
                        if (asked && (c.inbox.empty() || rng() % 2 == 0)) {
                            answers(s) ? c.engine->cmdDa_MouseUp() : c.engine->cmdNe_MouseUp();
                            continue;
                        }
                        h.stepClient(s);
                    }
                    // What is left: every message delivered, every question answered.
                    for (int round = 0; round < 10; ++round) {
                        h.pump();
                        for (int s = 1; s <= 3; ++s)
                            if (h.clients[s].engine->PKrajP.Visible)
                                answers(s) ? h.clients[s].engine->cmdDa_MouseUp()
                                           : h.clients[s].engine->cmdNe_MouseUp();
                    }
                    const bool first = agree2to1 && agree3to1, second = agree1to2 && agree3to2;
                    const int delta = (first ? (k.adding1 ? k.amount1 : -k.amount1) : 0)
                                      + (second ? (k.adding2 ? k.amount2 : -k.amount2) : 0);
                    const std::string what = "kind " + std::to_string(&k - kinds) + " plan " + std::to_string(plan)
                                             + (secondFirstAtSeat3 ? " second first" : " first first") + " seed "
                                             + std::to_string(seed);
                    for (int s = 1; s <= 3; ++s) {
                        const auto& c = h.clients[s];
                        EXPECT_EQ(c.g.table.SeatBule, (std::array<int, 4>{0, -150 - delta, -150 - delta, -150 - delta}))
                            << what << " client " << s;
                        EXPECT_EQ(c.g.table.ScoreSheet, h.clients[1].g.table.ScoreSheet) << what << " client " << s;
                        EXPECT_EQ(openOn(c), QString()) << what << " client " << s;
                    }
                    // Nobody is asked twice about one proposal (a question
                    // withdrawn before its turn is not shown at all).
                    EXPECT_LE(h.clients[1].view.questions.size(), 1) << what;
                    EXPECT_LE(h.clients[2].view.questions.size(), 1) << what;
                    EXPECT_LE(h.clients[3].view.questions.size(), 2) << what;
                    QStringList want;
                    if (first)
                        want << report(k.adding1, k.amount1);
                    if (second)
                        want << report(k.adding2, k.amount2);
                    QStringList reports = h.clients[1].link->requests;
                    want.sort();
                    reports.sort();
                    EXPECT_EQ(reports, want) << what;
                    ++runs;
                    if (::testing::Test::HasFailure())
                        return;
                }
            }
        }
    }
    EXPECT_EQ(runs, 3 * 16 * 2 * 12);
}

TEST(BuleChange, AThirdSeatsAnswerBeforeTheSecondProposalReachesItCountsForTheFirstOnly)
{
    // Seat 3 answers seat 1's proposal before seat 2's reaches it; both are
    // adding, so only the proposer's seat in the answer tells them apart.
    for (bool yes : {true, false}) {
        RelayHarness h(1, 1, Chr(5));
        for (int s = 1; s <= 3; ++s)
            newGame(h.clients[s].g, 150);
        propose(h, 1, true, 10);
        propose(h, 2, true, 4);
        ASSERT_TRUE(h.stepClient(3));  // seat 1's proposal
        yes ? h.clients[3].engine->cmdDa_MouseUp() : h.clients[3].engine->cmdNe_MouseUp();
        EXPECT_EQ(h.sent.last(), bule(yes ? 2 : 3, 3, "1"));
        h.pump();
        // Seats 1 and 2 agree to each other's (seat 2's question is gone
        // after a refusal); seat 3 agrees to seat 2's.
        for (int s = 1; s <= 3; ++s)
            if (h.clients[s].engine->PKrajP.Visible)
                h.clients[s].engine->cmdDa_MouseUp();
        EXPECT_EQ(h.clients[2].view.questions.size(), 1) << yes;
        h.pump();
        const int delta = 4 + (yes ? 10 : 0);
        for (int s = 1; s <= 3; ++s) {
            EXPECT_EQ(h.clients[s].g.table.SeatBule[2], -150 - delta) << yes << s;
            EXPECT_EQ(openOn(h.clients[s]), QString()) << yes << s;
        }
    }
}
