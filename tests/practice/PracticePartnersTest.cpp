// Practice partners: a member who logs in is seated with two partners of the
// server, and the three play hand after hand through the server's relay.
#include "PracticeSupport.h"
#include "practice-server/lib/PracticePartner.h"
#include "practice-server/lib/PracticeServer.h"
#include "protocol/Codecs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace kv::practice;
using kv::Chr;
using kvtest::RawMember;

namespace {

using kvtest::kMemberPassword;

class PracticePartnersTest : public ::testing::Test {
protected:
    void start(bool partnersAtLogin, quint64 seed = 17)
    {
        PracticeOptions o;
        o.partners = partnersAtLogin;
        o.partnerBule = 30;
        o.partnerRefe = 2;
        server = kvtest::startPracticeServer(o, {"Ana", "Bora"});
        ASSERT_TRUE(server);
        server->partners().options().seed = seed;
    }
    // The hands each seat confirmed, counted from its ready reports in the relay log.
    std::array<int, 4> readyReports(int game) const
    {
        std::array<int, 4> n{};
        for (const RelayEntry& e : server->relayLog(game))
            if (e.seat >= 1 && e.seat <= 3 && e.text.startsWith(Chr(8)))
                ++n[e.seat];
        return n;
    }
    std::unique_ptr<PracticeServer> server;
};

TEST_F(PracticePartnersTest, AMemberWhoLogsInIsSeatedWithTwoPartnersWhoTakeTheirSeats)
{
    start(true);
    RawMember ana(server->port(), QStringLiteral("Ana"), kMemberPassword);
    ASSERT_TRUE(ana.loggedIn());
    const int y = ana.waitForKind("Y");
    ASSERT_GE(y, 0);
    EXPECT_EQ(ana.all().at(y).left(2), "Y1");
    const int game = server->tables().tableOf("Ana");
    ASSERT_GT(game, 0);
    const TableState state = server->tables().tableState(game);
    ASSERT_EQ(state.players.size(), 3);
    EXPECT_EQ(state.players.at(0), "Ana");
    EXPECT_TRUE(server->partners().isPartner(state.players.at(1)));
    EXPECT_TRUE(server->partners().isPartner(state.players.at(2)));
    // The game's terms: 30 bule, 2 refe.
    EXPECT_EQ(ana.all().at(y).right(2), kvtest::chars({3, 2}));

    // The partners answered "T"; Ana's makes the table ready.
    kvtest::spinEventsFor(100);
    EXPECT_FALSE(server->tables().tableState(game).ready);
    ana.send("T1");
    ASSERT_GE(ana.waitFor([](const QString& m) { return m == "V"; }), 0);
    // Ana names herself and seat 2 as the first dealer; the partners announce
    // themselves, and seat 2's partner deals once the table is complete.
    ana.send(QStringLiteral("}J12") + Chr(7) + QStringLiteral("Ana"));
    for (int seat : {2, 3}) {
        const QString from = state.players.at(seat - 1);
        EXPECT_GE(ana.waitFor([&](const QString& m) { return m.startsWith(Chr(223) + QStringLiteral("J%1").arg(seat)) && m.endsWith(from); }), 0);
    }
    const int deal = ana.waitFor([](const QString& m) { return m.startsWith(QString(Chr(223)) + Chr(3)); });
    ASSERT_GE(deal, 0);
    EXPECT_EQ(ana.all().at(deal).size(), 2 + 32);
    // Seat 3 (after the dealer) calls first: a partner's legal call goes round.
    EXPECT_GE(ana.waitFor([](const QString& m) { return m.startsWith(QString(Chr(223)) + Chr(4)); }, deal), 0);
    // A member already seated gets no partners again, and a second member
    // his own.
    RawMember bora(server->port(), QStringLiteral("Bora"), kMemberPassword);
    ASSERT_TRUE(bora.loggedIn());
    ASSERT_GE(bora.waitForKind("Y"), 0);
    EXPECT_NE(server->tables().tableOf("Bora"), game);
    EXPECT_EQ(server->tables().tables().size(), 2);
}

TEST_F(PracticePartnersTest, AMemberAndTwoPartnersPlayWholeHandsThroughTheServer)
{
    start(true);
    // The member's own client: a headless player on the same engine.
    PracticePartner ana(QStringLiteral("Ana"), kMemberPassword, server->port(), PartnerOptions{0, 99});
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->tables().tableOf("Ana") != 0; }));
    const int game = server->tables().tableOf("Ana");
    const QList<const PracticePartner*> partners = server->partners().partnersOf(game);
    ASSERT_EQ(partners.size(), 2);

    const auto allConfirmed = [&](int hands) {
        const std::array<int, 4> n = readyReports(game);
        return n[1] >= hands && n[2] >= hands && n[3] >= hands;
    };
    // Cards are played, not only passes: hands go on until one had a trick.
    const auto cardsPlayed = [&] {
        int cards = 0;
        for (const RelayEntry& e : server->relayLog(game))
            cards += e.text.startsWith(Chr(7)) ? 1 : 0;
        return cards;
    };
    ASSERT_TRUE(kvtest::waitUntil([&] { return allConfirmed(4) && cardsPlayed() > 0; }, 60000))
        << readyReports(game)[1] << " " << readyReports(game)[2] << " " << readyReports(game)[3];
    const int hands = readyReports(game)[1];
    ASSERT_TRUE(kvtest::waitUntil([&] { return allConfirmed(hands); }));

    // Every seat played from the same sheet and the same hands.
    const kv::Globals* seats[3] = {&ana.globals(), &partners[0]->globals(), &partners[1]->globals()};
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return seats[0]->table.ScoreSheet == seats[1]->table.ScoreSheet
               && seats[0]->table.ScoreSheet == seats[2]->table.ScoreSheet;
    }));
    EXPECT_GE(ana.handsConfirmed(), 4);
    // Nothing a seat sent was refused by another seat's engine as not fitting.
    for (const QString& line : server->received())
        EXPECT_FALSE(line.startsWith("t7")) << line.toStdString();
}

