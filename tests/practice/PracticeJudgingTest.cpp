// The practice server's judging: complaints are checked, announced to the
// table and kept; judges take them one at a time, store a verdict or hand
// it back; the outcome reaches the three players; judged hands can be
// looked up. Driven directly through the class with its hooks.
#include "platform/Text.h"
#include "practice-server/lib/PracticeJudging.h"
#include "protocol/Codecs.h"

#include <QMap>
#include <gtest/gtest.h>

using kv::Chr;
using kv::practice::PracticeJudging;

namespace {

struct JudgingRig {
    QMap<QString, QStringList> inbox;
    PracticeJudging judging{PracticeJudging::Hooks{
        [this](const QString& name, const QString& m) {
            inbox[name] << m;
            return true;
        },
        [](const QString& name) {
            return name == QLatin1String("Glavni") ? QStringLiteral("5")
                   : name == QLatin1String("Sudija") ? QStringLiteral("2")
                                                     : QStringLiteral("0");
        },
        [](const QString& name) { return QStringList{"Ana", "Bora", "Ceca", "Dule"}.contains(name) ? 125 : 0; },
        [](int game) { return game == 125 ? QStringList{"Ana", "Bora", "Ceca"} : QStringList{}; },
        {},
        [] { return QStringLiteral("14.12.2026 12:00:00"); }}};

    // The complaint text of hand `hand` of game 125.
    static QString handText(int hand)
    {
        return kv::PackDigitPairs(QStringLiteral("000125") + QString::number(hand).rightJustified(4, '0'))
               + QString(124, QLatin1Char('k'));
    }
    QStringList take(const QString& name) { return inbox.take(name); }
};

}  // namespace

TEST(PracticeJudging, AComplaintIsAnnouncedJudgedAndItsOutcomeReachesThePlayers)
{
    JudgingRig r;
    ASSERT_TRUE(r.judging.handle("Bora", "b211" + JudgingRig::handText(12)));
    const QString notice = "B" + kv::PackDigitPairs("0012") + "211";
    for (const char* p : {"Ana", "Bora", "Ceca"})
        EXPECT_EQ(r.take(p), QStringList{notice}) << p;
    // The same hand again: only the complainant hears it was complained about.
    r.judging.handle("Ana", "b120" + JudgingRig::handText(12));
    EXPECT_EQ(r.take("Ana"), QStringList{"B"});
    EXPECT_TRUE(r.inbox.isEmpty());

    r.judging.handle("Sudija", ".2");
    EXPECT_EQ(r.take("Sudija"), QStringList{QString(Chr(204)) + "P1"});
    r.judging.handle("Sudija", ",2");
    const QStringList j = r.take("Sudija");
    ASSERT_EQ(j.size(), 1);
    EXPECT_EQ(j[0].size(), 134);
    EXPECT_EQ(j[0].left(10), "j000001211");
    // Nothing else waits; a non-judge gets nothing at all.
    r.judging.handle("Glavni", ",5");
    EXPECT_EQ(r.take("Glavni"), QStringList{"j"});
    r.judging.handle("Ana", ",0");
    EXPECT_TRUE(r.inbox.isEmpty());

    // Handed back, then taken again and judged.
    r.judging.handle("Sudija", "X0000012");
    r.judging.handle("Sudija", ",2");
    r.take("Sudija");
    r.judging.handle("Sudija", QString("X000001" "0" "A") + kv::EncodeInt16(-3) + "B" + kv::EncodeInt16(3) + "X"
                                   + kv::EncodeInt16(0) + "Kazna za IgracA");
    const QStringList outcome = r.take("Ceca");
    ASSERT_EQ(outcome.size(), 4);
    EXPECT_EQ(outcome[0].left(3), QString("A,") + Chr(20));
    EXPECT_EQ(outcome[0].mid(3 + 19, 6), "000125");
    EXPECT_EQ(outcome[1], QString("A,") + Chr(22) + "012211Kazna za IgracA");
    EXPECT_EQ(outcome[2], QString("A,") + Chr(23) + "1003");
    EXPECT_EQ(outcome[3], QString("A,") + Chr(24) + "2003");
    EXPECT_EQ(r.take("Ana"), outcome);
    r.judging.handle("Sudija", QString(Chr(2)));
    EXPECT_EQ(r.take("Sudija"), QStringList{QString(Chr(7)) + "0000100000"});
}

TEST(PracticeJudging, MalformedOrForeignRequestsChangeNothing)
{
    JudgingRig r;
    const QString hand = JudgingRig::handText(3);
    for (const QString& bad : {"b2" + hand, "b221" + hand, "b214" + hand, "b411" + hand, "b211" + hand.left(100),
                               "b211" + kv::PackDigitPairs("0009990003") + hand.mid(5), QString("b")})
        r.judging.handle("Bora", bad);
    r.judging.handle("Dule", "b211" + hand);  // not a player of that seat
    EXPECT_TRUE(r.inbox.isEmpty());
    EXPECT_TRUE(r.judging.complaints().isEmpty());

    r.judging.handle("Bora", "b211" + hand);
    r.take("Ana"), r.take("Bora"), r.take("Ceca");
    r.judging.handle("Sudija", ",2");
    r.take("Sudija");
    // Another judge's verdict, a short verdict and an unknown form are ignored.
    r.judging.handle("Glavni", "X0000011ne");
    r.judging.handle("Sudija", "X0000010A");
    r.judging.handle("Sudija", "X0000019");
    r.judging.handle("Sudija", "X");
    EXPECT_TRUE(r.inbox.isEmpty());
    EXPECT_FALSE(r.judging.complaints()[0].judged);
    // The judge's connection ends: the complaint waits again.
    r.judging.memberLeft("Sudija");
    r.judging.handle("Glavni", ",5");
    EXPECT_EQ(r.take("Glavni").value(0).left(7), "j000001");
}

TEST(PracticeJudging, TheChiefJudgeLooksUpJudgedHands)
{
    JudgingRig r;
    r.judging.handle("Ceca", "b320" + JudgingRig::handText(7));
    r.inbox.clear();
    r.judging.handle("Glavni", QString(Chr(220)) + "0125");
    EXPECT_EQ(r.take("Glavni"), QStringList{QString(Chr(220)) + "0"}) << "nothing judged yet";
    r.judging.handle("Glavni", ",5");
    r.judging.handle("Glavni", "X0000011Bez osnova");
    r.inbox.clear();
    r.judging.handle("Sudija", QString(Chr(220)) + "0125");
    EXPECT_TRUE(r.inbox.isEmpty()) << "below the chief level";
    r.judging.handle("Glavni", QString(Chr(220)) + "0125");
    EXPECT_EQ(r.take("Glavni"), QStringList{QString(Chr(220)) + "07" + QChar(10)});
    r.judging.handle("Glavni", QString(Chr(220)) + "1007125");
    const QString hand = r.take("Glavni").value(0);
    EXPECT_EQ(hand.left(11), QString(Chr(220)) + "1000001320");
    EXPECT_EQ(hand.mid(11, 10), kv::padRight("Ana", 10));
    EXPECT_EQ(hand.mid(41, 10), kv::padRight("Glavni", 10));
    EXPECT_EQ(hand.mid(51, 1), "1");
    EXPECT_EQ(hand.mid(64, 10), "Bez osnova");
    EXPECT_EQ(hand.mid(74, 1), kv::ListSeparator());
    EXPECT_EQ(hand.mid(75), QString(124, QLatin1Char('k')));
}
