// Proposals to add or remove bule for every player: one proposal agreed or
// refused, the answers' forms, proposals that cross or follow a refusal while
// an answer is on its way, a peer that answers with its seat only, and
// spectators let in late, on clients wired through the relay; and the line a
// waiting question brings back when it comes up.
#include "EngineFixture.h"
#include "RelayHarness.h"
#include "RelaySpectator.h"

#include <gtest/gtest.h>

#include <functional>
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

// A spectator's client let in with the sheet the players hold at that
// moment; he gets every table message sent from then on.
struct Watcher : Spectator {
    Watcher(RelayHarness& h, int watched) : Spectator(h, watched)
    {
        engine->TimerKibic1.Enabled = false;
        takeSummary(watched);
        letIn();
    }
};

void newGames(RelayHarness& h)
{
    for (int s = 1; s <= 3; ++s)
        newGame(h.clients[s].g, 150);
}

// The first way in which a table differs from seat 1's sheet and bule.
std::string sheetDiffers(const RelayHarness& h, const kv::Globals& g)
{
    const kv::Globals& a = h.clients[1].g;
    if (g.table.SeatBule != a.table.SeatBule)
        return QStringLiteral("SeatBule %1 %2 %3, seat 1 has %4 %5 %6")
            .arg(g.table.SeatBule[1]).arg(g.table.SeatBule[2]).arg(g.table.SeatBule[3])
            .arg(a.table.SeatBule[1]).arg(a.table.SeatBule[2]).arg(a.table.SeatBule[3])
            .toStdString();
    if (g.table.ScoreSheet != a.table.ScoreSheet)
        return "ScoreSheet";
    return {};
}

// Each client's member answers what his panel shows while there is anything.
void answerAll(RelayHarness& h, const std::function<bool(int seat, int proposer)>& agrees)
{
    for (int round = 0; round < 10; ++round) {
        h.pump();
        for (int s = 1; s <= 3; ++s) {
            kv::TableEngine& e = *h.clients[s].engine;
            if (!e.PKrajP.Visible)
                continue;
            const int proposer = e.BuleQuestionFor(e.Frame1.Caption == QStringLiteral("Slažem se:  "));
            agrees(s, proposer) ? e.cmdDa_MouseUp() : e.cmdNe_MouseUp();
        }
    }
}

int countOf(const QStringList& lines, const QString& line) { return int(lines.count(line)); }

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

