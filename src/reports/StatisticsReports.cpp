/*
 * Writes the statistics answers into the lobby's panes. A sub-kind character picks a day chart, a
 * yearly chart or a top-15 grid; any other sub-kind is dropped. Charts are parsed into bars and
 * stored in this object's chart state, and then the target is told to redraw. Grid answers are cut
 * into fixed-width records and added as tab-separated rows. Clicks in the year box come back
 * through Combo1_Click, which reads the current chart title to choose the request. The logged-out
 * list goes to the info pane one line at a time.
 */
#include "reports/StatisticsReports.h"

#include "platform/Text.h"
#include "reports/ReportMasks.h"

namespace kv {

using namespace report;

namespace {

const QChar kTab = QLatin1Char('\t');

QString rank(int n) { return QString::number(n) + QLatin1Char('.'); }

}  // namespace

void StatisticsReports::line(const QString& text, int colour, bool bold, int size)
{
    t_.AddLobbyChatLine(text, colour, false, bold, size, 2);
}

void StatisticsReports::notice(const QString& text)
{
    // Writes to chat pane 0, bold at size 10 in colour 2, so a missing answer opens no report
    // pane.
    t_.AddLobbyChatLine(text, 2, false, true, 10, 0);
}

void StatisticsReports::noDataNotice() { notice(kServerPrefix + kNoData); }

void StatisticsReports::ShowGameStatistics(const QString& body) { statistics(body, true); }

void StatisticsReports::ShowBulaStatistics(const QString& body) { statistics(body, false); }

void StatisticsReports::statistics(const QString& body, bool games)
{
    // A body shorter than two characters has no sub-kind plus data, so the user gets a notice
    // instead.
    if (body.size() < 2) {
        noDataNotice();
        return;
    }
    const QString what = games ? QStringLiteral("Broj partija ") : QStringLiteral("Broj bula/100 ");
    const QChar sub = body.at(0);
    const QString rest = body.mid(1);
    if (sub == QLatin1Char('0')) {
        dayChart(rest, 7, what + QStringLiteral("poslednjih ") + QStringLiteral(" 7 dana "));
    } else if (sub == QLatin1Char('1')) {
        dayChart(rest, 30, what + QStringLiteral("poslednjih ") + QStringLiteral(" 30 dana"));
    } else if (sub == QLatin1Char('2')) {
        yearChart(rest, what + QStringLiteral("za "));
    } else if (sub == QLatin1Char('4') || (games && sub == QLatin1Char('5'))) {
        // On "q", sub-kind 5 takes the bula title and column, and so does every "4" on ":". Only
        // "q" with sub-kind 4 counts games.
        const bool gameCounts = games && sub == QLatin1Char('4');
        const QString title = gameCounts ? QStringLiteral("Top 15 partija dnevno") : QStringLiteral("Top 15 bula/100 dnevno");
        t_.SetGridCols(4);
        t_.ResetReportGrid();
        t_.SetGridTitle(title);
        t_.SetFormatString(gameCounts ? QStringLiteral(">rbr   |^Datum             |>Partija    ")
                                      : QStringLiteral(">rbr   |^Datum             |>Bula          "));
        t_.ShowGridPane();
        topDays(rest);
    } else if (games && (sub == QLatin1Char('A') || sub == QLatin1Char('B'))) {
        t_.SetGridTitle(sub == QLatin1Char('A') ? QStringLiteral("Top 15 rejting poslednjih 30 dana")
                                                 : QStringLiteral("Top 15 rejting ukupno"));
        t_.SetGridCols(4);
        t_.ResetReportGrid();
        t_.SetFormatString(QStringLiteral(">rbr   |<Igrač                  |>Rejting    "));
        t_.ShowGridPane();
        topRating(rest);
    }
}

void StatisticsReports::dayChart(const QString& rest, int points, const QString& title)
{
    const auto answer = ParseDayChart(rest, points);
    if (!answer)
        return;
    t_.ShowChartPane();
    fillChart(*answer, title);
}

void StatisticsReports::yearChart(const QString& rest, const QString& titleStart)
{
    const auto answer = ParseYearChart(rest);
    if (!answer)
        return;
    t_.SetYearVisible(true);
    // The year box's list is the panes' own: the answer's year joins it.
    const QString yearText = QStringLiteral("20") + answer->year;
    const QStringList years = YearListAfter(t_.YearList(), answer->year);
    // indexOf gives -1 when the answer's year is below 2014 and is not already in the list.
    t_.SetYearList(years, years.indexOf(yearText));
    fillChart(*answer, titleStart + yearText + QStringLiteral(". godinu"));
    t_.ShowChartPane();
}

void StatisticsReports::fillChart(const ChartAnswer& a, const QString& title)
{
    chart_.title = title;
    // A largest value of 250 gives a top of 300 and a major step of 60, so the axis shows five
    // equal steps.
    chart_.top = AxisTop(a.largest);
    chart_.majorStep = chart_.top / 5.0;
    chart_.bars = a.bars;
    t_.ChartChanged();
}

void StatisticsReports::topDays(const QString& rest)
{
    int n = 1;
    for (int i = 1; i <= rest.size(); i += 10, ++n) {
        const QString r = Mid(rest, i, 10);
        // The record "240315…" shows "15.03.2024.": characters 5-6, 3-4 and 1-2 are joined by
        // dots, with "20" before the last pair. Characters 7-10 hold the count.
        const QString date = Mid(r, 5, 2) + QLatin1Char('.') + Mid(r, 3, 2) + QStringLiteral(".20") + Mid(r, 1, 2) +
                             QLatin1Char('.');
        t_.AddItem(rank(n) + kTab + date + kTab + Digits(Mid(r, 7, 4)));
    }
}

void StatisticsReports::topRating(const QString& rest)
{
    int n = 1;
    // Records are 14 characters, with the name in characters 1-10 and the rating in 11-14. A
    // shorter last record still becomes a row.
    for (int i = 1; i <= rest.size(); i += 14, ++n) {
        const QString r = Mid(rest, i, 14);
        t_.AddItem(rank(n) + kTab + Mid(r, 1, 10) + kTab + Digits(Mid(r, 11, 4)));
    }
}

void StatisticsReports::Combo1_Click(const QString& year)
{
    // Only the games charts have titles starting "Broj p". Picking 2016 sends "s216" after a games
    // chart and ":216" after a bula chart.
    const bool games = Left(chart_.title, 6) == QLatin1String("Broj p");
    t_.SaljiS((games ? QStringLiteral("s2") : QStringLiteral(":2")) + Right(year, 2));
}

void StatisticsReports::HandleLastLoggedOut(const QString& body)
{
    if (body.isEmpty()) {
        noDataNotice();
        return;
    }
    t_.OpenInfoPanel();
    line(kServerPrefix + QStringLiteral("poslednji odjavljeni igrači:"), 2, true, 10);
    // Records are 14 characters, so 28 characters give two lines. Each line is characters 11-12, a
    // colon, 13-14, then the name from characters 1-10.
    const auto records = bankersRound(body.size() / 14.0);
    for (long long k = 0; k < records; ++k) {
        const QString r = Mid(body, static_cast<int>(14 * k + 1), 14);
        line(Mid(r, 11, 2) + QLatin1Char(':') + Mid(r, 13, 2) + QStringLiteral("  ") + Mid(r, 1, 10), 3, false, 10);
    }
}

}  // namespace kv
