// The practice server keeps a game over a lost connection: the others are
// told, their records kept, the game resumed when the player is back, or
// broken off when their countdown runs out; it also takes a member's pending
// record and announces the end and the break of games.
#include "PracticeSupport.h"
#include "practice-server/lib/PracticeServer.h"
#include "protocol/Codecs.h"
#include "protocol/ProtocolConstants.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace kv::practice;
using kv::Chr;
using kvtest::RawMember;

namespace {

class PracticeResumeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = kvtest::startPracticeServer({}, {"Ana", "Bora", "Ceca", "Dule"});
        ASSERT_TRUE(server);
        GameTerms terms;
        terms.gameNumber = 123456;
        terms.competition = QStringLiteral("2");
        game = server->seatTable({"Ana", "Bora", "Ceca"}, 100, 3, terms);
        for (int i = 0; i < 3; ++i)
            p[i] = login(QStringList{"Ana", "Bora", "Ceca"}.at(i));
        for (int i = 0; i < 3; ++i) {
            ASSERT_GE(p[i]->waitForKind("Y"), 0);
            p[i]->send(QStringLiteral("T%1").arg(i + 1));
        }
        for (auto& m : p)
            ASSERT_GE(m->waitFor([](const QString& s) { return s == "V"; }), 0);
    }
    std::unique_ptr<RawMember> login(const QString& name)
    {
        auto m = std::make_unique<RawMember>(server->port(), name);
        EXPECT_TRUE(m->loggedIn()) << name.toStdString();
        return m;
    }
    // Ceca's connection is cut; the other two are told.
    void loseCeca()
    {
        p[2].reset();
        for (int i = 0; i < 2; ++i)
            ASSERT_GE(p[i]->waitFor([](const QString& m) { return m == Chr(20) + QStringLiteral("3Ceca"); }), 0);
    }

    // Ana sends her record for Ceca, Ceca logs in again and the three get
    // the resumed start; their "T" make the table ready again.
    void resumeWithCeca()
    {
        p[0]->send(QStringLiteral("w1") + Record(3));
        ASSERT_TRUE(kvtest::waitUntil([&] { return !server->resume().resumeRecord(game).isEmpty(); }));
        p[2] = login("Ceca");
        for (int i = 0; i < 3; ++i)
            ASSERT_GE(p[i]->waitFor([](const QString& m) { return m.startsWith("Y") && m.size() > 11; }), 0) << i;
        for (int i = 0; i < 3; ++i)
            p[i]->send(QStringLiteral("T%1").arg(i + 1));
        ASSERT_TRUE(kvtest::waitUntil([&] { return server->tables().tableState(game).ready; }));
    }

    // A full record as the clients write it: seat digit, counters (pause
    // totals 1, 22, 333), refe marks, the sheet, the hand section.
    static QString Record(int seat)
    {
        const QString counters = QStringLiteral("123456" "000077" "0003" "0001" "0022" "0333" "004" "0");
        return QString::number(seat) + kv::PackDigitPairs(counters) + QStringLiteral("x") + Chr(238) + QStringLiteral("sheet")
               + Chr(239) + QStringLiteral("hand");
    }

    std::unique_ptr<PracticeServer> server;
    std::unique_ptr<RawMember> p[3];
    int game = 0;
};

TEST_F(PracticeResumeTest, LostPlayerComesBackAndAllThreeGetTheResumedStart)
{
    loseCeca();
    p[0]->send(QStringLiteral("w1") + Record(3));
    p[1]->send(QStringLiteral("w1") + Record(3));
    ASSERT_TRUE(kvtest::waitUntil([&] { return !server->resume().resumeRecord(game).isEmpty(); }));
    EXPECT_EQ(server->resume().awaited(game), QStringList{"Ceca"});

    const int before[2] = {int(p[0]->all().size()), int(p[1]->all().size())};
    p[2] = login("Ceca");
    const QString record = Record(3).mid(4);
    for (int i = 0; i < 3; ++i) {
        const int y = p[i]->waitFor([](const QString& m) { return m.startsWith("Y") && m.size() > 11; });
        ASSERT_GE(y, 0) << i;
        const QString start = p[i]->all().at(y);
        EXPECT_EQ(start.mid(1, 1), QString::number(i + 1));
        const QString d = kv::UnpackDigitPairs(start.mid(2, 7));
        EXPECT_EQ(d.left(1), QStringLiteral("1"));           // a resumed game
        EXPECT_EQ(d.mid(3, 6), QStringLiteral("123456"));
        EXPECT_EQ(kv::UnpackDigitPairs(start.mid(9, 6)), QStringLiteral("000100220333"));
        EXPECT_EQ(start.mid(15), record);
    }
    for (int i = 0; i < 2; ++i)
        EXPECT_GE(p[i]->waitFor([](const QString& m) { return m == "yCeca"; }, before[i]), 0);
    // Then each hears Ceca's state: her name in the tables lists, greyed when
    // her connection was lost, takes its colour again.
    for (int i = 0; i < 3; ++i) {
        const int y = p[i]->waitFor([](const QString& m) { return m.startsWith("Y") && m.size() > 11; });
        EXPECT_GT(p[i]->waitFor([](const QString& m) { return m == "t3Ceca"; }), y) << i;
        EXPECT_EQ(p[i]->count("t"), 1) << i;
    }
    // The table runs again: three "T" and the table is ready.
    for (int i = 0; i < 3; ++i)
        p[i]->send(QStringLiteral("T%1").arg(i + 1));
    EXPECT_TRUE(kvtest::waitUntil([&] { return server->tables().tableState(game).ready; }));
    EXPECT_TRUE(server->resume().awaited(game).isEmpty());
}

