// The practice server's answers to the lobby's chat commands: next-game
// status, the ignore list and the private lines it stops, comments,
// complaints about interrupted games, sounds, and a member's league and cup
// games and the tables of a named period.
#include "PracticeSupport.h"
#include "platform/Text.h"
#include "practice-server/lib/PracticeProtocol.h"
#include "practice-server/lib/PracticeServer.h"

#include <gtest/gtest.h>

using kv::Chr;
using kv::padRight;
using kvtest::RawMember;

namespace {

// Each test starts a practice server that knows Ana, Bora and Ceca and logs all three in as
// RawMember connections; requests go out as raw strings, and answers are found by their position
// in a member's all() list, which only grows.
class PracticeChatCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT inside SetUp ends the test at once, so no test body runs against a missing
        // server or a member who failed to log in.
        server = kvtest::startPracticeServer({}, {"Ana", "Bora", "Ceca"});
        ASSERT_TRUE(server);
        // The push order fixes the indices that ana(), bora() and ceca() read: 0, 1 and 2.
        for (const char* n : {"Ana", "Bora", "Ceca"}) {
            m.push_back(std::make_unique<RawMember>(server->port(), n));
            ASSERT_TRUE(m.back()->loggedIn()) << n;
        }
    }
    RawMember& ana() { return *m[0]; }
    RawMember& bora() { return *m[1]; }
    RawMember& ceca() { return *m[2]; }

    // Sends `request` and returns the first message after it that starts
    // with `prefix` ("" when none comes).
    static QString ask(RawMember& who, const QString& request, const QString& prefix)
    {
        // The position is taken before sending, so an older message with the same prefix is never
        // taken for the answer; waitForKind gives a negative index when nothing matching arrives.
        const int from = int(who.all().size());
        who.send(request);
        const int at = who.waitForKind(prefix, from);
        return at < 0 ? QString() : who.all().at(at);
    }
    // The messages `who` got after position `from` that start with `prefix`.
    static QStringList since(RawMember& who, int from, const QString& prefix)
    {
        QStringList out;
        for (const QString& msg : who.all().mid(from))
            if (msg.startsWith(prefix))
                out << msg;
        return out;
    }
    // A request the server always answers: everything sent before it has
    // been handled once its answer is here.
    static void sync(RawMember& who) { ASSERT_FALSE(ask(who, Chr(1) + QStringLiteral("H"), Chr(204) + QStringLiteral("7")).isEmpty()); }

    std::unique_ptr<kv::practice::PracticeServer> server;
    std::vector<std::unique_ptr<RawMember>> m;
};

TEST_F(PracticeChatCommandsTest, NextGameStatusAnswersForKnownMembersAndPairsOnly)
{
    // One name answers "r5", and so does a pair, where the first name is padded to ten characters.
    EXPECT_EQ(ask(ana(), QStringLiteral("mBora"), QStringLiteral("r")), QStringLiteral("r5"));
    EXPECT_EQ(ask(ana(), QStringLiteral("m") + padRight(QStringLiteral("Bora"), 10) + QStringLiteral("Ceca"), QStringLiteral("r")),
              QStringLiteral("r5"));
    // Nothing may start with "r" after this point. The sync below makes sure every request was
    // handled first; without it, the check could pass only because the answers had not arrived
    // yet.
    const int from = int(ana().all().size());
    for (const QString& unknown : {QStringLiteral("mNiko"), QStringLiteral("m"), QStringLiteral("m") + padRight(QStringLiteral("Bora"), 10) + QStringLiteral("Niko"),
                                   QStringLiteral("mBoraBoraBora")})
        ana().send(unknown);
    sync(ana());
    EXPECT_TRUE(since(ana(), from, QStringLiteral("r")).isEmpty());
}

