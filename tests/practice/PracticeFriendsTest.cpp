// The practice club's groups of friends: a proposal reaches the member
// proposed to only when the two may become friends, and is otherwise
// refused with the reason (friends already, two groups, a full group); an
// acceptance makes or grows a group, a refusal is told back, a removal takes
// a friend out without an answer. The friends table ("D") lists the group.
#include "PracticeSupport.h"
#include "platform/Text.h"
#include "practice-server/lib/PracticeServer.h"
#include "protocol/Codecs.h"

#include <gtest/gtest.h>

using namespace kv::practice;
using kv::Chr;
using kvtest::RawMember;

namespace {

const QStringList kNames{"Ana", "Bora", "Ceca", "Dule", "Eva", "Fica", "Gaga", "Hana", "Iva"};

class PracticeFriendsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = kvtest::startPracticeServer({}, kNames);
        ASSERT_TRUE(server);
        for (const QString& name : kNames) {
            m[name] = std::make_unique<RawMember>(server->port(), name);
            ASSERT_TRUE(m[name]->loggedIn()) << name.toStdString();
        }
    }
    // `from` proposes to `to`; the friendship answers each got afterwards
    // (Chr(204) "D" messages, without the Chr(204)).
    struct Answers {
        QStringList proposer, proposed;
    };
    Answers propose(const QString& from, const QString& to)
    {
        const int a = int(m[from]->all().size()), b = int(m[to]->all().size());
        m[from]->send(Chr(1) + QStringLiteral("M1") + to);
        sync();
        return {answers(*m[from], a), answers(*m[to], b)};
    }
    void answer(const QString& who, bool yes, const QString& proposer)
    {
        m[who]->send(Chr(1) + (yes ? QStringLiteral("M2") : QStringLiteral("M3")) + proposer);
        sync();
    }
    void befriend(const QString& a, const QString& b)
    {
        ASSERT_EQ(propose(a, b).proposed, QStringList{QStringLiteral("D1") + a});
        answer(b, true, a);
    }
    // Waits until the server has handled what every member sent.
    void sync()
    {
        for (auto& [name, member] : m) {
            const int from = int(member->all().size());
            member->send(Chr(1) + QStringLiteral("H"));
            ASSERT_GE(member->waitForKind(Chr(204) + QStringLiteral("7"), from), 0);
        }
    }
    static QStringList answers(RawMember& r, int from)
    {
        QStringList out;
        for (int i = from; i < r.all().size(); ++i)
            if (r.all().at(i).startsWith(Chr(204) + QStringLiteral("D")))
                out << r.all().at(i).mid(1);
        return out;
    }

    std::unique_ptr<PracticeServer> server;
    std::map<QString, std::unique_ptr<RawMember>> m;
};

TEST_F(PracticeFriendsTest, AnAcceptedProposalMakesFriendsAndASecondIsRefused)
{
    befriend(QStringLiteral("Ana"), QStringLiteral("Bora"));
    EXPECT_EQ(server->friends().groupOf(QStringLiteral("Bora")), QStringList({"Ana", "Bora"}));
    // Friends already, whichever of the two asks.
    for (const auto& [from, to] : {std::pair{"Ana", "Bora"}, std::pair{"Bora", "Ana"}}) {
        const Answers a = propose(QString::fromLatin1(from), QString::fromLatin1(to));
        EXPECT_EQ(a.proposer, QStringList{QStringLiteral("D3")}) << from;
        EXPECT_TRUE(a.proposed.isEmpty()) << from;
    }
    // A refusal is told back and makes no friends.
    EXPECT_EQ(propose(QStringLiteral("Ceca"), QStringLiteral("Ana")).proposed, QStringList{QStringLiteral("D1Ceca")});
    const int before = int(m["Ceca"]->all().size());
    answer(QStringLiteral("Ana"), false, QStringLiteral("Ceca"));
    EXPECT_EQ(answers(*m["Ceca"], before), QStringList{QStringLiteral("D2Ana")});
    EXPECT_TRUE(server->friends().groupOf(QStringLiteral("Ceca")).isEmpty());
    // An answer to a proposal nobody made changes nothing.
    answer(QStringLiteral("Dule"), true, QStringLiteral("Eva"));
    EXPECT_TRUE(server->friends().groupOf(QStringLiteral("Dule")).isEmpty());
}

