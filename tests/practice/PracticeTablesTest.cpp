// The practice server as a table server, seen by members on raw sockets:
// game start (held for a member on line invisibly until he shows himself),
// table ready, the relay, the spectator's line, entry and exit.
#include "PracticeSupport.h"
#include "practice-server/lib/PracticeProtocol.h"
#include "practice-server/lib/PracticeServer.h"
#include "protocol/Codecs.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kv::practice;
using kv::Chr;
using kvtest::RawMember;

namespace {

class PracticeTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = kvtest::startPracticeServer({}, {"Ana", "Bora", "Ceca", "Dule", "Eva", "Fica", "Gaga", "Hana", "Iva", "Jova"});
        ASSERT_TRUE(server);
    }
    std::unique_ptr<RawMember> login(const QString& name, bool invisible = false)
    {
        auto m = std::make_unique<RawMember>(server->port(), name, kvtest::kMemberPassword, invisible);
        EXPECT_TRUE(m->loggedIn()) << name.toStdString();
        return m;
    }
    // Ana, Bora, Ceca seated at game 123456 (genders 0/1/0, 100 bule, 3 refe),
    // their tables done and "V" received.
    void seatThree()
    {
        GameTerms terms;
        terms.gameNumber = 123456;
        terms.genders[1] = 1;
        game = server->seatTable({"Ana", "Bora", "Ceca"}, 100, 3, terms);
        ASSERT_EQ(game, 123456);
        p[0] = login("Ana");
        p[1] = login("Bora");
        p[2] = login("Ceca");
        for (int i = 0; i < 3; ++i) {
            ASSERT_GE(p[i]->waitForKind("Y"), 0);
            p[i]->send(QStringLiteral("T%1").arg(i + 1));
        }
        for (auto& m : p)
            ASSERT_GE(m->waitFor([](const QString& s) { return s == "V"; }), 0);
    }
    // A spectator of seat `seat` who received the watched seat's summary and
    // joined.
    std::unique_ptr<RawMember> watcher(const QString& name, int seat, bool invisible = false)
    {
        auto s = login(name, invisible);
        s->send(QStringLiteral("D123456%1").arg(seat));
        EXPECT_GE(s->waitFor([](const QString& m) { return m == "L"; }), 0);
        p[seat - 1]->send(QStringLiteral("e") + QString::number(seat) + QStringLiteral("1234561summary"));
        EXPECT_GE(s->waitFor([](const QString& m) { return m == "f1summary"; }), 0);
        s->send(QStringLiteral("E%1").arg(seat));
        EXPECT_TRUE(kvtest::waitUntil([&] { return server->tables().tableState(game).watching.contains(name); }));
        return s;
    }

    std::unique_ptr<PracticeServer> server;
    std::unique_ptr<RawMember> p[3];
    int game = 0;
};

TEST_F(PracticeTablesTest, EachPlayerGetsItsGameStartAndTheTableReadyAfterTheThirdT)
{
    GameTerms terms;
    terms.gameNumber = 123456;
    terms.genders[1] = 1;
    // Two members are in before the table is asked for, the third comes later.
    auto ana = login("Ana");
    auto bora = login("Bora");
    game = server->seatTable({"Ana", "Bora", "Ceca"}, 100, 3, terms);
    ASSERT_EQ(game, 123456);
    kvtest::spinEventsFor(50);
    EXPECT_EQ(ana->count("Y"), 0);
    EXPECT_FALSE(server->tables().tableState(game).started);
    auto ceca = login("Ceca");

    RawMember* seats[3] = {ana.get(), bora.get(), ceca.get()};
    const QString packed = kvtest::chars({0, 1, 23, 45, 60, 1, 0, 10, 3});
    for (int s = 1; s <= 3; ++s) {
        const int at = seats[s - 1]->waitForKind("Y");
        ASSERT_GE(at, 0);
        EXPECT_EQ(seats[s - 1]->all().at(at), QStringLiteral("Y%1").arg(s) + packed) << s;
        EXPECT_EQ(seats[s - 1]->count("Y"), 1);
    }
    EXPECT_TRUE(server->tables().tableState(game).started);

    const auto isV = [](const QString& m) { return m == "V"; };
    ana->send("T1");
    bora->send("T3");  // not its seat: no table done
    bora->send("T2");
    kvtest::spinEventsFor(100);
    for (RawMember* m : seats)
        EXPECT_EQ(m->waitFor(isV, 0, 1), -1);
    ceca->send("T3");
    for (RawMember* m : seats)
        EXPECT_GE(m->waitFor(isV), 0);
    EXPECT_TRUE(server->tables().tableState(game).ready);
    ceca->send("T3");  // a late repeat sends no second "V"
    kvtest::spinEventsFor(100);
    EXPECT_EQ(ana->count("V"), 1);
}