TEST(BuleChange, AnAnswerCountsOnlyForTheOpenProposalItNames)
{
    // Seat 2's proposal of 10 bule more is open here (seat 3), its first;
    // with `ownOpen` this user's own proposal is open too. Seat 1 answers.
    struct Case {
        const char* what;
        QString answer;
        bool ownOpen;
        int agreements;  // seat 2's proposal afterwards
        bool pending;
        bool rejected;   // reported to the server as a relay that does not fit
    };
    const Case cases[] = {
        {"agreement naming it", bule(2, 1, "21"), false, 1, true, false},
        {"refusal naming it", bule(3, 1, "21"), false, 0, false, false},
        {"another ordinal of the seat", bule(2, 1, "22"), false, 0, true, false},
        {"refusal of another ordinal", bule(3, 1, "20"), false, 0, true, false},
        {"a seat without a proposal", bule(2, 1, "31"), false, 0, true, false},
        {"the other kind", bule(12, 1, "21"), false, 0, true, false},
        {"the proposer itself", bule(2, 2, "21"), false, 0, true, false},
        {"seat without ordinal", bule(2, 1, "2"), false, 1, true, false},
        {"seat without ordinal, not open", bule(2, 1, "3"), false, 0, true, true},
        {"seat without ordinal, two open", bule(2, 1, "2"), true, 1, true, false},
        {"no seat, one open", bule(2, 1), false, 1, true, false},
        {"no seat, refusal", bule(3, 1), false, 0, false, false},
        {"no seat, two open", bule(2, 1), true, 0, true, true},
        {"no seat, two open, refusal", bule(3, 1), true, 0, true, true},
        {"no seat, the other kind", bule(12, 1), false, 0, true, true},
        {"not a seat", bule(2, 1, "x1"), false, 0, true, true},
    };
    for (const Case& c : cases) {
        EngineRig rig(3);
        auto& e = rig.e();
        newGame(rig.g, 150);
        if (c.ownOpen)
            e.ProposeBuleChange(false, 4);
        e.HandleTableRelayMessage(bule(1, 2, "10"));
        const int lines = rig.view.chat.size(), sounds = rig.view.sounds.size();
        e.HandleTableRelayMessage(c.answer);
        EXPECT_EQ(e.BuleProposals[2].BuleProposalAgreements, c.agreements) << c.what;
        EXPECT_EQ(e.BuleProposals[2].pending, c.pending) << c.what;
        EXPECT_EQ(rig.sink.errors, c.rejected ? QStringList{"7 3 000042 35 proposal"} : QStringList{}) << c.what;
        // An answer that settles nothing shows nothing.
        const bool counts = c.agreements > 0 || !c.pending;
        EXPECT_EQ(rig.view.chat.size(), lines + (counts ? 1 : 0)) << c.what;
        EXPECT_EQ(rig.view.sounds.size(), sounds + (counts ? 1 : 0)) << c.what;
        EXPECT_EQ(e.PKrajP.Visible, c.pending) << c.what;
        EXPECT_EQ(e.BuleProposals[3].pending, c.ownOpen) << c.what;
        EXPECT_EQ(rig.g.table.SeatBule[1], -150) << c.what;
    }
}

TEST(BuleChange, ARefusalSettlesTheProposalAndUnknownStepsDoNothing)
{
    EngineRig rig(3);
    auto& e = rig.e();
    newGame(rig.g, 150);
    e.HandleTableRelayMessage(bule(1, 2, "10"));
    EXPECT_EQ(e.BuleProposals[2].ProposedBuleChange, 10);
    e.HandleTableRelayMessage(bule(2, 1, "21"));
    e.HandleTableRelayMessage(bule(2, 1, "21"));  // the same seat once only
    EXPECT_EQ(e.BuleProposals[2].BuleProposalAgreements, 1);
    e.HandleTableRelayMessage(bule(3, 1, "21"));
    EXPECT_EQ(rig.view.chat.last(), "Ana se NE slaže sa dodavanjem bula!");
    EXPECT_FALSE(e.BuleProposals[2].pending);
    EXPECT_FALSE(e.PKrajP.Visible);
    // An answer to a proposal that is settled counts for nothing.
    e.HandleTableRelayMessage(bule(2, 1, "21"));
    EXPECT_EQ(rig.g.table.SeatBule[1], -150);
    EXPECT_EQ(e.BuleProposals[2].BuleProposalAgreements, 0);

    // The own "Ne" on a removal names the proposer and his second proposal.
    e.HandleTableRelayMessage(bule(10, 2, "4"));
    e.cmdNe_MouseUp();
    EXPECT_EQ(rig.sink.table.last(), bule(13, 3, "22"));
    EXPECT_FALSE(e.BuleProposals[2].pending);

    const int sounds = rig.view.sounds.size();
    e.HandleTableRelayMessage(bule(5, 2, "4"));
    e.HandleTableRelayMessage(QStringLiteral("#"));
    EXPECT_EQ(rig.view.sounds.size(), sounds);

    // A spectator sees the proposal without the panel, learns the proposer's
    // count from the first answer to it and applies the change.
    EngineRig spectator;
    spectator.makeSpectator(1);
    newGame(spectator.g, 150);
    auto& w = spectator.e();
    w.HandleTableRelayMessage(bule(1, 2, "10"));
    EXPECT_TRUE(spectator.view.questions.isEmpty());
    EXPECT_EQ(w.BuleProposals[2].ordinal, -1);
    w.HandleTableRelayMessage(bule(2, 1, "27"));
    w.HandleTableRelayMessage(bule(2, 3, "26"));  // not the proposal it holds
    EXPECT_EQ(w.BuleProposals[2].BuleProposalAgreements, 1);
    w.HandleTableRelayMessage(bule(2, 3, "27"));
    EXPECT_EQ(spectator.g.table.SeatBule[2], -160);
    EXPECT_TRUE(spectator.sink.requests.isEmpty());
    // It counts on from there.
    w.HandleTableRelayMessage(bule(1, 2, "4"));
    EXPECT_EQ(w.BuleProposals[2].ordinal, 8);
}