TEST_F(PracticeFriendsTest, GroupsGrowToSixAndNoFurther)
{
    befriend(QStringLiteral("Ana"), QStringLiteral("Bora"));
    befriend(QStringLiteral("Ceca"), QStringLiteral("Dule"));
    // Each has a group of his own.
    EXPECT_EQ(propose(QStringLiteral("Ana"), QStringLiteral("Ceca")).proposer, QStringList{QStringLiteral("D4")});
    // A member without a group joins the proposer's, or the one he proposes to.
    befriend(QStringLiteral("Ana"), QStringLiteral("Eva"));
    befriend(QStringLiteral("Fica"), QStringLiteral("Bora"));
    befriend(QStringLiteral("Ana"), QStringLiteral("Gaga"));
    befriend(QStringLiteral("Hana"), QStringLiteral("Eva"));
    EXPECT_EQ(server->friends().groupOf(QStringLiteral("Hana")),
              QStringList({"Ana", "Bora", "Eva", "Fica", "Gaga", "Hana"}));
    // Six is the most: Iva can neither be proposed to nor propose.
    const Answers full = propose(QStringLiteral("Ana"), QStringLiteral("Iva"));
    EXPECT_EQ(full.proposer, QStringList{QStringLiteral("D5")});
    EXPECT_TRUE(full.proposed.isEmpty());
    EXPECT_EQ(propose(QStringLiteral("Iva"), QStringLiteral("Gaga")).proposer, QStringList{QStringLiteral("D6")});
    // Once a friend is removed there is room again; he himself is told nothing.
    const int before = int(m["Fica"]->all().size());
    m["Ana"]->send(Chr(1) + QStringLiteral("M4Fica"));
    sync();
    EXPECT_TRUE(server->friends().groupOf(QStringLiteral("Fica")).isEmpty());
    EXPECT_TRUE(answers(*m["Fica"], before).isEmpty());
    befriend(QStringLiteral("Iva"), QStringLiteral("Gaga"));
    EXPECT_EQ(server->friends().groupOf(QStringLiteral("Iva")).size(), 6);
}

TEST_F(PracticeFriendsTest, TheFriendsTableListsTheGroupAndMadeUpRowsOnlyForTheMadeUpMembers)
{
    const auto table = [&](const QString& who, const QString& month) {
        RawMember& r = *m[who];
        const int from = int(r.all().size());
        r.send(QStringLiteral("C") + month);
        const int at = r.waitForKind(QStringLiteral("D"), from);
        return at < 0 ? QStringLiteral("(none)") : r.all().at(at).mid(1);
    };
    const auto row = [](const char* name) {
        return QStringLiteral("000") + kv::padRight(QString::fromLatin1(name), 10) + kv::PackDigitPairs(QStringLiteral("000000"));
    };
    // Before any friendship: Dule, of no made-up club, has an empty table;
    // Ana, one of the made-up members, its made-up rows.
    EXPECT_EQ(table(QStringLiteral("Dule"), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(table(QStringLiteral("Dule"), QStringLiteral("1")), QStringLiteral("1"));
    const QString madeUp = table(QStringLiteral("Ana"), QStringLiteral("0"));
    EXPECT_EQ(madeUp.size(), 1 + 3 * 16);

    befriend(QStringLiteral("Dule"), QStringLiteral("Eva"));
    befriend(QStringLiteral("Dule"), QStringLiteral("Ana"));
    // Each lists the others of the group, new friends with no games and no
    // supe; the month before knew none of them.
    EXPECT_EQ(table(QStringLiteral("Dule"), QStringLiteral("0")), QStringLiteral("0") + row("Eva") + row("Ana"));
    EXPECT_EQ(table(QStringLiteral("Ana"), QStringLiteral("0")), QStringLiteral("0") + row("Dule") + row("Eva"));
    EXPECT_EQ(table(QStringLiteral("Eva"), QStringLiteral("1")), QStringLiteral("1"));
    // A friend removed is no longer listed.
    m["Dule"]->send(Chr(1) + QStringLiteral("M4Eva"));
    sync();
    EXPECT_EQ(table(QStringLiteral("Dule"), QStringLiteral("0")), QStringLiteral("0") + row("Ana"));
}

TEST_F(PracticeFriendsTest, RequestsThatNameNobodyAreDropped)
{
    const QString bad[] = {Chr(1) + QStringLiteral("M1"), Chr(1) + QStringLiteral("M1Ana"),
                           Chr(1) + QStringLiteral("M1Nepoznati"), Chr(1) + QStringLiteral("M1") + QString(40, 'x'),
                           Chr(1) + QStringLiteral("M2"), Chr(1) + QStringLiteral("M4Bora"),
                           Chr(1) + QStringLiteral("M5Bora"), Chr(1) + QStringLiteral("M9Bora")};
    const int before = int(m["Ana"]->all().size());
    for (const QString& b : bad)
        m["Ana"]->send(b);
    sync();
    EXPECT_TRUE(answers(*m["Ana"], before).isEmpty());
    EXPECT_TRUE(answers(*m["Bora"], 0).isEmpty());
    EXPECT_EQ(server->connectionCount(), int(kNames.size()));
}

}  // namespace
