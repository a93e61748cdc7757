// The practice server keeps finished games: a member's last ten games (the
// ones he finished here first, the latest first, then the made-up club's),
// and after each finished game it tells every player his rating before and
// after, and in a game for credit his supa balance with the credits given or
// taken for each whole 100 supe. A gift of credits moves them while the
// giver has them, and is kept for the gifts reports.
#include "PracticeSupport.h"
#include "platform/Text.h"
#include "practice-server/lib/PracticeServer.h"
#include "practice-server/lib/PracticeStatistics.h"
#include "protocol/Codecs.h"

#include <gtest/gtest.h>

using namespace kv::practice;
using kv::Chr;
using kvtest::RawMember;

namespace {

const QStringList kPlayers{"Ana", "Bora", "Ceca"};

class PracticeHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = kvtest::startPracticeServer({}, {"Ana", "Bora", "Ceca", "Dule"});
        ASSERT_TRUE(server);
        for (const QString& name : kPlayers) {
            p.push_back(std::make_unique<RawMember>(server->port(), name));
            ASSERT_TRUE(p.back()->loggedIn()) << name.toStdString();
        }
    }
    // The three sit down at a game and finish it with seat 1's final report
    // of these results and the game's bule; returns the game number.
    int playGame(int r1, int r2, int r3, int bule, bool credit = false)
    {
        GameTerms terms;
        terms.credit = credit ? QStringLiteral("1") : QStringLiteral("0");
        int from[3];
        for (int i = 0; i < 3; ++i)
            from[i] = int(p[size_t(i)]->all().size());
        const int game = server->seatTable(kPlayers, bule, 0, terms);
        EXPECT_GT(game, 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(p[size_t(i)]->waitForKind("Y", from[i]), 0);
            p[size_t(i)]->send(QStringLiteral("T%1").arg(i + 1));
        }
        EXPECT_GE(p[0]->waitFor([](const QString& s) { return s == "V"; }, from[0]), 0);
        p[0]->send(QStringLiteral("B") + kv::PackDigitPairs(QStringLiteral("0000")) + kv::EncodeInt16(r1)
                   + kv::EncodeInt16(r2) + kv::EncodeInt16(r3) + kv::PackDigitPairs(QStringLiteral("0000"))
                   + kv::PackDigitPairs(QStringLiteral("000000000000") + QStringLiteral("%1").arg(bule, 4, 10, QLatin1Char('0'))));
        for (auto& m : p)
            m->send(QStringLiteral("A"));
        EXPECT_TRUE(kvtest::waitUntil([&] {
            for (const QString& name : kPlayers)
                if (server->tables().tableOf(name) != 0)
                    return false;
            return true;
        }));
        return game;
    }
    // The Chr(19) messages a player got from message `from` on, once `count` came.
    QStringList afterGame(RawMember& m, int count, int from = 0)
    {
        QStringList out;
        kvtest::waitUntil([&] {
            out.clear();
            for (int i = from; i < m.all().size(); ++i)
                if (m.all().at(i).startsWith(Chr(19)))
                    out << m.all().at(i).mid(1);
            return out.size() >= count;
        });
        return out;
    }
    QString lastTen(RawMember& m)
    {
        const int from = int(m.all().size());
        m.send(Chr(1) + QStringLiteral("a"));
        const int at = m.waitForKind(Chr(204) + QStringLiteral("X"), from);
        return at < 0 ? QStringLiteral("(none)") : m.all().at(at).mid(2);
    }

    std::unique_ptr<PracticeServer> server;
    std::vector<std::unique_ptr<RawMember>> p;
};