TEST_F(PracticePartnersTest, AGameIsPlayedToItsEndAndThePartnersLeaveTheTableForTheClub)
{
    start(false);
    PracticePartner ana(QStringLiteral("Ana"), kMemberPassword, server->port(), PartnerOptions{0, 5});
    ASSERT_TRUE(kvtest::waitUntil([&] { return ana.loggedIn(); }));
    const int game = server->seatWithPartners({"Ana"}, 10, 1);
    ASSERT_GT(game, 0);
    std::array<int, 4> ends{};
    ASSERT_TRUE(kvtest::waitUntil(
        [&] {
            const TableState t = server->tables().tableState(game);
            return t.players == QStringList{"", "", ""};
        },
        60000));
    for (const RelayEntry& e : server->relayLog(game))
        if (e.seat >= 1 && e.seat <= 3 && e.text == QString(Chr(21)) + QString::number(e.seat))
            ++ends[e.seat];
    EXPECT_EQ(ends, (std::array<int, 4>{0, 1, 1, 1}));
    ASSERT_NE(ana.engine(), nullptr);
    EXPECT_TRUE(ana.engine()->Kraj.Visible);
    const auto& bule = ana.globals().table.SeatBule;
    EXPECT_EQ(bule[1] + bule[2] + bule[3], 0);
    // The partners wait in the club for Ana's next game.
    kvtest::spinEventsFor(100);
    EXPECT_EQ(server->connectionCount(), 3);
    EXPECT_EQ(server->partners().partnersFor("Ana").size(), 2);
}

