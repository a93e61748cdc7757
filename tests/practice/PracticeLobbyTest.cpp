// The practice server's lobby: proposals that seat a game, open tables that
// a third member joins or a seated one leaves, and the list messages every
// member gets about the games.
#include "PracticeSupport.h"
#include "practice-server/lib/PracticeServer.h"
#include "protocol/Codecs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <map>

using namespace kv::practice;
using kv::Chr;
using kvtest::RawMember;

namespace {

class PracticeLobbyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = kvtest::startPracticeServer({}, {"Ana", "Bora", "Ceca", "Dule", "Eva"});
        ASSERT_TRUE(server);
        for (const char* n : {"Ana", "Bora", "Ceca", "Dule"}) {
            m.push_back(std::make_unique<RawMember>(server->port(), n, kvtest::kMemberPassword));
            ASSERT_TRUE(m.back()->loggedIn()) << n;
        }
    }
    RawMember& ana() { return *m[0]; }
    RawMember& bora() { return *m[1]; }
    RawMember& ceca() { return *m[2]; }
    RawMember& dule() { return *m[3]; }
    static QString id(int game) { return kv::PackDigitPairs(QStringLiteral("%1").arg(game, 6, 10, QLatin1Char('0'))); }

    std::unique_ptr<PracticeServer> server;
    std::vector<std::unique_ptr<RawMember>> m;
};

TEST_F(PracticeLobbyTest, AProposalAcceptedByBothStartsTheGameAndEveryoneSeesIt)
{
    ana().send(QStringLiteral("|001203Bora      Ceca"));
    ASSERT_GE(bora().waitForKind("A7"), 0);
    ASSERT_GE(ceca().waitForKind("A7"), 0);
    bora().send(Chr(6) + QStringLiteral("0"));
    ASSERT_GE(ana().waitForKind("ArBora"), 0);
    EXPECT_EQ(ana().count("Y"), 0);
    ceca().send(Chr(6) + QStringLiteral("0"));
    for (RawMember* p : {&ana(), &bora(), &ceca()})
        ASSERT_GE(p->waitForKind("Y"), 0) << p->name().toStdString();
    const int game = server->tables().tableOf(QStringLiteral("Ana"));
    ASSERT_GT(game, 0);
    EXPECT_EQ(server->tables().tableState(game).players, (QStringList{"Ana", "Bora", "Ceca"}));
    EXPECT_EQ(server->tables().terms(game).bule, 120);
    const int ad = dule().waitForKind("AD");
    ASSERT_GE(ad, 0);
    const QString add = dule().all().at(ad).mid(2);
    EXPECT_EQ(add.left(3), id(game));
    EXPECT_EQ(add.mid(3, 30), QStringLiteral("Ana       Bora      Ceca      "));
    EXPECT_EQ(kv::UnpackDigitPairs(add.mid(33, 2)), QStringLiteral("0360"));
    EXPECT_EQ(add.size(), 52);

    // Seat 1's score report becomes "G"; other seats' reports do not.
    const QString report = kv::PackDigitPairs("0110") + kv::EncodeInt16(-10) + kv::EncodeInt16(0) + kv::EncodeInt16(20)
                           + kv::PackDigitPairs("0010");
    bora().send(QStringLiteral("B") + report);
    ana().send(QStringLiteral("B") + report);
    const int g = dule().waitForKind("G");
    ASSERT_GE(g, 0);
    EXPECT_EQ(dule().all().at(g), QStringLiteral("G") + kv::PackDigitPairs(QStringLiteral("%1").arg(game, 6, 10, QLatin1Char('0')) + "0110")
                                      + report.mid(2, 9) + QStringLiteral("0"));
    EXPECT_EQ(dule().count("G"), 1);

    // A late member's welcome lists the game.
    RawMember late(server->port(), QStringLiteral("Eva"), kvtest::kMemberPassword);
    const int welcome = late.waitForKind("3");
    ASSERT_GE(welcome, 0);
    const QString games = late.all().at(welcome).section(kv::ListSeparator(), 4);
    ASSERT_EQ(games.size(), 50);
    EXPECT_EQ(games.left(30), QStringLiteral("Ana       Bora      Ceca      "));
    EXPECT_EQ(kv::UnpackDigitPairs(games.right(7)).mid(6, 4), QStringLiteral("0110"));

    // A player leaves: the game goes from the lists.
    ana().send(QStringLiteral("A"));
    ASSERT_GE(dule().waitForKind(QString(Chr(210)) + id(game)), 0);
}

