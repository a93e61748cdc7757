// The game and bula statistics: charts, the year box, the top-15 lists, the
// members who logged out last, and the statistics menu's requests.
#include "ReportRig.h"
#include "platform/Text.h"
#include "reports/StatisticsMenu.h"
#include "support/RecordingSink.h"

#include <gtest/gtest.h>

using kv::Chr;
using kvtest::ReportRig;

namespace {

// LF is the line feed that splits a chart answer into its sub-kind, dates and values.
const QString LF = QString(Chr(10));

// A chart answer: sub-kind, then part 0 (unused), dates or year, values.
QString chart(const QString& sub, const QString& dates, const QString& values)
{
    return sub + LF + dates + LF + values;
}

// Repeats the group n times; "0000" seven times gives 28 characters, seven four-character values
// of zero.
QString repeat4(const QString& group, int n) { return group.repeated(n); }

}  // namespace

// In every case the top is the next multiple of the step above the largest value. For example, 101
// with step 100 gives 200, 100 with step 10 gives 110, and 0 gives 10.
TEST(AxisStep, StepAndTopFollowTheLargestValue)
{
    struct Case { int largest, step, top; };
    const Case cases[] = {{0, 10, 10},          {100, 10, 110},       {101, 100, 200},     {1000, 100, 1100},
                          {10000, 1000, 11000}, {10001, 10000, 20000}, {32767, 10000, 40000},
                          // Beyond 16 bits the axis still tops the largest value.
                          {99999, 10000, 100000}, {999999, 10000, 1000000}};
    for (const Case& c : cases) {
        // The largest value is streamed with each check so that a failing case names itself.
        EXPECT_EQ(kv::GetAxisStep(c.largest), c.step) << c.largest;
        EXPECT_EQ(kv::AxisTop(c.largest), c.top) << c.largest;
    }
}

TEST(StatisticsChart, SevenDaysOfZeroGiveTopTenStepTwoAndDayMonthLabels)
{
    ReportRig rig;
    // Each date group has four characters and is shown day first, so "0402" becomes "02.04.".
    // Seven zero values make the largest 0, which gives step 10 and top 10.
    rig.r.ShowGameStatistics(chart(QStringLiteral("0"), QStringLiteral("0402040304040405040604070408"),
                                   repeat4(QStringLiteral("0000"), 7)));
    const auto& c = rig.r.chart();
    EXPECT_TRUE(rig.t.chartShown);
    EXPECT_FALSE(rig.t.yearShown);
    // The title is compared verbatim, with its doubled blank before the count and its trailing
    // blank.
    EXPECT_EQ(c.title, QStringLiteral("Broj partija poslednjih  7 dana "));
    EXPECT_EQ(c.top, 10);
    // The major step is a fifth of the top: 10 / 5 = 2, as 400 / 5 = 80 in the next case.
    EXPECT_DOUBLE_EQ(c.majorStep, 2.0);
    ASSERT_EQ(c.bars.size(), 7);
    EXPECT_EQ(c.bars.first().label, QStringLiteral("02.04."));
    EXPECT_EQ(c.bars.last().label, QStringLiteral("08.04."));
    // One answer redraws the chart exactly once.
    EXPECT_EQ(rig.t.chartRedraws, 1);
}