TEST_F(PracticePartnersTest, ASpectatorOfAPartnersSeatGetsItsSummaryAndThenTheRelays)
{
    start(false);
    PracticePartner ana(QStringLiteral("Ana"), kMemberPassword, server->port(), PartnerOptions{0, 23});
    ASSERT_TRUE(kvtest::waitUntil([&] { return ana.loggedIn(); }));
    const int game = server->seatWithPartners({"Ana"}, 100, 3);
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->tables().tableState(game).ready; }));
    const QString partner = server->tables().tableState(game).players.at(1);

    RawMember bora(server->port(), QStringLiteral("Bora"), kMemberPassword);
    ASSERT_TRUE(bora.loggedIn());
    bora.send(QStringLiteral("D") + QStringLiteral("%1").arg(game, 6, 10, QLatin1Char('0')) + QStringLiteral("2"));
    // After the hand the partner of seat 2 sends the table's summary.
    const int f = bora.waitForKind("f", 0, 20000);
    ASSERT_GE(f, 0);
    const QString summary = bora.all().at(f).mid(1);
    ASSERT_GT(summary.size(), 36);
    EXPECT_EQ(summary.left(1), "1");
    EXPECT_EQ(summary.mid(2, 10), kv::padRight(QStringLiteral("Ana"), 10));
    EXPECT_EQ(summary.mid(12, 10), kv::padRight(partner, 10));
    EXPECT_TRUE(summary.contains(Chr(238)));
    // The seat's ready report waits for the spectator (no Chr(8) from seat 2
    // since the summary) until he joins.
    const int reportsAtSummary = readyReports(game)[2];
    kvtest::spinEventsFor(300);
    EXPECT_EQ(readyReports(game)[2], reportsAtSummary);
    bora.send("E2");
    EXPECT_TRUE(kvtest::waitUntil([&] { return readyReports(game)[2] > reportsAtSummary; }, 5000));
    // From then on the spectator gets the relays: the next deal and its calls.
    EXPECT_GE(bora.waitFor([](const QString& m) { return m.startsWith(QString(Chr(223)) + Chr(9)); }, f, 10000), 0);
}

TEST_F(PracticePartnersTest, PartnersLeaveWithTheirLastMember)
{
    start(false);
    auto ana = std::make_unique<RawMember>(server->port(), QStringLiteral("Ana"), kMemberPassword);
    ASSERT_TRUE(ana->loggedIn());
    EXPECT_EQ(server->tables().tableOf("Ana"), 0);  // no partners unless asked for
    const int game = server->seatWithPartners({"Ana"}, 100, 3);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->connectionCount() == 3 && server->tables().tableState(game).started; }));
    ana.reset();
    EXPECT_TRUE(kvtest::waitUntil([&] { return server->connectionCount() == 0; }));
    EXPECT_TRUE(server->partners().partnersOf(game).isEmpty());
}

// A member who logs off before the partners seated with him have logged in
// keeps no seat at that table, which can never start: at his next login he is
// seated with partners again.
TEST_F(PracticePartnersTest, AMemberWhoLeavesBeforeHisPartnersCameIsSeatedAgainAtHisNextLogin)
{
    start(false);
    auto ana = std::make_unique<RawMember>(server->port(), QStringLiteral("Ana"), kMemberPassword);
    ASSERT_TRUE(ana->loggedIn());
    const int first = server->seatWithPartners({"Ana"}, 30, 2);
    ASSERT_GT(first, 0);
    ana.reset();  // before the partners' connections are even made
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->connectionCount() == 0 && server->partners().partnersFor("Ana").isEmpty(); }));
    kvtest::spinEventsFor(200);  // a partner's late login seats nobody
    EXPECT_EQ(server->tables().tableOf("Ana"), 0);
    EXPECT_TRUE(server->tables().tables().isEmpty());

    RawMember again(server->port(), QStringLiteral("Ana"), kMemberPassword);
    ASSERT_TRUE(again.loggedIn());
    const int second = server->seatWithPartners({"Ana"}, 30, 2);  // as her login does with partners on
    ASSERT_GT(second, 0);
    EXPECT_GE(again.waitForKind("Y"), 0);
}