TEST_F(PracticeLobbyTest, ThePartnerAloneOpensATableThatAThirdJoins)
{
    ana().send(Chr(131) + QStringLiteral("031003Bora"));
    ASSERT_GE(bora().waitForKind("A:"), 0);
    bora().send(Chr(6) + QStringLiteral("0"));
    const int open = dule().waitForKind(QString(Chr(205)));
    ASSERT_GE(open, 0);
    const QString record = dule().all().at(open).mid(1);
    ASSERT_EQ(record.size(), 33);
    EXPECT_EQ(record.left(20), QStringLiteral("Ana       Bora      "));
    EXPECT_EQ(record.mid(24, 6), QStringLiteral("031003"));  // credit, seat 3, bule, refe
    const QString key = record.right(3);
    EXPECT_EQ(server->lobby().openTableKeys(), QStringList{key});
    EXPECT_GE(ana().waitForKind("AS"), 0);

    // Another member's name, or an unknown key, joins nothing.
    ceca().send(Chr(203) + key + QStringLiteral("Dule"));
    ceca().send(Chr(203) + QStringLiteral("zzzCeca"));
    ASSERT_GE(ceca().waitForKind(Chr(204) + QStringLiteral("B")), 0);
    EXPECT_EQ(server->lobby().openTableKeys(), QStringList{key});

    ceca().send(Chr(203) + key + QStringLiteral("Ceca"));
    ASSERT_GE(dule().waitForKind(Chr(207) + key), 0);
    for (RawMember* p : {&ana(), &bora(), &ceca()})
        ASSERT_GE(p->waitForKind("Y"), 0) << p->name().toStdString();
    const int game = server->tables().tableOf(QStringLiteral("Ceca"));
    // Bora keeps the third seat; Ceca takes the free second one.
    EXPECT_EQ(server->tables().tableState(game).players, (QStringList{"Ana", "Ceca", "Bora"}));
    EXPECT_EQ(server->tables().terms(game).bule, 100);
}

TEST_F(PracticeLobbyTest, LeavingAnOpenTableClosesItAndBringsBothBack)
{
    ana().send(Chr(131) + QStringLiteral("02150") + QStringLiteral("3Bora"));
    ASSERT_GE(bora().waitForKind("A:"), 0);
    bora().send(Chr(6) + QStringLiteral("0"));
    const int opened = dule().waitForKind(QString(Chr(205)));
    ASSERT_GE(opened, 0);
    // The key as the members see it, a copy that shares nothing with the
    // server's own: the closing must not read the key of the table it has
    // just removed.
    const QString key = dule().all().at(opened).right(3);
    EXPECT_EQ(key, server->lobby().openTableKeys().value(0));
    ceca().send(Chr(204) + QStringLiteral("Ana"));  // not his table to leave
    bora().send(Chr(204) + QStringLiteral("Bora"));
    ASSERT_GE(dule().waitForKind(Chr(207) + key), 0);
    EXPECT_GE(dule().waitForKind("K3-00Ana"), 0);
    EXPECT_GE(dule().waitForKind("K3-00Bora"), 0);
    EXPECT_TRUE(server->lobby().openTableKeys().isEmpty());

    // A refused single proposal and a malformed one leave nothing behind.
    ana().send(Chr(131) + QStringLiteral("091503Bora"));
    ana().send(Chr(131) + QStringLiteral("021503Bora"));
    ASSERT_GE(bora().waitForKind("A:", 1), 0);
    bora().send(Chr(6) + QStringLiteral("1"));
    ASSERT_GE(ana().waitForKind("A?Bora"), 0);
    kvtest::spinEventsFor(50);
    EXPECT_TRUE(server->lobby().openTableKeys().isEmpty());
}