TEST(BuleChange, ASpectatorAnsweredAboutAProposalHeNeverSawWatchesTheTableAgain)
{
    // Seat 2's proposal was made before the spectator of seat 1 was let in;
    // with `seen`, a proposal of seat 2 reached him (and, with `learnt`, an
    // answer to it told him seat 2's count, settling it). Seat 1 answers.
    struct Case {
        const char* what;
        bool seen, learnt;
        QString answer;
        bool watchesAgain;
    };
    const Case cases[] = {
        {"agreement to an unseen one", false, false, bule(2, 1, "23"), true},
        {"refusal to an unseen one", false, false, bule(13, 1, "23"), true},
        {"agreement without the ordinal", false, false, bule(2, 1, "2"), true},
        {"the answering seat named", false, false, bule(2, 1, "13"), false},
        {"agreement to the one he saw", true, false, bule(2, 1, "23"), false},
        {"late answer to one settled since", true, true, bule(2, 3, "23"), false},
        {"answer to an older one once the count is known", true, true, bule(2, 3, "22"), false},
    };
    for (const Case& c : cases) {
        EngineRig spectator;
        spectator.makeSpectator(1);
        newGame(spectator.g, 150);
        auto& w = spectator.e();
        if (c.seen)
            w.HandleTableRelayMessage(bule(1, 2, "10"));
        if (c.learnt)
            w.HandleTableRelayMessage(bule(3, 1, "23"));
        const int lines = spectator.view.chat.size();
        w.HandleTableRelayMessage(c.answer);
        EXPECT_EQ(spectator.sink.requests, c.watchesAgain ? QStringList{"F"} : QStringList{}) << c.what;
        EXPECT_EQ(w.TimerKibic1.Enabled, c.watchesAgain) << c.what;
        EXPECT_EQ(spectator.g.session.Rewatch,
                  c.watchesAgain ? kv::SpectatorRewatch::Leaving : kv::SpectatorRewatch::None)
            << c.what;
        EXPECT_TRUE(spectator.sink.errors.isEmpty()) << c.what;
        EXPECT_EQ(spectator.g.table.SeatBule[1], -150) << c.what;
        if (c.watchesAgain) {
            // No line about a proposal he cannot name; he waits for the table.
            EXPECT_EQ(spectator.view.chat.size(), lines) << c.what;
            EXPECT_EQ(w.Status.Caption, "Sačekajte podatke") << c.what;
            // The second answer to it leaves once only.
            w.HandleTableRelayMessage(bule(2, 3, "23"));
            EXPECT_EQ(spectator.sink.requests, QStringList{"F"}) << c.what;
        }
    }
    // A player never saw a proposal made before his table was prepared
    // either, but every answer to one reaches him: no re-watch, nothing done.
    EngineRig player(3);
    newGame(player.g, 150);
    player.e().HandleTableRelayMessage(bule(2, 1, "23"));
    EXPECT_TRUE(player.sink.requests.isEmpty());
    EXPECT_TRUE(player.sink.errors.isEmpty());
}