// Members who close their connections right after their logins, all at
// once: each company goes while its partners are still logging in. Those
// partners log in as partners (never seated as members with partners of
// their own), so no more than two come for each member; the server stays up
// and seats the next member with partners. The six come back round after
// round: each welcome adds the member's partners' accounts, and their growth
// moves the accounts the welcome reads from (which the sanitizers see).
TEST_F(PracticePartnersTest, MembersWhoCloseAtOnceBringTwoPartnersEachAndTheNextIsSeated)
{
    start(true);
    const QStringList members = {"Mila", "Nada", "Olga", "Pavle", "Rade", "Sava"};
    for (const QString& name : members)
        server->accounts().add({name, kMemberPassword, QStringLiteral("0"), QString()});
    const int accountsBefore = server->accounts().size();
    constexpr int kRounds = 8;
    const int logins = kRounds * int(members.size());
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(round);
        // Each closes right after his login, which reaches the server with
        // the close: the server welcomes him and makes his partners, and then
        // sees him gone before they have logged in.
        std::vector<std::unique_ptr<RawMember>> leaving;
        for (const QString& name : members) {
            leaving.push_back(std::make_unique<RawMember>(server->port(), name, kMemberPassword));
            leaving.back()->close();
        }
        // Every member and every partner has come and gone, no late login
        // seats anybody, and no table holds anyone.
        const auto settled = [&] {
            const QList<int> tables = server->tables().tables();
            return server->loginCount() >= round * int(members.size()) && server->connectionCount() == 0
                   && std::all_of(tables.begin(), tables.end(), [&](int game) {
                          return server->tables().tableState(game).players.join(QString()).isEmpty();
                      });
        };
        // The next round comes all the same: its welcomes are the ones whose
        // accounts move.
        EXPECT_TRUE(kvtest::waitUntil(settled, kvtest::scaledMs(5000)))
            << server->loginCount() << " logins, " << server->connectionCount() << " connections";
        kvtest::spinEventsFor(100);
        EXPECT_TRUE(settled());
    }
    EXPECT_LE(server->loginCount() - logins, 2 * logins);  // the partners'
    EXPECT_LE(server->accounts().size() - accountsBefore, 2 * logins);

    RawMember ana(server->port(), QStringLiteral("Ana"), kMemberPassword);
    ASSERT_TRUE(ana.loggedIn());
    ASSERT_GE(ana.waitForKind("Y"), 0);
    const TableState state = server->tables().tableState(server->tables().tableOf("Ana"));
    ASSERT_EQ(state.players.size(), 3);
    EXPECT_EQ(state.players.at(0), "Ana");
    EXPECT_TRUE(server->partners().isPartner(state.players.at(1)));
    EXPECT_TRUE(server->partners().isPartner(state.players.at(2)));
    EXPECT_TRUE(kvtest::waitUntil([&] { return server->connectionCount() == 3; }));
}