// The two who sat at an open table left every list when it opened; once it
// is a game they stay off the lists (a late member's welcome too) and each
// is sent to all ("K") when he leaves it on line, once; the member who
// joined, and the players of a game proposed to two, were never dropped.
TEST_F(PracticeLobbyTest, TheSittersOfAnOpenTablesGameAreBackOnTheListsWhenTheyLeaveIt)
{
    ana().send(Chr(131) + QStringLiteral("021003Bora"));
    ASSERT_GE(bora().waitForKind("A:"), 0);
    bora().send(Chr(6) + QStringLiteral("0"));
    ASSERT_GE(dule().waitForKind(QString(Chr(205))), 0);
    ceca().send(Chr(203) + server->lobby().openTableKeys().value(0) + QStringLiteral("Ceca"));
    for (RawMember* p : {&ana(), &bora(), &ceca()})
        ASSERT_GE(p->waitForKind("Y"), 0) << p->name().toStdString();

    const auto listed = [](RawMember& member) {
        const int welcome = member.waitForKind("3");
        QStringList names;
        const QString list = member.all().value(welcome).section(kv::ListSeparator(), 2, 2);
        for (int i = 0; i + 15 <= list.size(); i += 15)
            names << list.mid(i + 2, 10).trimmed();
        return names;
    };
    RawMember eva(server->port(), QStringLiteral("Eva"));
    ASSERT_TRUE(eva.loggedIn());
    EXPECT_EQ(listed(eva), (QStringList{"Ceca", "Dule"}));

    // Bora's line is cut: he comes back through his own arrival, not at the
    // game's end. Ana leaves the game: she is sent to all, once; Ceca is not.
    m[1].reset();
    ASSERT_GE(dule().waitForKind("F3"), 0);
    ana().send(QStringLiteral("A"));
    ceca().send(QStringLiteral("A"));
    for (RawMember* p : {&ana(), &ceca(), &dule(), &eva})
        EXPECT_GE(p->waitForKind("K3-00Ana"), 0) << p->name().toStdString();
    kvtest::spinEventsFor(50);
    for (RawMember* p : {&ana(), &ceca(), &dule(), &eva}) {
        EXPECT_EQ(p->count("K"), 1) << p->name().toStdString();
        EXPECT_EQ(p->count("K3-00Ana"), 1) << p->name().toStdString();
    }
    m[1] = std::make_unique<RawMember>(server->port(), QStringLiteral("Bora"));
    EXPECT_EQ(listed(*m[1]), (QStringList{"Ana", "Ceca", "Dule", "Eva"}));
    EXPECT_GE(dule().waitForKind("E3-00Bora"), 0);

    // A game proposed to two: its players leave with no second entry.
    ana().send(QStringLiteral("|001203Bora      Ceca"));
    ASSERT_GE(bora().waitForKind("A7"), 0);
    bora().send(Chr(6) + QStringLiteral("0"));
    ceca().send(Chr(6) + QStringLiteral("0"));
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->tables().tableOf(QStringLiteral("Bora")) != 0; }));
    for (RawMember* p : {&ana(), &bora(), &ceca()})
        p->send(QStringLiteral("A"));
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->tables().tableOf(QStringLiteral("Bora")) == 0; }));
    kvtest::spinEventsFor(50);
    EXPECT_EQ(dule().count("K"), 1);
}

// Members who log in one by one, some invisibly.
class PracticeSeatingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = kvtest::startPracticeServer({}, {"Ana", "Bora", "Lela", "Vesna", "Zoran"});
        ASSERT_TRUE(server);
    }
    RawMember& login(const QString& name, bool invisible = false)
    {
        auto& m = members[name];
        m = std::make_unique<RawMember>(server->port(), name, kvtest::kMemberPassword, invisible);
        EXPECT_TRUE(m->loggedIn()) << name.toStdString();
        return *m;
    }
    RawMember& at(const QString& name) { return *members.at(name); }
    // `from` proposes to `partner` alone (seat 2), who accepts: an open table.
    QString openTable(const QString& from, const QString& partner)
    {
        const int before = at(partner).all().size();
        at(from).send(Chr(131) + QStringLiteral("021003") + partner);
        EXPECT_GE(at(partner).waitForKind("A:", before), 0);
        at(partner).send(Chr(6) + QStringLiteral("0"));
        EXPECT_TRUE(kvtest::waitUntil([&] { return !server->lobby().openTableKeys().isEmpty(); }));
        return server->lobby().openTableKeys().value(0);
    }

    std::unique_ptr<PracticeServer> server;
    std::map<QString, std::unique_ptr<RawMember>> members;
};

// A member on line invisibly cannot take the free seat: the refusal any bad
// join gets, the table stays open with its two as they were, and a visible
// member then joins it and the three play.
TEST_F(PracticeSeatingTest, AnInvisibleMembersJoinIsRefusedAndTheTableStaysOpenForAnother)
{
    login("Lela");
    login("Zoran");
    login("Ana");
    RawMember& vesna = login("Vesna", true);
    const QString key = openTable("Lela", "Zoran");
    ASSERT_GE(at("Ana").waitForKind(QString(Chr(205))), 0);

    vesna.send(Chr(203) + key + QStringLiteral("Vesna"));
    ASSERT_GE(vesna.waitForKind(Chr(204) + QStringLiteral("B")), 0);
    kvtest::spinEventsFor(50);
    EXPECT_EQ(server->lobby().openTableKeys(), QStringList{key});
    EXPECT_EQ(server->tables().tableOf("Lela"), 0);
    for (const char* n : {"Ana", "Lela", "Zoran"}) {
        EXPECT_EQ(at(n).count(QString(Chr(207))), 0) << n;
        EXPECT_EQ(at(n).count("K"), 0) << n;
    }

    at("Ana").send(Chr(203) + key + QStringLiteral("Ana"));
    const QStringList seats = {"Lela", "Zoran", "Ana"};
    for (int seat = 1; seat <= 3; ++seat) {
        ASSERT_GE(at(seats[seat - 1]).waitForKind(QStringLiteral("Y%1").arg(seat)), 0) << seat;
        at(seats[seat - 1]).send(QStringLiteral("T%1").arg(seat));
    }
    for (const QString& n : seats)
        EXPECT_GE(at(n).waitFor([](const QString& m) { return m == "V"; }), 0) << n.toStdString();
    EXPECT_EQ(vesna.count("Y"), 0);
}

}  // namespace
