// The practice server's game numbers never repeat for one members file: a
// member's saved game is a file named by its game's number, so a number
// given out again would write a new game over an old one.
#include "PracticeSupport.h"
#include "practice-server/lib/PracticeServer.h"
#include "protocol/Codecs.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace kv::practice;
using kvtest::RawMember;

namespace {

// A practice server as the run command starts it: partners for every member
// who logs in, its members in `membersFile`, games after `after` (when set).
std::unique_ptr<PracticeServer> runCommandServer(const QString& membersFile, QStringList* problems,
                                                 std::optional<int> after = std::nullopt)
{
    PracticeOptions o;
    o.partners = true;
    auto server = kvtest::startPracticeServer(o, {"Ana"});
    if (!server)
        return nullptr;
    if (after)
        server->tables().gameNumbers().startAfter(*after);
    EXPECT_TRUE(server->keepMembersIn(membersFile, problems));
    return server;
}

// The game number the member's "Y" names, or "" before it came.
QString gameNumberOfY(RawMember& member)
{
    const int y = member.waitForKind("Y");
    if (y < 0)
        return QString();
    return kv::UnpackDigitPairs(member.all().at(y).mid(2, 7)).mid(3, 6);
}

std::string contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(none)");
}

TEST(PracticeGameNumbersTest, ThreeStartsWithOneMembersFileSeatTheMemberInGamesOfThreeNumbers)
{
    kvtest::ScratchDir dir;
    const QString members = dir.file(QStringLiteral("members.txt"));
    QStringList numbers;
    for (int start = 1; start <= 3; ++start) {
        QStringList problems;
        auto server = runCommandServer(members, &problems);
        ASSERT_TRUE(server);
        EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
        RawMember ana(server->port(), QStringLiteral("Ana"));
        ASSERT_TRUE(ana.loggedIn());
        const QString number = gameNumberOfY(ana);
        ASSERT_EQ(number.size(), 6) << "start " << start;
        EXPECT_EQ(number.toInt(), server->tables().tableOf(QStringLiteral("Ana")));
        EXPECT_FALSE(numbers.contains(number)) << number.toStdString() << " again at start " << start;
        numbers << number;
    }
    EXPECT_EQ(numbers.join(' ').toStdString(), "100001 100002 100003");
    EXPECT_EQ(contents(PracticeGameNumbers::fileBeside(members)), "100003\n");
    // Written whole through a temporary file, which is gone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).join(' ').toStdString(), "members.txt.last-game");
}

// The number file as the start finds it, the number it is told to go on
// after: the first game's number, what is said, and the file afterwards.
TEST(PracticeGameNumbersTest, TheFirstNumberGoesOnAfterTheKeptOneAndTheToldOneWhateverTheFileHolds)
{
    struct Case {
        const char* what;
        std::optional<QByteArray> file;  // none: no number file yet
        std::optional<int> after;
        int first;
        bool problem;
    };
    const Case cases[] = {
        {"no file yet", std::nullopt, std::nullopt, 100001, false},
        {"the last number kept", QByteArray("100007\n"), std::nullopt, 100008, false},
        {"a number among blanks and line ends", QByteArray(" 100007 \r\n\n"), std::nullopt, 100008, false},
        {"told to go on after a saved game", std::nullopt, 100004, 100005, false},
        {"the higher of kept and told", QByteArray("100007\n"), 100004, 100008, false},
        {"the higher of told and kept", QByteArray("100007\n"), 123456, 123457, false},
        {"a low number starts at the first", QByteArray("42\n"), std::nullopt, 100001, false},
        {"the last six-digit number", QByteArray("999999\n"), std::nullopt, 100001, false},
        {"an empty file", QByteArray(""), std::nullopt, 100001, true},
        {"letters", QByteArray("sto\n"), 100004, 100005, true},
        {"seven digits", QByteArray("1000000\n"), std::nullopt, 100001, true},
        {"a sign", QByteArray("-100007\n"), std::nullopt, 100001, true},
        {"two numbers", QByteArray("100007 100008\n"), std::nullopt, 100001, true},
        {"binary", QByteArray("\x00\xff" "100007", 8), std::nullopt, 100001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvtest::ScratchDir dir;
        const QString members = dir.file(QStringLiteral("members.txt"));
        const QString kept = PracticeGameNumbers::fileBeside(members);
        if (c.file)
            ASSERT_TRUE(kvtest::writeFileBytes(kept, *c.file));
        QStringList problems;
        auto server = runCommandServer(members, &problems, c.after);
        ASSERT_TRUE(server);
        EXPECT_EQ(problems.size(), c.problem ? 1 : 0) << problems.join('\n').toStdString();
        if (c.problem) {
            EXPECT_EQ(problems.value(0).toStdString(),
                      QStringLiteral("%1 holds no game number; the next game is numbered %2").arg(kept).arg(c.first).toStdString());
        }
        RawMember ana(server->port(), QStringLiteral("Ana"));
        ASSERT_TRUE(ana.loggedIn());
        EXPECT_EQ(gameNumberOfY(ana).toInt(), c.first);
        EXPECT_EQ(contents(kept), std::to_string(c.first) + '\n');
    }
}

// A number file that cannot be read or written (a folder in its place) is
// said at the start and logged at each game; the games are seated and
// numbered all the same.
TEST(PracticeGameNumbersTest, ANumberFileThatCannotBeWrittenStopsNoGame)
{
    kvtest::ScratchDir dir;
    const QString members = dir.file(QStringLiteral("members.txt"));
    ASSERT_TRUE(QDir().mkpath(PracticeGameNumbers::fileBeside(members)));
    QStringList problems;
    auto server = runCommandServer(members, &problems);
    ASSERT_TRUE(server);
    EXPECT_EQ(problems.size(), 1);
    QStringList log;
    server->setLog([&](const QString& line) { log << line; });
    RawMember ana(server->port(), QStringLiteral("Ana"));
    ASSERT_TRUE(ana.loggedIn());
    EXPECT_EQ(gameNumberOfY(ana).toStdString(), "100001");
    EXPECT_TRUE(log.contains(QStringLiteral("table: cannot write the game number file %1")
                                 .arg(PracticeGameNumbers::fileBeside(members))))
        << log.join('\n').toStdString();
}

}  // namespace