// After a game the partners wait in the club: they accept the next game
// their member proposes to them and play it from a fresh table, refuse a
// table with a free seat and the invitations of other members, and log off
// when their member leaves the club.
TEST_F(PracticePartnersTest, AfterTheGameThePartnersAcceptTheirMembersNextGameAndLeaveWithHim)
{
    start(false);
    auto ana = std::make_unique<RawMember>(server->port(), QStringLiteral("Ana"), kMemberPassword);
    RawMember bora(server->port(), QStringLiteral("Bora"), kMemberPassword);
    ASSERT_TRUE(ana->loggedIn() && bora.loggedIn());
    const int first = server->seatWithPartners({"Ana"}, 100, 3);
    ASSERT_GT(first, 0);
    ASSERT_GE(ana->waitForKind("Y"), 0);
    ana->send("T1");
    ASSERT_GE(ana->waitFor([](const QString& m) { return m == "V"; }), 0);
    const QStringList players = server->tables().tableState(first).players;
    const QString p1 = players.at(1), p2 = players.at(2);
    ASSERT_TRUE(server->partners().isPartner(p1) && server->partners().isPartner(p2));

    // Ana leaves the table, as after any end but the natural one: the
    // partners leave it too and stay on line.
    ana->send("A");
    ASSERT_TRUE(
        kvtest::waitUntil([&] { return server->tables().tableState(first).players == QStringList{"", "", ""}; }));
    kvtest::spinEventsFor(200);
    EXPECT_EQ(server->connectionCount(), 4);
    EXPECT_EQ(ana->count("F"), 0);

    const auto proposal = [](const QString& second, const QString& third) {
        return QStringLiteral("|001003") + kv::padRight(second, 10) + third;
    };
    // Bora's invitation is none of theirs (the first no ends it), nor is
    // Ana's to a table with a free seat.
    bora.send(proposal(p1, p2));
    const int no = bora.waitForKind("A?");
    ASSERT_GE(no, 0);
    EXPECT_TRUE(bora.all().at(no) == "A?" + p1 || bora.all().at(no) == "A?" + p2) << bora.all().at(no).toStdString();
    ana->send(Chr(131) + QStringLiteral("021003") + p1);
    EXPECT_GE(ana->waitForKind("A?" + p1), 0);
    EXPECT_TRUE(server->lobby().openTableKeys().isEmpty());

    // Ana proposes the next game to the two: both say yes and it starts.
    const int before = ana->all().size();
    ana->send(proposal(p1, p2));
    const int y = ana->waitForKind("Y", before);
    ASSERT_GE(y, 0);
    EXPECT_GE(ana->waitForKind("Ar" + p1, before), 0);
    EXPECT_GE(ana->waitForKind("Ar" + p2, before), 0);
    const int second = server->tables().tableOf("Ana");
    ASSERT_GT(second, 0);
    ASSERT_NE(second, first);
    EXPECT_EQ(server->tables().tableState(second).players, (QStringList{"Ana", p1, p2}));
    EXPECT_EQ(bora.count("Y"), 0);

    // Their tables are fresh: they announce themselves and seat 2 deals.
    ana->send("T1");
    ASSERT_GE(ana->waitFor([](const QString& m) { return m == "V"; }, y), 0);
    ana->send(QStringLiteral("}J12") + Chr(7) + QStringLiteral("Ana"));
    for (int seat : {2, 3})
        EXPECT_GE(
            ana->waitFor([&](const QString& m) { return m.startsWith(Chr(223) + QStringLiteral("J%1").arg(seat)); }, y),
            0);
    const int deal = ana->waitFor([](const QString& m) { return m.startsWith(QString(Chr(223)) + Chr(3)); }, y);
    ASSERT_GE(deal, 0);
    EXPECT_EQ(ana->all().at(deal).size(), 2 + 32);

    // Ana leaves the club: her partners log off, as members do.
    ana.reset();
    EXPECT_TRUE(kvtest::waitUntil([&] { return server->connectionCount() == 1; }));
    for (const QString& p : {p1, p2})
        EXPECT_GE(bora.waitForKind("F31" + p), 0) << p.toStdString();
    EXPECT_TRUE(server->partners().partnersFor("Ana").isEmpty());
}

// The partners' names stay within the ten characters a member's name has in
// the login, however many partners came before: their numbers go round, a
// member's account of a partner's name stays his, and a partner's name is
// taken again once its partner is off line. Each time the member is seated
// and his game starts.
TEST_F(PracticePartnersTest, ThePartnersNumbersGoRoundAndEveryMemberIsStillSeated)
{
    start(true);
    server->accounts().add({"Partner1", kMemberPassword, QStringLiteral("0"), QString()});
    const QList<QStringList> expected = {{"Partner998", "Partner999"},
                                         {"Partner2", "Partner3"},
                                         {"Partner998", "Partner999"}};
    for (int round = 0; round < int(expected.size()); ++round) {
        SCOPED_TRACE(round);
        if (round != 1)
            server->partners().numberFrom(998);
        {
            RawMember ana(server->port(), QStringLiteral("Ana"), kMemberPassword);
            ASSERT_TRUE(ana.loggedIn());
            ASSERT_GE(ana.waitForKind("Y1"), 0);
            const int game = server->tables().tableOf("Ana");
            ASSERT_GT(game, 0);
            EXPECT_EQ(server->tables().tableState(game).players.mid(1), expected.at(round));
            // Both partners logged in and took their seats.
            ana.send("T1");
            EXPECT_GE(ana.waitFor([](const QString& m) { return m == "V"; }), 0);
        }
        // She leaves the club, and her partners with her.
        ASSERT_TRUE(kvtest::waitUntil([&] { return server->connectionCount() == 0; }));
    }
}