TEST_F(PracticeResumeTest, AGameThatWaitsForAPlayerStaysListedAndAfterItResumes)
{
    const QString id = kv::PackDigitPairs(QStringLiteral("123456"));
    auto dule = login("Dule");
    ASSERT_EQ(server->lobby().runningGames(), QList<int>{game});
    loseCeca();
    // Her presence goes; the game does not leave the lists.
    ASSERT_GE(dule->waitFor([](const QString& m) { return m.startsWith(QStringLiteral("F")) && m.endsWith("Ceca"); }), 0);
    EXPECT_EQ(dule->count(QString(Chr(210)) + id), 0);
    EXPECT_EQ(server->lobby().runningGames(), QList<int>{game});
    // A member who comes in meanwhile finds it in his welcome.
    dule.reset();
    dule = login("Dule");
    const int welcome = dule->waitForKind("3");
    ASSERT_GE(welcome, 0);
    EXPECT_EQ(dule->all().at(welcome).section(kv::ListSeparator(), 4).left(30),
              QStringLiteral("Ana       Bora      Ceca      "));

    ASSERT_NO_FATAL_FAILURE(resumeWithCeca());
    // Every member is told Ceca's state once she is back in the game.
    EXPECT_GE(dule->waitFor([](const QString& m) { return m == "t3Ceca"; }), 0);
    EXPECT_EQ(dule->count("t"), 1);
    EXPECT_EQ(dule->count(QString(Chr(210)) + id), 0);
    EXPECT_EQ(server->lobby().runningGames(), QList<int>{game});
    // A player who leaves the resumed game ends it in the lists.
    p[0]->send(QStringLiteral("A"));
    EXPECT_GE(dule->waitForKind(QString(Chr(210)) + id), 0);
    EXPECT_TRUE(server->lobby().runningGames().isEmpty());
}

// Every member hears of a seated player's lost connection ("s"); the table's
// spectator, who leaves on it, is let go and loses his watching mark; so is
// a spectator who leaves after the game has left the lists.
TEST_F(PracticeResumeTest, SpectatorsHearOfALostPlayerAndLoseTheirMarkWhenTheyLeave)
{
    const QString id = kv::PackDigitPairs(QStringLiteral("123456"));
    auto dule = login("Dule");
    const auto watch = [&](int seat) {
        dule->send(QStringLiteral("D123456") + QString::number(seat));
        ASSERT_GE(dule->waitFor([](const QString& m) { return m == "L"; }, int(dule->all().size())), 0);
        p[seat - 1]->send(QStringLiteral("e") + QString::number(seat) + QStringLiteral("1234561summary"));
        ASSERT_GE(dule->waitFor([](const QString& m) { return m == "f1summary"; }, int(dule->all().size())), 0);
        dule->send(QStringLiteral("E%1").arg(seat));
        ASSERT_GE(dule->waitFor([&](const QString& m) { return m == "AI" + id + "Dule"; }, int(dule->all().size())), 0);
    };
    ASSERT_NO_FATAL_FAILURE(watch(1));

    loseCeca();
    ASSERT_GE(dule->waitFor([](const QString& m) { return m == "sCeca"; }), 0);
    for (int i = 0; i < 2; ++i)
        EXPECT_GE(p[i]->waitFor([](const QString& m) { return m == "sCeca"; }), 0) << i;
    dule->send(QStringLiteral("F"));
    EXPECT_GE(dule->waitFor([](const QString& m) { return m == "AgDule"; }), 0);
    EXPECT_GE(dule->waitFor([&](const QString& m) { return m == "AJ" + id + "Dule"; }), 0);

    // Ceca is back and Dule watches again; Ana leaves the game, which leaves
    // the lists; then Dule goes too.
    ASSERT_NO_FATAL_FAILURE(resumeWithCeca());
    ASSERT_NO_FATAL_FAILURE(watch(2));
    p[0]->send(QStringLiteral("A"));
    ASSERT_GE(dule->waitForKind(QString(Chr(210)) + id), 0);
    const int before = int(dule->all().size());
    dule->send(QStringLiteral("F"));
    EXPECT_GE(dule->waitFor([&](const QString& m) { return m == "AJ" + id + "Dule"; }, before), 0);
}