TEST_F(PracticeTablesTest, NoGameStartsForAMemberOnLineInvisiblyUntilHeBecomesVisible)
{
    auto ana = login("Ana");
    auto bora = login("Bora");
    auto ceca = login("Ceca", true);
    game = server->seatTable({"Ana", "Bora", "Ceca"}, 100, 3);
    ASSERT_GT(game, 0);
    // Ana's own request to become visible, while she is: nothing.
    const int anaFrom = int(ana->all().size());
    ana->send(Chr(1) + QStringLiteral("R"));
    kvtest::spinEventsFor(100);
    EXPECT_FALSE(server->tables().tableState(game).started);
    EXPECT_EQ(ceca->count("Y"), 0);

    ceca->send(Chr(1) + QStringLiteral("R"));
    // Her own entry, visible, to her and to every member; then the game.
    for (RawMember* m : {ceca.get(), ana.get(), bora.get()}) {
        const int e = m->waitFor([](const QString& x) { return x == QStringLiteral("E3-00Ceca"); });
        ASSERT_GE(e, 0) << m->name().toStdString();
        EXPECT_GE(m->waitForKind("Y", e), 0) << m->name().toStdString();
    }
    EXPECT_TRUE(server->tables().tableState(game).started);
    // A second request is not answered again.
    ceca->send(Chr(1) + QStringLiteral("R"));
    ana->send(Chr(1) + QStringLiteral("H"));
    ASSERT_GE(ana->waitForKind(Chr(204) + QStringLiteral("7"), anaFrom), 0);
    kvtest::spinEventsFor(50);
    EXPECT_EQ(ana->count("E3-00Ceca"), 1);
    EXPECT_EQ(ana->count("E3-00Ana"), 1);  // her own entry at login only
}

TEST_F(PracticeTablesTest, SeatingRefusesWhatCannotBeATable)
{
    EXPECT_EQ(server->seatTable({"Ana", "Bora"}, 100, 3), 0);
    EXPECT_EQ(server->seatTable({"Ana", "Ana", "Ceca"}, 100, 3), 0);
    EXPECT_EQ(server->seatTable({"Ana", "", "Ceca"}, 100, 3), 0);
    const int first = server->seatTable({"Ana", "Bora", "Ceca"}, 100, 3);
    EXPECT_GT(first, 0);
    EXPECT_EQ(server->seatTable({"Dule", "Eva", "Ana"}, 100, 3), 0);  // Ana has a seat
    const int second = server->seatTable({"Dule", "Eva", "Fica"}, 60, 2);
    EXPECT_GT(second, 0);
    EXPECT_NE(first, second);
    // The terms are packed as given: 60 bule and 2 refe.
    EXPECT_EQ(server->tables().gameStartMessage(second, 1).right(2), kvtest::chars({6, 2}));
}