TEST(BuleChange, ASpectatorWatchingAgainCountsTheProposalsAnewFromHisNewEntry)
{
    // The spectator knows seat 2's count and holds seat 3's proposal open
    // when an answer to seat 1's, made before he came, sends him to watch
    // the table again; while he is out, seat 2 proposes again and seat 3's
    // is settled. Back in, an answer to seat 2's newest is to a proposal he
    // never saw, and seat 3's is no longer open to him.
    EngineRig spectator;
    spectator.makeSpectator(1);
    newGame(spectator.g, 150);
    auto& w = spectator.e();
    w.HandleTableRelayMessage(bule(1, 2, "10"));
    w.HandleTableRelayMessage(bule(3, 1, "21"));
    w.HandleTableRelayMessage(bule(10, 3, "6"));
    ASSERT_TRUE(w.BuleOrdinalKnown[2]);
    ASSERT_TRUE(w.BuleProposals[3].pending);
    w.HandleTableRelayMessage(bule(2, 2, "14"));
    ASSERT_EQ(spectator.sink.requests, QStringList{"F"});
    ASSERT_TRUE(w.TakeRewatchLeaveAnswer());
    EXPECT_EQ(spectator.sink.requests.last(), "D0000421");
    EXPECT_FALSE(w.BuleOrdinalKnown[2]);
    EXPECT_FALSE(w.BuleProposals[3].pending);
    // His wait ("L") and summary ("f") bring him in again; seat 2's proposal
    // made meanwhile (its second) is answered.
    spectator.g.session.Rewatch = kv::SpectatorRewatch::None;
    spectator.sink.requests.clear();
    w.HandleTableRelayMessage(bule(2, 1, "22"));
    EXPECT_EQ(spectator.sink.requests, QStringList{"F"});
    EXPECT_EQ(spectator.g.table.SeatBule[1], -150);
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
        EXPECT_EQ(h.sent.last(), bule(yes ? 2 : 3, 3, "11"));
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

TEST(BuleChange, AnAnswerStillOnItsWayWhenTheProposerProposesAgainCountsForNeitherProposal)
{
    // Ana proposes 10 more bule; Boris refuses; Ana, told so, proposes 4
    // more; Ceca's answer to the first, given before Boris's refusal reached
    // her, reaches the others only after the second proposal. It must not
    // settle the second anywhere; Boris and Ceca then agree to the second.
    for (bool cecaAgreed : {true, false}) {
        RelayHarness h(1, 1, Chr(5));
        newGames(h);
        Watcher early(h, 1);
        propose(h, 1, true, 10);
        ASSERT_TRUE(h.stepClient(2));
        h.clients[2].engine->cmdNe_MouseUp();
        ASSERT_TRUE(h.stepClient(3));  // Ceca is asked about the first
        ASSERT_TRUE(h.stepClient(1));  // Ana reads the refusal
        EXPECT_FALSE(h.clients[1].engine->OwnBuleProposalPending());
        propose(h, 1, true, 4);
        cecaAgreed ? h.clients[3].engine->cmdDa_MouseUp() : h.clients[3].engine->cmdNe_MouseUp();
        EXPECT_EQ(h.sent.last(), bule(cecaAgreed ? 2 : 3, 3, "11"));
        h.pump();
        // Ana's second is still open everywhere, and Ceca's late answer
        // showed no line where the second was open.
        for (int s = 1; s <= 3; ++s)
            EXPECT_TRUE(h.clients[s].engine->BuleProposals[1].pending) << cecaAgreed << s;
        const QString cecaSays = cecaAgreed ? "Ceca se slaže sa dodavanjem bula!" : "Ceca se NE slaže sa dodavanjem bula!";
        EXPECT_EQ(countOf(h.clients[1].view.chat, cecaSays), 0) << cecaAgreed;
        EXPECT_EQ(countOf(h.clients[2].view.chat, cecaSays), 0) << cecaAgreed;
        answerAll(h, [](int, int) { return true; });
        early.catchUp();
        for (int s = 1; s <= 3; ++s) {
            EXPECT_EQ(h.clients[s].g.table.SeatBule[1], -154) << cecaAgreed << s;
            EXPECT_EQ(sheetDiffers(h, h.clients[s].g), "") << cecaAgreed << s;
            EXPECT_EQ(openOn(h.clients[s]), QString()) << cecaAgreed << s;
        }
        EXPECT_EQ(sheetDiffers(h, early.g), "") << cecaAgreed;
        EXPECT_EQ(h.clients[1].link->requests, QStringList{report(true, 4)}) << cecaAgreed;
    }
}

TEST(BuleChange, APeerThatAnswersWithItsSeatOnlyCountsWhereItCannotBeTakenForAnother)
{
    // Ceca's client answers as the table's first clients did: "#", the step
    // and her seat. Alone, her answer is understood by every client.
    {
        RelayHarness h(1, 1, Chr(5));
        newGames(h);
        Watcher vera(h, 1);
        propose(h, 1, true, 10);
        h.pump();
        h.post(3, bule(2, 3));
        h.clients[2].engine->cmdDa_MouseUp();
        h.pump();
        vera.catchUp();
        EXPECT_EQ(h.clients[1].g.table.SeatBule[1], -160);
        EXPECT_EQ(sheetDiffers(h, h.clients[2].g), "");
        EXPECT_EQ(sheetDiffers(h, vera.g), "");
        EXPECT_EQ(h.clients[1].link->requests, QStringList{report(true, 10)});
    }
    // With Ana's and Boris's proposals both open it names neither: every
    // client reports it and shows nothing; the three-character answers of
    // our earlier clients name the proposal and settle both alike.
    {
        RelayHarness h(1, 1, Chr(5));
        newGames(h);
        Watcher vera(h, 2);
        propose(h, 1, true, 10);
        propose(h, 2, false, 6);
        h.pump();
        h.post(3, bule(2, 3));
        h.pump();
        vera.catchUp();
        EXPECT_EQ(h.clients[1].link->errors, QStringList{"7 1 000042 35 proposal"});
        EXPECT_EQ(h.clients[2].link->errors, QStringList{"7 2 000042 35 proposal"});
        EXPECT_EQ(vera.sink.errors, QStringList{"7 5 000042 35 proposal"});
        EXPECT_FALSE(h.clients[1].view.chat.contains("Ceca se slaže sa dodavanjem bula!"));
        EXPECT_FALSE(vera.view.chat.contains("Ceca se slaže sa dodavanjem bula!"));
        h.clients[1].engine->cmdDa_MouseUp();
        h.clients[2].engine->cmdDa_MouseUp();
        h.pump();
        vera.catchUp();
        for (int s = 1; s <= 2; ++s)
            EXPECT_EQ(h.clients[s].g.table.SeatBule[1], -150) << s;
        h.post(3, bule(2, 3, "1"));
        h.post(3, bule(13, 3, "2"));
        h.pump();
        vera.catchUp();
        EXPECT_EQ(h.clients[1].g.table.SeatBule[1], -160);
        EXPECT_EQ(sheetDiffers(h, h.clients[2].g), "");
        EXPECT_EQ(sheetDiffers(h, vera.g), "");
        EXPECT_EQ(openOn(h.clients[1]), QString());
        EXPECT_EQ(openOn(h.clients[2]), QString());
        EXPECT_EQ(h.clients[1].link->requests, QStringList{report(true, 10)});
    }
}

TEST(BuleChange, SpectatorsLetInAfterEachSeatsFirstProposalKeepThePlayersSheet)
{
    // Each seat makes a first proposal, settled before a spectator comes in
    // (one before any, one after each seat's). Then the three seats propose
    // at once; the members answer in random interleavings. Every spectator
    // learns each seat's count from the answers and ends with the players'
    // sheet; seat 1 reports exactly the changes applied. More spectators are
    // let in while the three proposals are open, at random boundaries: each
    // ends with the players' sheet or, answered about a proposal he never
    // saw, watches the table again (the next summary holds the sheet).
    struct First {
        int seat;
        bool adding;
        int amount;
        bool agreed;
    };
    const First firsts[] = {{1, true, 10, true}, {2, false, 6, false}, {3, true, 4, true}};
    const bool addings[4] = {false, true, true, false};
    const int amounts[4] = {0, 2, 8, 4};
    int runs = 0, lateFollowing = 0, lateWatchingAgain = 0;
    for (int plan = 0; plan < 64; plan += 5) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            RelayHarness h(1, 1, Chr(5));
            newGames(h);
            std::vector<std::unique_ptr<Watcher>> watchers;
            watchers.push_back(std::make_unique<Watcher>(h, 1));
            for (const First& f : firsts) {
                propose(h, f.seat, f.adding, f.amount);
                answerAll(h, [&](int, int) { return f.agreed; });
                watchers.push_back(std::make_unique<Watcher>(h, f.seat));
            }
            const int before = h.clients[1].g.table.SeatBule[1];
            ASSERT_EQ(before, -150 - 10 - 4);
            for (int s = 1; s <= 3; ++s)
                propose(h, s, addings[s], amounts[s]);
            // Bit (seat - 1) * 2 + k: whether `seat` agrees to the k-th other seat's.
            auto agrees = [plan](int seat, int proposer) {
                if (proposer < 1 || proposer == seat)
                    return false;
                const int k = (proposer - seat + 3) % 3 - 1;
                return ((plan >> ((seat - 1) * 2 + k)) & 1) != 0;
            };
            std::mt19937 rng(seed);
            std::vector<std::unique_ptr<Watcher>> late;
            for (int steps = 0; steps < 120; ++steps) {
                const int s = std::uniform_int_distribution<int>(1, 3)(rng);
                kv::TableEngine& e = *h.clients[s].engine;
                // Let in with the summary of a seat that has taken every
                // message sent so far.
                if (rng() % 12 == 0 && h.clients[s].inbox.empty()) {
                    late.push_back(std::make_unique<Watcher>(h, s));
                    continue;
                }
                if (e.PKrajP.Visible && (h.clients[s].inbox.empty() || rng() % 2 == 0)) {
                    const int proposer = e.BuleQuestionFor(e.Frame1.Caption == QStringLiteral("Slažem se:  "));
                    agrees(s, proposer) ? e.cmdDa_MouseUp() : e.cmdNe_MouseUp();
                } else {
                    h.stepClient(s);
                }
            }
            answerAll(h, agrees);
            int delta = 0;
            QStringList want;
            for (int p = 1; p <= 3; ++p) {
                const int a = p % 3 + 1, b = a % 3 + 1;
                if (agrees(a, p) && agrees(b, p)) {
                    delta += addings[p] ? amounts[p] : -amounts[p];
                    want << report(addings[p], amounts[p]);
                }
            }
            const std::string what = "plan " + std::to_string(plan) + " seed " + std::to_string(seed);
            EXPECT_EQ(h.clients[1].g.table.SeatBule[2], before - delta) << what;
            for (int s = 1; s <= 3; ++s) {
                EXPECT_EQ(sheetDiffers(h, h.clients[s].g), "") << what << " client " << s;
                EXPECT_EQ(openOn(h.clients[s]), QString()) << what << " client " << s;
            }
            for (auto& w : watchers) {
                w->catchUp();
                EXPECT_EQ(sheetDiffers(h, w->g), "") << what << " spectator " << (&w - &watchers[0]);
                EXPECT_TRUE(w->view.questions.isEmpty());
                EXPECT_TRUE(w->sink.errors.isEmpty()) << what;
                EXPECT_TRUE(w->sink.requests.isEmpty()) << what;
            }
            for (auto& w : late) {
                w->catchUp();
                const std::string which = what + " late spectator " + std::to_string(&w - &late[0]);
                EXPECT_TRUE(w->sink.errors.isEmpty()) << which;
                if (w->sink.requests.isEmpty()) {
                    ++lateFollowing;
                    EXPECT_EQ(sheetDiffers(h, w->g), "") << which;
                } else {
                    ++lateWatchingAgain;
                    EXPECT_EQ(w->sink.requests, QStringList{"F"}) << which;
                    EXPECT_TRUE(w->engine->TimerKibic1.Enabled) << which;
                }
            }
            QStringList reports = h.clients[1].link->requests.mid(2);  // after the firsts' two
            reports.sort();
            want.sort();
            EXPECT_EQ(reports, want) << what;
            ++runs;
            if (::testing::Test::HasFailure())
                return;
        }
    }
    EXPECT_EQ(runs, 13 * 6);
    EXPECT_GT(lateFollowing, 0);
    EXPECT_GT(lateWatchingAgain, 0);
}