TEST_F(PracticeChatCommandsTest, AnIgnoredMemberCannotWritePrivatelyUntilRemoved)
{
    const QString service = Chr(204);
    // Additions to the ignore list answer "50", and "51" for an unknown member or for oneself; "H"
    // lists the names after "70", joined by ", "; "G" removes a name with "60". From here on, Ana
    // ignores Bora alone.
    EXPECT_EQ(ask(ana(), Chr(1) + QStringLiteral("FBora"), service), service + QStringLiteral("50"));
    EXPECT_EQ(ask(ana(), Chr(1) + QStringLiteral("FNiko"), service), service + QStringLiteral("51"));
    EXPECT_EQ(ask(ana(), Chr(1) + QStringLiteral("FAna"), service), service + QStringLiteral("51"));
    EXPECT_EQ(ask(ana(), Chr(1) + QStringLiteral("FCeca"), service), service + QStringLiteral("50"));
    EXPECT_EQ(ask(ana(), Chr(1) + QStringLiteral("H"), service), service + QStringLiteral("70Bora, Ceca"));
    EXPECT_EQ(ask(ana(), Chr(1) + QStringLiteral("GCeca"), service), service + QStringLiteral("60"));

    // One recipient, a delayed line, and two recipients of whom one ignores.
    const int anaFrom = int(ana().all().size());
    const QString to10 = padRight(QStringLiteral("Ana"), 10);
    // Bora's three lines use the '"', '*' and '#' forms, the last naming Ceca and Ana; each one is
    // answered to Bora with "A!", and waiting for that answer orders the lines before Ceca's.
    for (const QString& line : {Chr(127) + QStringLiteral("\"") + to10 + QStringLiteral("zdravo"),
                                Chr(127) + QStringLiteral("*") + to10 + QStringLiteral("kasnije"),
                                Chr(127) + QStringLiteral("#") + padRight(QStringLiteral("Ceca"), 10) + to10 + QStringLiteral("oboma")})
        EXPECT_EQ(ask(bora(), line, QStringLiteral("A!")), QStringLiteral("A!")) << qPrintable(kv::practice::Readable(line));
    const int cecaFrom = int(ceca().all().size());
    // Ceca is not ignored: her line reaches Ana as "A03Ceca->Ana: ja mogu", and she gets no "A!".
    ceca().send(Chr(127) + QStringLiteral("\"") + to10 + QStringLiteral("ja mogu"));
    ASSERT_GE(ana().waitForKind(QStringLiteral("A03Ceca->Ana: ja mogu"), anaFrom), 0);
    sync(ceca());
    EXPECT_TRUE(since(ceca(), cecaFrom, QStringLiteral("A!")).isEmpty());
    // None of Bora's three lines reached Ana, not even the '#' line that also names Ceca.
    EXPECT_TRUE(since(ana(), anaFrom, QStringLiteral("A03Bora")).isEmpty());

    // A second removal of the same name answers "61", and an empty list answers "71"; after that,
    // Bora's line gets through.
    EXPECT_EQ(ask(ana(), Chr(1) + QStringLiteral("GBora"), service), service + QStringLiteral("60"));
    EXPECT_EQ(ask(ana(), Chr(1) + QStringLiteral("GBora"), service), service + QStringLiteral("61"));
    EXPECT_EQ(ask(ana(), Chr(1) + QStringLiteral("H"), service), service + QStringLiteral("71"));
    bora().send(Chr(127) + QStringLiteral("\"") + to10 + QStringLiteral("opet"));
    EXPECT_GE(ana().waitForKind(QStringLiteral("A03Bora->Ana: opet")), 0);
}