TEST_F(PracticeResumeTest, CountdownReportBreaksTheGameOffForEveryMember)
{
    auto dule = login("Dule");
    loseCeca();
    p[0]->send(QString(Chr(8)) + kv::PackDigitPairs(QStringLiteral("123456")) + QStringLiteral("Ceca"));
    p[1]->send(QString(Chr(8)) + kv::PackDigitPairs(QStringLiteral("123456")) + QStringLiteral("Ceca"));
    const int o = dule->waitForKind("O");
    ASSERT_GE(o, 0);
    const QString body = dule->all().at(o).mid(1);
    EXPECT_EQ(kv::UnpackDigitPairs(body.left(3)), QStringLiteral("123456"));
    EXPECT_EQ(body.mid(3, 30), QStringLiteral("Ana       Bora      Ceca      "));
    EXPECT_EQ(body.mid(42, 10), QStringLiteral("Ceca      "));
    EXPECT_EQ(body.mid(52, 1), QStringLiteral("2"));
    kvtest::spinEventsFor(50);
    EXPECT_EQ(dule->count("O"), 1);  // the second report changes nothing
    EXPECT_EQ(server->brokenGames().games(), QList<int>{game});
    EXPECT_EQ(server->brokenGames().recordsOf("Ceca").size(), 53);
    // Back later: no resume.
    p[2] = login("Ceca");
    kvtest::spinEventsFor(50);
    EXPECT_EQ(p[2]->count("Y"), 0);
}

// The proposer's leave after the other two accepted his proposal to delete
// the game is no break: nobody is told of one and no report lists it. After
// a refusal, or when one seat's yes arrives twice and the third never
// answered, the same leave is a break.
TEST_F(PracticeResumeTest, ALeaveAfterAnAgreedDeletionIsNoBreakButAfterARefusalItIs)
{
    auto dule = login("Dule");
    // Seat `seat` sends a table message; it is relayed (the server took it)
    // once the next seat has it.
    const auto relay = [&](int seat, const QString& text) {
        const int from = int(p[seat % 3]->all().size());
        p[seat - 1]->send(QStringLiteral("}") + text);
        ASSERT_GE(p[seat % 3]->waitFor([&](const QString& m) { return m == Chr(223) + text; }, from), 0) << seat;
    };
    const QString leave = QString(Chr(15)) + Chr(13);
    const struct {
        const char* what;
        QStringList answers;  // the other seats' answers in order, each ending in its seat
        bool broken;
    } cases[] = {
        {"accepted", {"b2", "b3"}, false},
        {"seat 2's yes twice", {"b2", "b2"}, true},
        {"refused", {"b2", "c3"}, true},
    };
    int breaks = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(relay(1, QStringLiteral("a1")));
        for (const QString& answer : c.answers)
            ASSERT_NO_FATAL_FAILURE(relay(answer.right(1).toInt(), answer));
        ASSERT_NO_FATAL_FAILURE(relay(1, leave));
        breaks += c.broken ? 1 : 0;
        kvtest::spinEventsFor(50);
        EXPECT_EQ(dule->count("J"), breaks);
        EXPECT_EQ(server->brokenGames().games(), breaks ? QList<int>{game} : QList<int>{});
    }
}

TEST_F(PracticeResumeTest, PendingRecordIsTakenAndConfirmed)
{
    const QString record = Record(1);
    qint64 sum = kv::kDefaultRecordSumAddend;
    for (QChar c : record)
        sum += kv::Asc(c);
    p[0]->send(QStringLiteral("S") + record + QString::number(sum).rightJustified(9, QLatin1Char('0')));
    EXPECT_GE(p[0]->waitFor([](const QString& m) { return m == Chr(204) + QStringLiteral("S"); }), 0);
    EXPECT_EQ(server->resume().pendingRecords(), QStringList{record});
    // A wrong sum is confirmed too (the member's file goes), but not kept.
    p[1]->send(QStringLiteral("S") + record + QStringLiteral("000000001"));
    EXPECT_GE(p[1]->waitFor([](const QString& m) { return m == Chr(204) + QStringLiteral("S"); }), 0);
    EXPECT_EQ(server->resume().pendingRecords().size(), 1);
}