// A member seated with the partners whose connection drops mid-game: no one
// at his table counts down for him, and the partners take no resumed game.
// The server breaks the game off charged to him, as the waiting clients'
// countdown would: when its time runs out, or at once when he logs in again.
// Every member on line hears "O" (he, off line then, does not), the game
// leaves every list, and his next login seats him at a new game.
TEST_F(PracticePartnersTest, AGameWhoseMemberDoesNotComeBackIsBrokenOffChargedToHim)
{
    struct Route {
        const char* what;
        int countdownMs;
        bool countdownRunsOut;
    };
    const Route routes[] = {{"the countdown runs out", 300, true}, {"he logs in again before it does", 60000, false}};
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        PracticeOptions options;
        options.partners = true;
        options.countdownMs = r.countdownMs;
        server = kvtest::startPracticeServer(options, {"Ana", "Bora"});
        ASSERT_TRUE(server);
        // Bora, at a game of his own, watches the lists.
        RawMember bora(server->port(), QStringLiteral("Bora"), kMemberPassword);
        ASSERT_TRUE(bora.loggedIn());
        auto ana = std::make_unique<RawMember>(server->port(), QStringLiteral("Ana"), kMemberPassword);
        ASSERT_TRUE(ana->loggedIn());
        ASSERT_GE(ana->waitForKind("Y1"), 0);
        const int game = server->tables().tableOf("Ana");
        ASSERT_GT(game, 0);
        const QStringList players = server->tables().tableState(game).players;
        ana->send("T1");
        ASSERT_GE(ana->waitFor([](const QString& m) { return m == "V"; }), 0);
        ASSERT_TRUE(server->lobby().runningGames().contains(game));
        const int mark = bora.all().size();

        ana.reset();  // her connection drops
        ASSERT_TRUE(kvtest::waitUntil([&] {
            return server->resume().waitsForPlayer(game) || server->brokenGames().games().contains(game);
        }));
        if (r.countdownRunsOut) {
            ASSERT_GE(bora.waitForKind("O", mark), 0);
            ana = std::make_unique<RawMember>(server->port(), QStringLiteral("Ana"), kMemberPassword);
        } else {
            ana = std::make_unique<RawMember>(server->port(), QStringLiteral("Ana"), kMemberPassword);
            ASSERT_GE(bora.waitForKind("O", mark), 0);
        }
        const int o = bora.waitForKind("O", mark);
        const QString body = bora.all().at(o).mid(1);
        EXPECT_EQ(kv::UnpackDigitPairs(body.left(3)).toInt(), game);
        EXPECT_EQ(body.mid(3, 30), kv::padRight(players.at(0), 10) + kv::padRight(players.at(1), 10)
                                       + kv::padRight(players.at(2), 10));
        EXPECT_EQ(body.mid(42, 10), QStringLiteral("Ana       "));
        EXPECT_EQ(bora.count("O"), 1);
        // Off every list: Bora's, the server's and the welcome's.
        EXPECT_GE(bora.waitFor([&](const QString& m) { return m == Chr(210) + body.left(3); }, o), 0);
        EXPECT_FALSE(server->lobby().runningGames().contains(game));
        EXPECT_EQ(server->brokenGames().games(), QList<int>{game});
        ASSERT_TRUE(ana->loggedIn());
        const QString welcome = ana->all().at(ana->waitForKind("3"));
        EXPECT_FALSE(welcome.split(kv::ListSeparator()).value(4).contains(QStringLiteral("Ana")));
        // Seated anew: a new game, not the old one resumed.
        const int y = ana->waitForKind("Y1");
        ASSERT_GE(y, 0);
        EXPECT_EQ(kv::UnpackDigitPairs(ana->all().at(y).mid(2, 7)).left(1), "0");
        EXPECT_NE(server->tables().tableOf("Ana"), game);
        EXPECT_GT(server->tables().tableOf("Ana"), 0);
        EXPECT_EQ(ana->count("O"), 0);
        EXPECT_FALSE(server->countdowns().counting(game));
    }
}