TEST_F(PracticeTablesTest, TableMessagesReachTheOthersAndWatchingSpectatorsOnceAndInOrder)
{
    seatThree();
    auto waiting = login("Dule");
    waiting->send("D1234561");
    ASSERT_GE(waiting->waitFor([](const QString& m) { return m == "L"; }), 0);
    auto watching = watcher("Eva", 2);

    const QString relayed = Chr(223) + QStringLiteral("J11") + Chr(5) + QStringLiteral("Ana");
    p[0]->send(QStringLiteral("}J11") + Chr(5) + QStringLiteral("Ana"));
    p[1]->send(QStringLiteral("}") + Chr(7) + QStringLiteral("A"));
    watching->send(QStringLiteral("}") + Chr(14) + QStringLiteral("zdravo"));
    for (RawMember* m : {p[1].get(), p[2].get(), watching.get()})
        EXPECT_GE(m->waitFor([&](const QString& s) { return s == relayed; }), 0);
    for (RawMember* m : {p[0].get(), p[2].get(), watching.get()})
        EXPECT_GE(m->waitFor([&](const QString& s) { return s == QString(Chr(223)) + Chr(7) + "A"; }), 0);
    for (RawMember* m : {p[0].get(), p[1].get(), p[2].get()})
        EXPECT_GE(m->waitFor([&](const QString& s) { return s == QString(Chr(223)) + Chr(14) + "zdravo"; }), 0);
    kvtest::spinEventsFor(100);
    // Never back to the sender, never to a spectator still waiting for the table.
    EXPECT_EQ(p[0]->count(relayed), 0);
    EXPECT_EQ(p[1]->count(QString(Chr(223)) + Chr(7)), 0);
    EXPECT_EQ(watching->count(QString(Chr(223)) + Chr(14)), 0);
    EXPECT_EQ(waiting->count(Chr(223)), 0);
    EXPECT_EQ(p[2]->count(Chr(223)), 3);

    const QList<RelayEntry> log = server->relayLog(game);
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0].seat, 1);
    EXPECT_EQ(log[0].from, "Ana");
    EXPECT_EQ(log[0].text, QStringLiteral("J11") + Chr(5) + QStringLiteral("Ana"));
    EXPECT_EQ(log[1].seat, 2);
    EXPECT_EQ(log[1].text, Chr(7) + QStringLiteral("A"));
    EXPECT_EQ(log[2].seat, 0);
    EXPECT_EQ(log[2].from, "Eva");
}

// A spectator's line ("f" + his name + ": " + the text; his client does not
// write it itself) reaches every player and spectator of his table, him too,
// as a table chat line "i", and no other member: neither one in the lobby nor
// one at another table. A line under another name, or from a member who
// watches no game, goes nowhere.
TEST_F(PracticeTablesTest, ASpectatorsLineReachesHisWholeTableAndNoOtherMember)
{
    seatThree();
    auto eva = watcher("Eva", 2);
    auto fica = login("Fica");  // waits for the watched seat's summary
    fica->send("D1234561");
    ASSERT_GE(fica->waitFor([](const QString& m) { return m == "L"; }), 0);
    auto dule = login("Dule");  // in the lobby
    auto gaga = login("Gaga"), hana = login("Hana"), iva = login("Iva");  // at another table
    ASSERT_GT(server->seatTable({"Gaga", "Hana", "Iva"}, 100, 3), 0);
    for (RawMember* m : {gaga.get(), hana.get(), iva.get()})
        ASSERT_GE(m->waitForKind("Y"), 0);

    const struct {
        RawMember* from;
        QString line;
    } lines[] = {
        {eva.get(), QStringLiteral("fEva: zdravo svima")},
        {fica.get(), QStringLiteral("fFica: ko vodi?")},
        {eva.get(), QStringLiteral("fAna: nije moje")},   // another's name
        {p[0].get(), QStringLiteral("fAna: igram")},      // a player's lines go by the relay
        {dule.get(), QStringLiteral("fDule: niko ne gleda")},
        {eva.get(), QStringLiteral("fEva")},
    };
    for (const auto& l : lines)
        l.from->send(l.line);
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return std::all_of(std::begin(lines), std::end(lines),
                           [&](const auto& l) { return server->received().contains(l.line); });
    }));
    const QStringList passed = {QStringLiteral("iEva: zdravo svima"), QStringLiteral("iFica: ko vodi?")};
    for (RawMember* m : {p[0].get(), p[1].get(), p[2].get(), eva.get(), fica.get()}) {
        ASSERT_GE(m->waitFor([&](const QString& x) { return x == passed.last(); }), 0) << m->name().toStdString();
    }
    kvtest::spinEventsFor(100);
    const auto linesOf = [](RawMember* m) {
        QStringList got;
        for (const QString& x : m->all())
            if (x.startsWith(QLatin1Char('i')) && x.contains(QStringLiteral(": ")))
                got << x;
        return got;
    };
    for (RawMember* m : {p[0].get(), p[1].get(), p[2].get(), eva.get(), fica.get()})
        EXPECT_EQ(linesOf(m), passed) << m->name().toStdString();
    for (RawMember* m : {dule.get(), gaga.get(), hana.get(), iva.get()})
        EXPECT_EQ(linesOf(m), QStringList()) << m->name().toStdString();
    // Never as a relayed seat event, never as "f".
    for (RawMember* m : {p[0].get(), p[1].get(), p[2].get(), eva.get(), fica.get()}) {
        EXPECT_EQ(m->count(Chr(223)), 0) << m->name().toStdString();
        EXPECT_EQ(m->count("fEva") + m->count("fFica"), 0) << m->name().toStdString();
    }
    EXPECT_TRUE(server->relayLog(game).isEmpty());
}

