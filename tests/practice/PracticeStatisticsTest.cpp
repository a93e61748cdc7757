// The practice server's statistics answers: their layouts, and one data set
// behind the charts, the top-15 lists and the club's statistics.
#include "platform/Text.h"
#include "practice-server/lib/PracticeStatistics.h"
#include "protocol/Codecs.h"

#include <gtest/gtest.h>

using kv::Chr;
using kv::practice::PracticeStatistics;

namespace {

struct Rig {
    QStringList answers;
    // The sender callback only collects each outgoing message in order and reports success, so
    // every answer can be read back from `answers`.
    PracticeStatistics stats{[this](const QString&, const QString& m) {
        answers << m;
        return true;
    }};
    // Fixing today at 2016-12-14 makes every date-based figure below repeatable; the week chart
    // therefore ends on 1214.
    Rig() { stats.today = [] { return QDate(2016, 12, 14); }; }
    // Clears earlier answers first, so the value returned is this request's first message, or an
    // empty string if nothing was sent.
    QString ask(const QString& request)
    {
        answers.clear();
        EXPECT_TRUE(stats.handle(QStringLiteral("Ana"), request)) << qPrintable(request);
        return answers.value(0);
    }
};

}  // namespace

TEST(PracticeStatistics, ChartsCarryTheDailyFigures)
{
    Rig rig;
    // The first two characters are dropped before the lines are split; the week answer must have
    // exactly three lines.
    const QStringList week = rig.ask(QStringLiteral("s0")).mid(2).split(Chr(10));
    ASSERT_EQ(week.size(), 3);
    // Seven MMDD dates, from 1208 through today's 1214, written back to back.
    EXPECT_EQ(week.at(1), QStringLiteral("1208120912101211121212131214"));
    // The last four characters of the third line are today's game count, as given by gamesOn.
    EXPECT_EQ(week.at(2).right(4).toInt(), PracticeStatistics::gamesOn(QDate(2016, 12, 14)));

    const QString month = rig.ask(QStringLiteral(":1"));
    EXPECT_TRUE(month.startsWith(QStringLiteral(":1")));
    // The month answer keeps the request ":1" at its start, and its third line has a fixed width
    // of 120 characters.
    EXPECT_EQ(month.mid(2).split(Chr(10)).at(2).size(), 120);

    // A year: the months' sums, the year as asked; no year asks for this one.
    const QStringList year = rig.ask(QStringLiteral("s215")).mid(2).split(Chr(10));
    EXPECT_EQ(year.at(1), QStringLiteral("15"));
    int january = 0;
    for (int day = 1; day <= 31; ++day)
        january += PracticeStatistics::gamesOn(QDate(2015, 1, day));
    // The first field, six characters wide, is January 2015's total: the sum of gamesOn over its
    // 31 days.
    EXPECT_EQ(year.at(2).left(6).trimmed().toInt(), january);
    // "s2" names no year, so the current one, 16, is used.
    EXPECT_EQ(rig.ask(QStringLiteral("s2")).mid(2).split(Chr(10)).at(1), QStringLiteral("16"));
    // Before the club opened there is nothing to count.
    EXPECT_EQ(rig.ask(QStringLiteral(":214")).mid(2).split(Chr(10)).at(2).left(18), QStringLiteral("     0").repeated(3));
}

TEST(PracticeStatistics, TopListsAreFifteenRecordsBestFirst)
{
    Rig rig;
    const QString days = rig.ask(QStringLiteral("s4")).mid(2);
    // 150 characters is 15 records of 10 each: a six-digit yyMMdd date followed by a four-digit
    // count.
    ASSERT_EQ(days.size(), 150);
    int previous = 99999;
    for (int i = 0; i < 15; ++i) {
        const QString r = days.mid(10 * i, 10);
        // The date has no century, so "20" is put in front of it before parsing.
        const QDate d = QDate::fromString(QStringLiteral("20") + r.left(6), QStringLiteral("yyyyMMdd"));
        EXPECT_EQ(r.right(4).toInt(), PracticeStatistics::gamesOn(d));
        // `previous` starts at 99999, above any four-digit count, so the first record always
        // passes; after that each count may not exceed the one before.
        EXPECT_LE(r.right(4).toInt(), previous);
        previous = r.right(4).toInt();
    }
    // The ":4" and "s5" requests must give the same records.
    EXPECT_EQ(rig.ask(QStringLiteral(":4")).mid(2), rig.ask(QStringLiteral("s5")).mid(2));
    // Two leading characters, then 15 records of 14 characters each.
    EXPECT_EQ(rig.ask(QStringLiteral("sA")).size(), 2 + 15 * 14);
}