TEST(StatisticsChart, ThirtyDaysKeepTheOrderReceivedAndShortGroupsReadZero)
{
    ReportRig rig;
    QString dates, values;
    // The days run from 30 down to 1, so the first bar is the day received first, not the
    // earliest.
    for (int i = 30; i >= 1; --i) {
        dates += QStringLiteral("05%1").arg(i, 2, 10, QLatin1Char('0'));
        // Each value is blank-padded to four characters; for example, 300 becomes " 300".
        values += QStringLiteral("%1").arg(i * 10, 4, 10, QLatin1Char(' '));
    }
    // Six characters off 120 leave 114. The group for day 1 is lost, and the one for day 2 keeps
    // only its two leading blanks.
    values.chop(6);  // the last group and a half are missing
    rig.r.ShowBulaStatistics(chart(QStringLiteral("1"), dates, values));
    const auto& c = rig.r.chart();
    EXPECT_EQ(c.title, QStringLiteral("Broj bula/100 poslednjih  30 dana"));
    ASSERT_EQ(c.bars.size(), 30);
    EXPECT_EQ(c.bars.at(0).label, QStringLiteral("30.05."));
    EXPECT_EQ(c.bars.at(0).value, 300);
    EXPECT_EQ(c.bars.at(28).value, 0);  // "  " is all that is left of it
    EXPECT_EQ(c.bars.at(29).value, 0);
    // The largest value is 300 (day 30), which gives step 100 and top 400; the major step is 400 /
    // 5 = 80.
    EXPECT_EQ(c.top, 400);
    EXPECT_DOUBLE_EQ(c.majorStep, 80.0);
}

TEST(StatisticsChart, YearListIsFilledOnceAndGrowsOnlyByANewYear)
{
    ReportRig rig;
    // Each month's value takes six characters; eleven months of 120 and a December of 100000 make
    // twelve bars.
    const QString months = QStringLiteral("   120").repeated(11) + QStringLiteral("100000");
    // Sub-kind "2" is the yearly chart, and its dates part is a two-digit year. The list runs from
    // 2014 to that year, so "16" gives three years and selects the last.
    rig.r.ShowGameStatistics(chart(QStringLiteral("2"), QStringLiteral("16"), months));
    EXPECT_EQ(rig.t.years, (QStringList{"2014", "2015", "2016"}));
    EXPECT_EQ(rig.t.yearIndex, 2);
    EXPECT_TRUE(rig.t.yearShown);
    EXPECT_TRUE(rig.t.chartShown);
    const auto& c = rig.r.chart();
    EXPECT_EQ(c.title, QStringLiteral("Broj partija za 2016. godinu"));
    ASSERT_EQ(c.bars.size(), 12);
    EXPECT_EQ(c.bars.first().label, QStringLiteral("01"));
    EXPECT_EQ(c.bars.last().label, QStringLiteral("12"));
    // A yearly value above 16 bits is kept whole, and the axis tops it.
    EXPECT_EQ(c.bars.last().value, 100000);
    // 100000 falls in the 10000 step, so the axis tops it at 110000.
    EXPECT_EQ(c.top, 110000);

    // A year already listed only moves the selection (to index 1 here) and leaves the list
    // unchanged.
    rig.r.ShowBulaStatistics(chart(QStringLiteral("2"), QStringLiteral("15"), months));
    EXPECT_EQ(rig.t.years, (QStringList{"2014", "2015", "2016"}));
    EXPECT_EQ(rig.t.yearIndex, 1);
    EXPECT_EQ(rig.r.chart().title, QStringLiteral("Broj bula/100 za 2015. godinu"));

    // A year that began during the session can be chosen after its answer.
    rig.r.ShowGameStatistics(chart(QStringLiteral("2"), QStringLiteral("17"), months));
    EXPECT_EQ(rig.t.years, (QStringList{"2014", "2015", "2016", "2017"}));
    // The added year becomes the selection.
    EXPECT_EQ(rig.t.yearIndex, 3);

    // A year before the club adds nothing.
    EXPECT_EQ(kv::YearListAfter({}, QStringLiteral("13")), QStringList());
}

TEST(StatisticsChart, PickedYearAsksForTheStatisticShown)
{
    ReportRig rig;
    const QString months = QStringLiteral("     1").repeated(12);
    rig.r.ShowGameStatistics(chart(QStringLiteral("2"), QStringLiteral("16"), months));
    // The pick sends the prefix of the statistic last shown, then "2" and the year's last two
    // digits: "s215" for games.
    rig.r.Combo1_Click(QStringLiteral("2015"));
    // This bula answer has empty parts, yet it still switches the next pick to the ":" prefix.
    rig.r.ShowBulaStatistics(chart(QStringLiteral("0"), QString(), QString()));
    rig.r.Combo1_Click(QStringLiteral("2014"));
    EXPECT_EQ(rig.t.sent, (QStringList{"s215", ":214"}));
}