TEST(BuleChange, AQuestionThatWaitedWritesItsProposalsLineAgainBeforeThePanelShowsIt)
{
    // Ana's and Boris's proposals reach Ceca together: the panel asks about
    // Ana's at once, under its line; Boris's line is written again when his
    // question comes up after her answer, however alike the two questions.
    for (bool borisAdds : {true, false}) {
        RelayHarness h(1, 1, Chr(5));
        newGames(h);
        propose(h, 1, true, 10);
        propose(h, 2, borisAdds, 4);
        h.pump();
        const QString ana = "Igrač Ana želi da se igračima DODA po 10 bula!";
        const QString boris = QStringLiteral("Igrač Boris želi da se igračima ") + (borisAdds ? "DODA" : "ODUZME")
                              + " po 4 bula!";
        auto& ceca = h.clients[3];
        ASSERT_EQ(ceca.view.questions, QStringList{"Slažem se:  "});
        EXPECT_EQ(ceca.view.lineBeforeQuestion, QStringList{ana});
        EXPECT_EQ(countOf(ceca.view.chat, boris), 1);
        ceca.engine->cmdDa_MouseUp();
        ASSERT_EQ(ceca.view.questions.size(), 2) << borisAdds;
        EXPECT_EQ(ceca.view.questions.last(), borisAdds ? "Slažem se:  " : "Slažem se:   ");
        EXPECT_EQ(ceca.view.lineBeforeQuestion.last(), boris) << borisAdds;
        EXPECT_TRUE(ceca.view.chatBold.last());
        EXPECT_EQ(countOf(ceca.view.chat, boris), 2) << borisAdds;
        EXPECT_EQ(countOf(ceca.view.chat, ana), 1) << borisAdds;
        ceca.engine->cmdDa_MouseUp();
        EXPECT_EQ(countOf(ceca.view.chat, boris), 2) << borisAdds;
        // Ana and Boris were asked once each, right under the other's line.
        EXPECT_EQ(h.clients[1].view.lineBeforeQuestion, QStringList{boris});
        EXPECT_EQ(h.clients[2].view.lineBeforeQuestion, QStringList{ana});
    }
    // A bule question that waited behind another question is written again too.
    EngineRig rig(3);
    auto& e = rig.e();
    e.HandleTableRelayMessage(QString(Chr(17)) + "1");
    e.HandleTableRelayMessage(bule(10, 2, "6"));
    const QString boris = "Igrač Boris želi da se igračima ODUZME po 6 bula!";
    EXPECT_EQ(rig.view.questions, QStringList{"Prihvatate završetak:"});
    e.cmdNe_MouseUp();
    EXPECT_EQ(rig.view.questions.last(), "Slažem se:   ");
    EXPECT_EQ(rig.view.lineBeforeQuestion.last(), boris);
    EXPECT_EQ(countOf(rig.view.chat, boris), 2);
}