TEST_F(PracticeResumeTest, BreakByAPlayerAndTheGamesEndAreAnnounced)
{
    server->brokenGames().today = [] { return QDate(2016, 3, 5); };
    auto dule = login("Dule");
    p[0]->send(QStringLiteral("B") + kv::PackDigitPairs(QStringLiteral("0100")) + kv::EncodeInt16(12)
               + kv::EncodeInt16(-30) + kv::EncodeInt16(18) + kv::PackDigitPairs(QStringLiteral("0008")));
    p[1]->send(QStringLiteral("}") + Chr(15) + Chr(23));  // seat 2 breaks the game off
    const int j = dule->waitForKind("J");
    ASSERT_GE(j, 0);
    const QString body = dule->all().at(j).mid(1);
    EXPECT_EQ(kv::DecodeInt16(body.mid(33, 3)), QStringLiteral("12"));
    EXPECT_EQ(kv::DecodeInt16(body.mid(36, 3)), QStringLiteral("-30"));
    EXPECT_EQ(body.mid(42, 10), QStringLiteral("Bora      "));
    EXPECT_EQ(body.mid(52), QStringLiteral("2"));
    // The game is kept for its players' interrupted games reports: number,
    // players, day, bule, the results so far, credit, competition, friends.
    const QString record = kv::PackDigitPairs(QStringLiteral("123456")) + QStringLiteral("Ana       Bora      Ceca      ")
                           + QStringLiteral("050316") + kv::PackDigitPairs(QStringLiteral("0100"))
                           + kv::EncodeInt16(12) + kv::EncodeInt16(-30) + kv::EncodeInt16(18) + QStringLiteral("020");
    EXPECT_EQ(server->brokenGames().recordsOf("Bora"), record);
    EXPECT_EQ(server->brokenGames().recordsOf("Ceca"), record);
    EXPECT_TRUE(server->brokenGames().recordsOf("Dule").isEmpty());
    // A second break of the same game keeps it once.
    p[2]->send(QStringLiteral("}") + Chr(15) + Chr(33));
    ASSERT_GE(dule->waitForKind("J", j + 1), 0);
    EXPECT_EQ(server->brokenGames().games(), QList<int>{game});

    // The final score report: "H" with the league figures and competition.
    p[0]->send(QStringLiteral("B") + QString(2, Chr(0)) + kv::EncodeInt16(1) + kv::EncodeInt16(2) + kv::EncodeInt16(-3)
               + QString(10, Chr(0)));
    const int h = dule->waitForKind("H");
    ASSERT_GE(h, 0);
    const QString hb = dule->all().at(h).mid(1);
    EXPECT_EQ(hb.size(), 46);
    EXPECT_EQ(kv::DecodeInt16(hb.mid(39, 3)), QStringLiteral("-3"));
    EXPECT_EQ(hb.mid(45), QStringLiteral("2"));
}

// After a resume every member hears each returning player's state ("t");
// of a player who came back invisibly the others hear only what they may
// see, the state every player has in their tables lists, and he hears his
// own: Bora comes back invisibly first, Ceca, invisibly too, last.
TEST_F(PracticeResumeTest, AfterAResumeOnlyAnInvisiblePlayerHearsHisOwnState)
{
    auto dule = login("Dule");
    p[1].reset();
    p[2].reset();
    for (const char* lost : {"2Bora", "3Ceca"})
        ASSERT_GE(p[0]->waitFor([&](const QString& m) { return m == Chr(20) + QLatin1String(lost); }), 0) << lost;
    p[0]->send(QStringLiteral("w1") + Record(1));
    ASSERT_TRUE(kvtest::waitUntil([&] { return !server->resume().resumeRecord(game).isEmpty(); }));
    for (int i : {1, 2}) {
        p[i] = std::make_unique<RawMember>(server->port(), i == 1 ? "Bora" : "Ceca", kvtest::kMemberPassword, true);
        ASSERT_TRUE(p[i]->loggedIn());
    }
    const struct {
        RawMember* member;
        QStringList states;
    } heard[] = {
        {p[0].get(), {"t3Bora", "t3Ceca"}},
        {dule.get(), {"t3Bora", "t3Ceca"}},
        {p[1].get(), {"t7Bora", "t3Ceca"}},
        {p[2].get(), {"t3Bora", "t7Ceca"}},
    };
    for (const auto& h : heard) {
        SCOPED_TRACE(h.member->name().toStdString());
        ASSERT_TRUE(kvtest::waitUntil([&] { return h.member->count("t") == 2; }));
        for (const QString& state : h.states)
            EXPECT_EQ(h.member->count(state), 1) << state.toStdString();
    }
}

}  // namespace