TEST(PracticeStatistics, ReportsHaveTheirLayouts)
{
    Rig rig;
    const QString club = rig.ask(QStringLiteral("J"));
    ASSERT_TRUE(club.startsWith(QStringLiteral("AP")));
    // The 39 characters after "AP" unpack into plain digits, and the first six of them count the
    // days from 2014-04-05 to today.
    const QString D = kv::UnpackDigitPairs(club.mid(2, 39));
    EXPECT_EQ(D.left(6).toInt(), QDate(2014, 4, 5).daysTo(QDate(2016, 12, 14)));
    EXPECT_TRUE(club.mid(41).contains(Chr(10)));
    EXPECT_EQ(rig.ask(QStringLiteral("G1Boris")).size(), 2 + 59);
    EXPECT_TRUE(rig.ask(QStringLiteral("HBoris")).startsWith(QStringLiteral("ANBoris     ")));
    EXPECT_EQ(rig.ask(QStringLiteral("IAna       Boris     ")).size(), 2 + 23);
    EXPECT_EQ(rig.ask(QStringLiteral("g")).size(), 1 + 3 * 14);
    EXPECT_EQ(rig.ask(QStringLiteral("l")).count(Chr(10)), 3);
    EXPECT_TRUE(rig.ask(Chr(1) + QStringLiteral("A")).startsWith(Chr(204) + QStringLiteral("2")));
    EXPECT_EQ((rig.ask(QStringLiteral("C0")).size() - 2) % 16, 0);
    EXPECT_EQ((rig.ask(QStringLiteral("C2")).size() - 1) % 50, 0);
}

// The gifts and interrupted games reports carry what happened in this run;
// only the made-up club's members get made-up rows besides.
TEST(PracticeStatistics, GiftsAndInterruptedGamesAreThisRunsAndMadeUpOnlyForTheMadeUpClub)
{
    Rig rig;
    const QString sep = kv::ListSeparator();
    const QString gift = kv::padRight(QStringLiteral("Vuk"), 10) + QStringLiteral("05");
    const QString broken = QString(53, QLatin1Char('x'));
    // Only Mira and Ana have gifts in this run; each of them has one real row and an empty one.
    rig.stats.giftsOf = [&](const QString& m) {
        return m == QLatin1String("Mira") || m == QLatin1String("Ana") ? QStringList{gift, QString()} : QStringList();
    };
    // Likewise only Mira and Ana have a 53-character interrupted-game row.
    rig.stats.brokenOffOf = [&](const QString& m) {
        return m == QLatin1String("Mira") || m == QLatin1String("Ana") ? broken : QString();
    };
    // Works like Rig::ask, but lets each request come from a chosen member.
    const auto ask = [&](const QString& who, const QString& request) {
        rig.answers.clear();
        EXPECT_TRUE(rig.stats.handle(who, request));
        return rig.answers.value(0);
    };
    // A member of his own: this run's alone, or nothing.
    EXPECT_EQ(ask("Mira", Chr(1) + QStringLiteral("A")), Chr(204) + QStringLiteral("2") + gift + Chr(10));
    EXPECT_EQ(ask("Vuk", Chr(1) + QStringLiteral("A")), Chr(204) + QStringLiteral("2") + Chr(10));
    EXPECT_EQ(ask("Mira", QStringLiteral("HMira")), QStringLiteral("AN") + kv::padRight(QStringLiteral("Mira"), 10) + broken + sep);
    EXPECT_EQ(ask("Mira", QStringLiteral("HVuk")), QStringLiteral("AN") + kv::padRight(QStringLiteral("Vuk"), 10) + sep);
    // A made-up member: this run's first, then the made-up rows.
    const QStringList anas = ask("Ana", Chr(1) + QStringLiteral("A")).mid(2).split(Chr(10));
    ASSERT_EQ(anas.size(), 2);
    EXPECT_TRUE(anas[0].startsWith(gift));
    EXPECT_GT(anas[0].size(), gift.size());
    EXPECT_FALSE(anas[1].isEmpty());
    const QString interrupted = ask("Vuk", QStringLiteral("HAna"));
    EXPECT_TRUE(interrupted.startsWith(QStringLiteral("AN") + kv::padRight(QStringLiteral("Ana"), 10) + broken));
    // The part before the first separator is longer than the prefix, the name and this run's row
    // together, so made-up rows come after it.
    EXPECT_GT(interrupted.section(sep, 0, 0).size(), 2 + 10 + 53);
}

TEST(PracticeStatistics, OtherMessagesAreNotTaken)
{
    Rig rig;
    // Each of these is either empty, malformed or of an unknown kind, and handle must refuse it.
    for (const QString& m : {QString(), QStringLiteral("I1"), QStringLiteral("J1"), QStringLiteral("G"), QStringLiteral("C9"),
                             QStringLiteral("K"), QStringLiteral("w0abc")})
        EXPECT_FALSE(rig.stats.handle(QStringLiteral("Ana"), m)) << qPrintable(m);
    // A refused message sends no answer.
    EXPECT_TRUE(rig.answers.isEmpty());
}