// A game of two members and a partner: the partner takes no resumed game, so
// the member who comes back finds it broken off, charged to him, and the one
// who waited at it leaves it on the "O", as his client does.
TEST_F(PracticePartnersTest, AGameWithAPartnerIsNotResumed)
{
    start(false);
    auto ana = std::make_unique<RawMember>(server->port(), QStringLiteral("Ana"), kMemberPassword);
    RawMember bora(server->port(), QStringLiteral("Bora"), kMemberPassword);
    ASSERT_TRUE(ana->loggedIn() && bora.loggedIn());
    const int game = server->seatWithPartners({"Ana", "Bora"}, 100, 3);
    ASSERT_GT(game, 0);
    ASSERT_GE(ana->waitForKind("Y"), 0);
    ASSERT_GE(bora.waitForKind("Y"), 0);
    ana->send("T1");
    bora.send("T2");
    ASSERT_GE(bora.waitFor([](const QString& m) { return m == "V"; }), 0);

    ana.reset();
    ASSERT_GE(bora.waitFor([](const QString& m) { return m == Chr(20) + QStringLiteral("1Ana"); }), 0);
    // Bora's client counts down: the server does not.
    EXPECT_FALSE(server->countdowns().counting(game));
    const int mark = bora.all().size();
    ana = std::make_unique<RawMember>(server->port(), QStringLiteral("Ana"), kMemberPassword);
    ASSERT_TRUE(ana->loggedIn());
    const int o = bora.waitForKind("O", mark);
    ASSERT_GE(o, 0);
    EXPECT_EQ(bora.all().at(o).mid(43, 10), QStringLiteral("Ana       "));
    EXPECT_EQ(ana->count("Y"), 0);
    bora.send("A");
    EXPECT_TRUE(kvtest::waitUntil([&] { return !server->lobby().runningGames().contains(game); }));
    EXPECT_EQ(bora.count("Y"), 1);
}

TEST_F(PracticePartnersTest, APartnerSurvivesWhatItDoesNotExpect)
{
    start(false);
    RawMember ana(server->port(), QStringLiteral("Ana"), kMemberPassword);
    RawMember bora(server->port(), QStringLiteral("Bora"), kMemberPassword);
    ASSERT_TRUE(ana.loggedIn() && bora.loggedIn());
    const int game = server->seatWithPartners({"Ana", "Bora"}, 100, 3);
    ASSERT_GT(game, 0);
    ASSERT_GE(ana.waitForKind("Y"), 0);
    ana.send("T1");
    bora.send("T2");
    ASSERT_GE(ana.waitFor([](const QString& m) { return m == "V"; }), 0);
    // Garbage relays before the table is complete, a bad seat announcement,
    // a deal of the wrong length, moves out of turn, spectator notices.
    const QStringList junk = {"}", "}J", "}J9", "}J1" + QString(Chr(0)), QString("}") + Chr(3) + "xyz",
                              QString("}") + Chr(7) + "Q", QString("}") + Chr(4), QString("}") + Chr(8) + "9",
                              QString("}") + Chr(9), "}#", "}a", QString("}") + Chr(17) + "3", "}K9"};
    for (const QString& m : junk)
        ana.send(m);
    kvtest::spinEventsFor(200);
    ASSERT_EQ(server->partners().partnersOf(game).size(), 1);
    // The partner is still there and plays: the table completes and the
    // partner, named the first dealer, deals.
    ana.send(QStringLiteral("}J13") + Chr(3) + QStringLiteral("Ana"));
    bora.send(QStringLiteral("}J21") + Chr(3) + QStringLiteral("Bora"));
    EXPECT_GE(bora.waitFor([](const QString& m) { return m.startsWith(QString(Chr(223)) + Chr(3)) && m.size() == 34; }), 0);
    EXPECT_EQ(server->connectionCount(), 3);

    // Random table messages in the middle of the hand: short and long, every
    // code, any characters.
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> code(0, 60), length(0, 40), ch(0, 254);
    for (int i = 0; i < 400; ++i) {
        QString m = QStringLiteral("}") + Chr(code(rng));
        for (int n = length(rng); n > 0; --n)
            m += Chr(ch(rng));
        (i % 2 ? ana : bora).send(m);
    }
    kvtest::spinEventsFor(500);
    EXPECT_EQ(server->connectionCount(), 3);
    EXPECT_EQ(server->tables().tableState(game).players.at(2), server->partners().partnersOf(game).at(0)->name());
}

}  // namespace