TEST_F(PracticeTablesTest, ASpectatorWaitsForTheWatchedSeatsSummaryJoinsAndLeaves)
{
    seatThree();
    auto eva = login("Eva");
    eva->send("D1234562");
    ASSERT_GE(eva->waitFor([](const QString& m) { return m == "L"; }), 0);
    // Only the watched seat's player holds its ready report for her.
    ASSERT_GE(p[1]->waitFor([](const QString& m) { return m == "LEva"; }), 0);
    kvtest::spinEventsFor(50);
    EXPECT_EQ(p[0]->count("L"), 0);
    EXPECT_EQ(p[2]->count("L"), 0);

    // Seat 1's summary is not the watched seat's; a summary for another game is ignored.
    p[0]->send("e1123456" + QStringLiteral("1sedište1"));
    p[1]->send("e2654321" + QStringLiteral("1pogrešna"));
    p[1]->send("e2123456" + QStringLiteral("1sedište2"));
    ASSERT_GE(eva->waitForKind("f"), 0);
    kvtest::spinEventsFor(50);
    EXPECT_EQ(eva->count("f"), 1);
    EXPECT_EQ(eva->all().at(eva->waitForKind("f")), QStringLiteral("f1sedište2"));

    eva->send("E2");
    for (auto& m : p)
        EXPECT_GE(m->waitFor([](const QString& s) { return s == "g2Eva"; }), 0);
    EXPECT_EQ(server->tables().tableState(game).watching, QStringList{"Eva"});

    eva->send("F");
    EXPECT_GE(eva->waitFor([](const QString& s) { return s == "AgEva"; }), 0);
    for (auto& m : p)
        EXPECT_GE(m->waitFor([](const QString& s) { return s == "hEva"; }), 0);
    EXPECT_TRUE(server->tables().tableState(game).spectators.isEmpty());

    // An invisible spectator comes and goes quietly.
    auto iva = watcher("Iva", 3, true);
    for (auto& m : p)
        EXPECT_GE(m->waitFor([](const QString& s) { return s == ".3Iva"; }), 0);
    iva->send("F");
    for (auto& m : p)
        EXPECT_GE(m->waitFor([](const QString& s) { return s == ","; }), 0);
    EXPECT_EQ(p[0]->count("hIva"), 0);
}

TEST_F(PracticeTablesTest, SpectatorsAreRefusedWhenForbiddenOrTooMany)
{
    seatThree();
    auto dule = login("Dule");
    // Each setting is taken by the server before a spectator asks.
    const auto taken = [&](const QString& m) { return server->received().count(Readable(m)); };
    p[0]->send(Chr(1) + QStringLiteral("4"));
    ASSERT_TRUE(kvtest::waitUntil([&] { return taken(Chr(1) + QStringLiteral("4")) == 1; }));
    dule->send("D1234561");
    EXPECT_GE(dule->waitFor([](const QString& m) { return m == "AZ"; }), 0);
    p[0]->send(Chr(1) + QStringLiteral("5"));
    ASSERT_TRUE(kvtest::waitUntil([&] { return taken(Chr(1) + QStringLiteral("5")) == 1; }));

    std::vector<std::unique_ptr<RawMember>> five;
    for (const char* name : {"Dule", "Eva", "Fica", "Gaga", "Hana"}) {
        RawMember* m = name == QLatin1String("Dule") ? dule.get() : (five.push_back(login(name)), five.back().get());
        m->send("D1234561");
        EXPECT_GE(m->waitFor([](const QString& s) { return s == "L"; }), 0) << name;
    }
    auto iva = login("Iva");
    iva->send("D1234561");
    EXPECT_GE(iva->waitFor([](const QString& m) { return m == "AH"; }), 0);
    EXPECT_EQ(server->tables().tableState(game).spectators.size(), 5);
}