TEST_F(PracticeChatCommandsTest, CommentsAndComplaintsAreKeptAndAnswered)
{
    const QString service = Chr(204);
    struct Case {
        QString request, answer;
    };
    // Answers depend on what came before, so the order of the cases matters: a first comment on a
    // member gives "52" and a repeat gives "53". A complaint of one or six digits gives "N" the
    // first time and "M" when repeated; letters, seven digits or no digits give "H".
    const Case cases[] = {
        {Chr(1) + QStringLiteral("QBora/dobro igra"), QStringLiteral("52")},
        {Chr(1) + QStringLiteral("QBora/ipak odlično"), QStringLiteral("53")},
        {Chr(1) + QStringLiteral("QNiko/ko je to"), QStringLiteral("51")},
        {Chr(1) + QStringLiteral("Q/bez imena"), QStringLiteral("51")},
        {QStringLiteral("a123456"), QStringLiteral("N")},
        {QStringLiteral("a123456"), QStringLiteral("M")},
        {QStringLiteral("a7"), QStringLiteral("N")},
        {QStringLiteral("a12x"), QStringLiteral("H")},
        {QStringLiteral("a1234567"), QStringLiteral("H")},
        {QStringLiteral("a"), QStringLiteral("H")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ask(ana(), c.request, service), service + c.answer) << qPrintable(kv::practice::Readable(c.request));
    // Another member's complaint about the same game is his own.
    EXPECT_EQ(ask(bora(), QStringLiteral("a123456"), service), service + QStringLiteral("N"));
}

TEST_F(PracticeChatCommandsTest, LeagueAndCupCommandsNameTheMemberAndThePeriod)
{
    // The character after the padded name is "0" for L30 and "1" for L31; "LE" answers with "dD"
    // in place of "d5".
    const QString results = ask(ana(), QStringLiteral("L30Bora"), QStringLiteral("d"));
    EXPECT_TRUE(results.startsWith(QStringLiteral("d5") + padRight(QStringLiteral("Bora"), 10) + QStringLiteral("0"))) << qPrintable(results);
    EXPECT_TRUE(ask(ana(), QStringLiteral("L31Ceca"), QStringLiteral("d")).startsWith(QStringLiteral("d5Ceca      1")));
    EXPECT_TRUE(ask(ana(), QStringLiteral("LEBora"), QStringLiteral("d")).startsWith(QStringLiteral("dDBora      ")));

    // Final tables of a named period: the season's previous and current
    // periods have records (22 characters a league, 18 the cup), others none.
    struct Case {
        const char* kindAndPeriod;
        int records, length;
    };
    // Each answer echoes the five request characters after "dS", then holds records × length
    // characters. For example, "11226" gives 7 + 6 × 22 = 139 and "31126" gives 7 + 6 × 18 = 115.
    const Case cases[] = {{"11226", 6, 22}, {"11126", 6, 22}, {"10512", 0, 0}, {"20011", 6, 22},
                          {"20012", 0, 0},  {"31126", 6, 18}, {"31225", 0, 0}};
    for (const Case& c : cases) {
        const QString kp = QString::fromLatin1(c.kindAndPeriod);
        const QString answer = ask(ana(), Chr(1) + QStringLiteral("K") + kp, QStringLiteral("dS"));
        EXPECT_EQ(answer.left(7), QStringLiteral("dS") + kp);
        EXPECT_EQ(answer.size(), 7 + c.records * c.length) << c.kindAndPeriod;
    }
}

TEST_F(PracticeChatCommandsTest, ASoundReachesTheNamedMemberWithTheSendersName)
{
    const int from = int(bora().all().size());
    // The sound is "E", then the target name padded to ten characters, then two digits; the target
    // gets the number and, at the end, the sender's name.
    ana().send(Chr(1) + QStringLiteral("E") + padRight(QStringLiteral("Bora"), 10) + QStringLiteral("05"));
    const int at = bora().waitForKind(Chr(204) + QStringLiteral("4"), from);
    ASSERT_GE(at, 0);
    EXPECT_EQ(bora().all().at(at), Chr(204) + QStringLiteral("4053Ana"));
    // Numbers outside 01..12, a missing number and an unknown member go nowhere.
    for (const char* bad : {"Bora      13", "Bora      00", "Bora      5", "Bora      0x", "Niko      05", "          05"})
        ana().send(Chr(1) + QStringLiteral("E") + QString::fromLatin1(bad));
    ana().send(Chr(1) + QStringLiteral("E") + padRight(QStringLiteral("Bora"), 10) + QStringLiteral("12"));
    // The search starts past the first sound. The bad requests were sent between the two good
    // ones, so if any of them had reached Bora, it would be found here in place of "12"; the count
    // of 2 confirms this.
    const int next = bora().waitForKind(Chr(204) + QStringLiteral("4"), at + 1);
    ASSERT_GE(next, 0);
    EXPECT_EQ(bora().all().at(next), Chr(204) + QStringLiteral("4123Ana"));
    EXPECT_EQ(bora().count(Chr(204) + QStringLiteral("4")), 2);
}

TEST_F(PracticeChatCommandsTest, MalformedRequestsAreIgnoredAndTheServerGoesOn)
{
    const int from = int(ana().all().size());
    // The list covers empty and unknown names, wrong kinds and lengths, an overlong name for L30
    // and a run of NUL characters for "m".
    const QString bad[] = {
        Chr(1) + QStringLiteral("F"), Chr(1) + QStringLiteral("G"), Chr(1) + QStringLiteral("Q"),
        Chr(1) + QStringLiteral("QBora"), Chr(1) + QStringLiteral("M4"), Chr(1) + QStringLiteral("M5Bora"),
        Chr(1) + QStringLiteral("K"), Chr(1) + QStringLiteral("K9"), Chr(1) + QStringLiteral("K91226"),
        Chr(1) + QStringLiteral("K112261"), QStringLiteral("L30") + QStringLiteral("x").repeated(300),
        Chr(1) + QStringLiteral("E"), Chr(1) + QStringLiteral("EBora"),
        QString(Chr(127)), Chr(127) + QStringLiteral("\""), Chr(127) + QStringLiteral("#Bora"),
        QStringLiteral("m") + QString(Chr(0)).repeated(40),
    };
    for (const QString& b : bad)
        ana().send(b);
    sync(ana());
    // None of them asked for an answer this server gives: only the failed
    // additions and removals of the ignore list are answered.
    EXPECT_EQ(since(ana(), from, QStringLiteral("d")), QStringList());
    EXPECT_EQ(since(ana(), from, QStringLiteral("r")), QStringList());
    // Exactly one "5"-kind answer comes back, "51", and nothing at all starts with "d" or "r".
    EXPECT_EQ(since(ana(), from, Chr(204) + QStringLiteral("5")), QStringList{Chr(204) + QStringLiteral("51")});
    // All three connections are still open, so no bad request made the server drop a member.
    EXPECT_EQ(server->connectionCount(), 3);
}

}  // namespace