TEST_F(PracticeHistoryTest, TheLastTenGamesAreTheOwnLatestFirstThenTheClubs)
{
    RawMember dule(server->port(), QStringLiteral("Dule"));
    ASSERT_TRUE(dule.loggedIn());
    // A member who finished nothing here sees ten games of the made-up club,
    // each with him among the players, the same on every asking.
    const QString none = lastTen(dule);
    ASSERT_EQ(none.size(), 10 * 41);
    for (int i = 0; i < 10; ++i) {
        const QString r = none.mid(i * 41, 41);
        EXPECT_TRUE(r.left(30).contains(QStringLiteral("Dule      "))) << i;
        // The three results add up to nothing.
        int sum = 0;
        for (int k = 0; k < 3; ++k)
            sum += kv::DecodeInt16(r.mid(30 + 3 * k, 3)).toInt();
        EXPECT_EQ(sum, 0) << i;
    }
    EXPECT_EQ(lastTen(dule), none);

    playGame(12, -30, 18, 100);
    playGame(-6, 0, 6, 60);
    const QString ana = lastTen(*p[0]);
    ASSERT_EQ(ana.size(), 10 * 41);
    EXPECT_EQ(ana.left(41), QStringLiteral("Ana       Bora      Ceca      ") + kv::EncodeInt16(-6) + kv::EncodeInt16(0)
                                + kv::EncodeInt16(6) + kv::PackDigitPairs(QStringLiteral("0060")));
    EXPECT_EQ(ana.mid(41, 41), QStringLiteral("Ana       Bora      Ceca      ") + kv::EncodeInt16(12)
                                   + kv::EncodeInt16(-30) + kv::EncodeInt16(18) + kv::PackDigitPairs(QStringLiteral("0100")));
    // The other players keep the same games; Dule, who did not play, does not.
    EXPECT_EQ(lastTen(*p[2]).left(82), ana.left(82));
    EXPECT_EQ(lastTen(dule), none);
}

TEST_F(PracticeHistoryTest, EachPlayerIsToldHisRatingBeforeAndAfter)
{
    playGame(120, -300, 180, 100);
    const int results[] = {120, -300, 180};
    for (int i = 0; i < 3; ++i) {
        const QStringList told = afterGame(*p[size_t(i)], 1);
        ASSERT_EQ(told.size(), 1) << i;
        const int before = PracticeStatistics::cardRating(kPlayers[i]);
        EXPECT_EQ(told[0], QStringLiteral("4%1%2").arg(before, 5, 10, QLatin1Char('0')).arg(before + results[i] / 10, 5, 10, QLatin1Char('0')));
    }
    // The next game starts from the new rating.
    const int from = int(p[1]->all().size());
    playGame(0, 50, -50, 60);
    const QStringList next = afterGame(*p[1], 1, from);
    ASSERT_EQ(next.size(), 1);
    const int before = PracticeStatistics::cardRating(QStringLiteral("Bora")) - 30;
    EXPECT_EQ(next[0], QStringLiteral("4%1%2").arg(before, 5, 10, QLatin1Char('0')).arg(before + 5, 5, 10, QLatin1Char('0')));
}

TEST_F(PracticeHistoryTest, AGameForCreditSettlesEachWhole100SupeInCredits)
{
    // Ana wins 130 (a credit given, 30 left), Bora loses 40 (no credit), Ceca
    // loses 90.
    playGame(130, -40, -90, 100, true);
    auto pack = [](const char* digits) { return kv::PackDigitPairs(QString::fromLatin1(digits)); };
    EXPECT_EQ(afterGame(*p[0], 2).value(1), QStringLiteral("1") + pack("010011") + QStringLiteral("30"));
    EXPECT_EQ(afterGame(*p[1], 2).value(1), QStringLiteral("0-40"));
    EXPECT_EQ(afterGame(*p[2], 2).value(1), QStringLiteral("0-90"));
    // Next, Ceca loses 1050 more: ten credits and one more are taken, she owes one.
    const int from = int(p[2]->all().size());
    playGame(525, 525, -1050, 100, true);
    EXPECT_EQ(afterGame(*p[2], 2, from).value(1), QStringLiteral("3") + pack("110001") + QStringLiteral("-40"));
    EXPECT_EQ(server->history().credits(QStringLiteral("Ceca")), -1);
    // Bora's 525 over his -40 give four credits, 85 supe left.
    EXPECT_EQ(server->history().credits(QStringLiteral("Bora")), 14);
    EXPECT_EQ(server->history().supe(QStringLiteral("Bora")), 85);
}