TEST_F(PracticeTablesTest, MalformedTableMessagesAndReportsAreSurvived)
{
    seatThree();
    auto dule = login("Dule");
    const QStringList junk = {"}", "T", "T9", "D", "D12345", "D1234569", "D9999991", "Dabcdef1", "e", "e9",
                              "E", "E2", "f", "fDule: x", "F", "A", "B13", "N", "w0", "S\\Part.dat", "/1", "1", "y", "tgreška",
                              QString(Chr(8)) + "x", QString(Chr(1)) + "4"};
    for (const QString& m : junk) {
        dule->send(m);
        p[0]->send(m);
    }
    // Once the last reached the server from both, all did.
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->received().count(Readable(junk.last())) == 2; }));
    EXPECT_EQ(server->connectionCount(), 4);
    // Ana's "A" took her from the table; the others still relay to each other.
    EXPECT_EQ(server->tables().tableState(game).players, (QStringList{"", "Bora", "Ceca"}));
    p[1]->send("}x");
    EXPECT_GE(p[2]->waitFor([](const QString& m) { return m == Chr(223) + QStringLiteral("x"); }), 0);
    EXPECT_EQ(dule->count(Chr(223)), 0);
    EXPECT_EQ(dule->count("L"), 0);
    // The only relay from Ana, a lone "}", went out as an empty relay.
    EXPECT_EQ(server->relayLog(game).first().text, QString());
}

TEST_F(PracticeTablesTest, APlayerWhoLosesTheConnectionFreesHisSeat)
{
    seatThree();
    auto eva = watcher("Eva", 1);
    p[2].reset();
    EXPECT_TRUE(kvtest::waitUntil([&] { return server->tables().tableState(game).players.at(2).isEmpty(); }));
    eva.reset();
    EXPECT_TRUE(kvtest::waitUntil([&] { return server->tables().tableState(game).spectators.isEmpty(); }));
    for (int i = 0; i < 2; ++i)
        EXPECT_GE(p[i]->waitFor([](const QString& s) { return s == "hEva"; }), 0);
    // Ceca can be seated again.
    EXPECT_GT(server->seatTable({"Ceca", "Dule", "Fica"}, 100, 3), 0);
}