TEST(StatisticsChart, AnswersWithoutDataOrPartsShowNoPane)
{
    for (const QString& body : {QString(), QStringLiteral("0")}) {
        ReportRig rig;
        rig.r.ShowGameStatistics(body);
        // Both an empty body and a bare sub-kind print the no-data line in pane 0, bold and in
        // colour 2, and show no chart.
        EXPECT_EQ(rig.t.texts(0), QStringList{QStringLiteral("Server: ne postoji podatak!")});
        EXPECT_EQ(rig.t.lines.first().colour, 2);
        EXPECT_TRUE(rig.t.lines.first().bold);
        EXPECT_FALSE(rig.t.chartShown);
    }
    // Fewer than three parts, or a sub-kind the handler does not know: nothing.
    for (const QString& body : {QStringLiteral("0") + LF + QStringLiteral("0401"), QStringLiteral("2xx"),
                                QStringLiteral("3abc"), QStringLiteral("5") + QStringLiteral("1604020123")}) {
        ReportRig rig;
        // Bula statistics use "4" for the daily top list, so "5", which the game handler accepts,
        // is unknown here.
        rig.r.ShowBulaStatistics(body);
        EXPECT_TRUE(rig.t.lines.isEmpty()) << qPrintable(body);
        EXPECT_FALSE(rig.t.chartShown || rig.t.gridShown) << qPrintable(body);
        // Rejected answers draw nothing, not even an empty chart.
        EXPECT_EQ(rig.t.chartRedraws, 0);
    }
}

TEST(TopFifteen, DaysAreRankedWithTheirDateAndValue)
{
    ReportRig rig;
    // Each record has ten characters: year, month, day, then a four-digit value. "1604020123"
    // becomes "02.04.2016." and 123, and "0000" reads as "0".
    rig.r.ShowGameStatistics(QStringLiteral("4") + QStringLiteral("1604020123") + QStringLiteral("1512310000") +
                             QStringLiteral("14010"));
    EXPECT_TRUE(rig.t.gridShown);
    EXPECT_EQ(rig.t.cols, 4);
    EXPECT_EQ(rig.t.gridTitle, QStringLiteral("Top 15 partija dnevno"));
    EXPECT_EQ(rig.t.formatString, QStringLiteral(">rbr   |^Datum             |>Partija    "));
    // Row 0 is not a record, so three records make four rows.
    ASSERT_EQ(rig.t.rows.size(), 4);
    EXPECT_EQ(rig.t.rows[1], (QStringList{"1.", "02.04.2016.", "123"}));
    EXPECT_EQ(rig.t.rows[2], (QStringList{"2.", "31.12.2015.", "0"}));
    // A short last record gives a row of shorter fields.
    EXPECT_EQ(rig.t.rows[3], (QStringList{"3.", "0.01.2014.", ""}));
}

TEST(TopFifteen, TwentyRecordsGiveTwentyRowsAndBulaListsShareOneLayout)
{
    // The list is not cut at fifteen: twenty records give twenty ranked rows plus the first row.
    const QString records = QStringLiteral("1604020123").repeated(20);
    ReportRig games, bula;
    games.r.ShowGameStatistics(QStringLiteral("5") + records);
    // Games use "5" and bula uses "4" for this list, and both produce the same title, format and
    // rows.
    bula.r.ShowBulaStatistics(QStringLiteral("4") + records);
    EXPECT_EQ(games.t.rows.size(), 21);
    EXPECT_EQ(games.t.rows.last().first(), QStringLiteral("20."));
    for (const auto* t : {&games.t, &bula.t}) {
        EXPECT_EQ(t->gridTitle, QStringLiteral("Top 15 bula/100 dnevno"));
        EXPECT_EQ(t->formatString, QStringLiteral(">rbr   |^Datum             |>Bula          "));
        EXPECT_EQ(t->rows, games.t.rows);
    }
}