TEST_F(PracticeHistoryTest, AGiftMovesTheCreditsTheGiverHasAndMalformedGiftsAreDropped)
{
    RawMember& ana = *p[0];
    const auto gift = [](const char* to, const char* amount) {
        return Chr(1) + QStringLiteral("B") + kv::padRight(QString::fromLatin1(to), 10) + QString::fromLatin1(amount);
    };
    const auto answers = [&](int from) {
        QStringList out;
        for (int i = from; i < ana.all().size(); ++i)
            if (ana.all().at(i).startsWith(Chr(204)))
                out << ana.all().at(i).mid(1);
        return out;
    };
    const int from = int(ana.all().size());
    // Gifts that name no amount, nobody or herself, or carry more: no answer.
    for (const QString& bad : {Chr(1) + QStringLiteral("B"), Chr(1) + QStringLiteral("BBora"), gift("Bora", "5"),
                               gift("Bora", "0x"), gift("Bora", "00"), gift("Bora", "-1"), gift("Nema", "05"),
                               gift("Ana", "05"), gift("Bora", "051"), gift("", "05")})
        ana.send(bad);
    // Four of her ten: done; seven of the six left: refused; six: done.
    ana.send(gift("Bora", "04"));
    ASSERT_TRUE(kvtest::waitUntil([&] { return answers(from).size() == 1; }));
    ana.send(gift("Bora", "07"));
    ana.send(gift("Bora", "06"));
    ASSERT_TRUE(kvtest::waitUntil([&] { return answers(from).size() == 3; }));
    EXPECT_EQ(answers(from), QStringList({"1", "0", "1"}));
    EXPECT_EQ(server->history().credits(QStringLiteral("Ana")), 0);
    EXPECT_EQ(server->history().credits(QStringLiteral("Bora")), 2 * PracticeHistory::kStartCredits);
    EXPECT_EQ(server->history().credits(QStringLiteral("Ceca")), PracticeHistory::kStartCredits);
    // The gifts made are kept for the gifts reports; the refused one is not.
    EXPECT_EQ(server->history().giftsMade("Ana"), QStringLiteral("Bora      04Bora      06"));
    EXPECT_EQ(server->history().giftsReceived("Bora"), QStringLiteral("Ana       04Ana       06"));
    EXPECT_TRUE(server->history().giftsReceived("Ana").isEmpty());
    EXPECT_TRUE(server->history().giftsMade("Bora").isEmpty());
}

TEST_F(PracticeHistoryTest, AnInterimReportEndsNoGame)
{
    const int game = server->seatTable(kPlayers, 100, 0);
    ASSERT_GT(game, 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_GE(p[size_t(i)]->waitForKind("Y"), 0);
        p[size_t(i)]->send(QStringLiteral("T%1").arg(i + 1));
    }
    ASSERT_GE(p[0]->waitFor([](const QString& s) { return s == "V"; }), 0);
    // The 13-character score report of a new hand, and a final report from seat 2.
    p[0]->send(QStringLiteral("B") + kv::PackDigitPairs(QStringLiteral("0100")) + kv::EncodeInt16(12)
               + kv::EncodeInt16(-30) + kv::EncodeInt16(18) + kv::PackDigitPairs(QStringLiteral("0008")));
    p[1]->send(QStringLiteral("B") + QString(2, Chr(0)) + kv::EncodeInt16(1) + kv::EncodeInt16(2) + kv::EncodeInt16(-3)
               + QString(10, Chr(0)));
    const QString before = lastTen(*p[0]);
    kvtest::spinEventsFor(100);
    for (auto& m : p)
        EXPECT_EQ(m->count(QString(Chr(19))), 0);
    EXPECT_FALSE(before.left(30).startsWith(QStringLiteral("Ana       Bora      Ceca")));
}

}  // namespace