// However a game ends (its players' "A", or the last player's connection
// lost), its spectators go as if each had sent "F": "Ag" to him, and to every
// member "AJ" for one who was watching; nothing of the old game follows a
// later request to watch. A spectator's own "A" (the club's way back at a
// game's end) lets him go too.
TEST_F(PracticeTablesTest, SpectatorsGoWhenTheGameEndsAndALaterWatchBringsNothingOfIt)
{
    const QString aj = QStringLiteral("AJ") + kv::PackDigitPairs(QStringLiteral("123456"));
    for (const bool lastLost : {false, true}) {
        SCOPED_TRACE(lastLost ? "the last player's connection is lost" : "all three send A");
        server = kvtest::startPracticeServer({}, {"Ana", "Bora", "Ceca", "Dule", "Eva", "Fica"});
        ASSERT_TRUE(server);
        seatThree();
        auto dule = login("Dule");
        auto eva = watcher("Eva", 1);
        auto fica = login("Fica");
        fica->send("D1234562");  // still waiting for the summary
        ASSERT_GE(fica->waitFor([](const QString& m) { return m == "L"; }), 0);

        p[0]->send("A");
        p[1]->send("A");
        kvtest::spinEventsFor(50);
        EXPECT_EQ(eva->count("Ag"), 0) << "let go while a player is still seated";
        if (lastLost)
            p[2].reset();
        else
            p[2]->send("A");
        EXPECT_GE(eva->waitFor([](const QString& m) { return m == "AgEva"; }), 0);
        EXPECT_GE(fica->waitFor([](const QString& m) { return m == "AgFica"; }), 0);
        for (RawMember* m : {dule.get(), eva.get(), fica.get()})
            EXPECT_GE(m->waitFor([&](const QString& x) { return x == aj + "Eva"; }), 0) << m->name().toStdString();
        EXPECT_TRUE(server->tables().tableState(game).spectators.isEmpty());
        EXPECT_EQ(server->tables().tableOf("Eva"), 0);
        // Her client's own "A" after the game's end finds nothing to leave.
        eva->send("A");
        eva->send("F");

        // The three play again; Eva asks to watch the new game and hears
        // nothing more of the old one.
        if (lastLost)
            p[2] = login("Ceca");
        int seen[3];
        for (int i = 0; i < 3; ++i)
            seen[i] = int(p[i]->all().size());
        GameTerms terms;
        terms.gameNumber = 234567;
        ASSERT_EQ(server->seatTable({"Ana", "Bora", "Ceca"}, 100, 3, terms), 234567);
        for (int i = 0; i < 3; ++i)
            ASSERT_GE(p[i]->waitForKind("Y", seen[i]), 0) << i;
        const int from = int(eva->all().size());
        eva->send("D2345672");
        ASSERT_GE(eva->waitFor([](const QString& m) { return m == "L"; }, from), 0);
        kvtest::spinEventsFor(100);
        for (qsizetype i = from; i < eva->all().size(); ++i)
            EXPECT_FALSE(eva->all().at(i).startsWith("AJ") || eva->all().at(i).startsWith("Ag"))
                << kv::practice::Readable(eva->all().at(i)).toStdString();
        EXPECT_EQ(eva->count(aj), 1);
        EXPECT_EQ(fica->count("AgFica"), 1);
        for (auto& m : p)
            m.reset();
        server.reset();
    }
}

TEST_F(PracticeTablesTest, ASpectatorsOwnALetsHimGo)
{
    seatThree();
    auto eva = watcher("Eva", 1);
    eva->send("A");
    EXPECT_GE(eva->waitFor([](const QString& m) { return m == "AgEva"; }), 0);
    for (auto& m : p)
        EXPECT_GE(m->waitFor([](const QString& s) { return s == "hEva"; }), 0);
    EXPECT_GE(p[0]->waitFor([](const QString& s) { return s.startsWith("AJ") && s.endsWith("Eva"); }), 0);
    EXPECT_TRUE(server->tables().tableState(game).spectators.isEmpty());
    // The players play on.
    EXPECT_EQ(server->tables().tableState(game).players, (QStringList{"Ana", "Bora", "Ceca"}));
}

// Seat 1 reports a change of the bule the three agreed on (Chr(1) "S", game
// number, "0" added or "1" removed, the amount): taken and logged; a report
// that does not fit the game or comes from another seat is taken and noted.
TEST_F(PracticeTablesTest, ABuleChangeReportIsTakenAndLogged)
{
    QStringList lines;
    server->setLog([&](const QString& line) { lines << line; });
    seatThree();
    const QString s = Chr(1) + QStringLiteral("S");
    const struct {
        int seat;
        QString report;
        const char* logged;
    } cases[] = {
        {1, s + "1234560" + "20", "game 123456: bule raised by 20"},
        {1, s + "1234561" + "8", "game 123456: bule lowered by 8"},
        {2, s + "1234560" + "20", "from seat 2 does not fit, ignored"},
        {1, s + "6543210" + "20", "does not fit, ignored"},
        {1, s + "1234562" + "20", "does not fit, ignored"},
        {1, s + "1234560" + "x", "does not fit, ignored"},
        {1, s + "1234560" + "12345", "does not fit, ignored"},
        {1, s, "does not fit, ignored"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Readable(c.report).toStdString());
        const qsizetype from = lines.size();
        p[c.seat - 1]->send(c.report);
        ASSERT_TRUE(kvtest::waitUntil([&] {
            return lines.mid(from).filter(QString::fromUtf8(c.logged)).size() == 1;
        })) << lines.mid(from).join('\n').toStdString();
        EXPECT_TRUE(lines.mid(from).filter("not handled here").isEmpty());
    }
}

}  // namespace