TEST(TopFifteen, RatingNamesKeepTheirTrailingBlanks)
{
    struct Case { QString sub, title; };
    for (const Case& c : {Case{"A", "Top 15 rejting poslednjih 30 dana"}, Case{"B", "Top 15 rejting ukupno"}}) {
        ReportRig rig;
        // Each record is a ten-character name kept with its blanks, then a four-digit rating whose
        // leading zero is dropped ("0987" becomes "987").
        rig.r.ShowGameStatistics(c.sub + QStringLiteral("Ana       1523Boris     0987"));
        EXPECT_EQ(rig.t.gridTitle, c.title);
        EXPECT_EQ(rig.t.formatString, QStringLiteral(">rbr   |<Igrač                  |>Rejting    "));
        ASSERT_EQ(rig.t.rows.size(), 3);
        EXPECT_EQ(rig.t.rows[1], (QStringList{"1.", "Ana       ", "1523"}));
        EXPECT_EQ(rig.t.rows[2], (QStringList{"2.", "Boris     ", "987"}));
    }
    ReportRig bula;
    // Sub-kind "A" is a rating list only for games; the bula handler shows no grid for it.
    bula.r.ShowBulaStatistics(QStringLiteral("AAna       1523"));
    EXPECT_FALSE(bula.t.gridShown);
}

TEST(LastLoggedOut, RecordsCountRoundsHalfToEven)
{
    ReportRig rig;
    // Each record is a ten-character name followed by four time digits, shown as "21:05" before
    // the name in pane 2. 28 characters make two records.
    rig.r.HandleLastLoggedOut(QStringLiteral("Ana       2105Boris     0930"));
    EXPECT_EQ(rig.t.texts(2), (QStringList{"Server: poslednji odjavljeni igrači:", "21:05  Ana       ",
                                           "09:30  Boris     "}));
    // 21 characters: 1.5 records round to 2; the second is the last 7.
    rig.r.HandleLastLoggedOut(QStringLiteral("Ana       2105Bojana7"));
    EXPECT_EQ(rig.t.texts(2), (QStringList{"Server: poslednji odjavljeni igrači:", "21:05  Ana       ",
                                           ":  Bojana7"}));
    // 7 characters: half a record rounds to none.
    rig.r.HandleLastLoggedOut(QStringLiteral("Bojana7"));
    // Only the heading line is left.
    EXPECT_EQ(rig.t.texts(2).size(), 1);

    ReportRig empty;
    empty.r.HandleLastLoggedOut(QString());
    // An empty answer prints the no-data line in pane 0 and keeps the info pane hidden.
    EXPECT_EQ(empty.t.texts(0), QStringList{QStringLiteral("Server: ne postoji podatak!")});
    EXPECT_FALSE(empty.t.infoVisible);
}

TEST(StatisticsMenu, ItemsSendTheirRequests)
{
    kvtest::RecordingSink sink;
    kv::StatisticsMenu m(sink);
    m.StatKlub_Click();
    m.mnTop15Rejting1_Click();
    m.mnTop15Rejting2_Click();
    for (int i = 0; i < 5; ++i)
        m.mnStatGraf_Click(i);
    for (int i = 0; i < 5; ++i)
        m.mnStatGrafB_Click(i);
    m.mnPos10_Click();
    m.mnPosOdjav_Click();
    // StatKlub sends "J", the rating lists send "sA" and "sB", game charts use "s", bula charts
    // use ":", mnPos10 sends Chr(1) then "a", and mnPosOdjav sends "g".
    EXPECT_EQ(sink.sent, (QStringList{"J", "sA", "sB", "s0", "s1", "s2", "s4", ":0", ":1", ":2", ":4", Chr(1) + QStringLiteral("a"),
                                 "g"}));
}
