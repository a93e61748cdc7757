#pragma once
// The club's statistics and the reports about members, the club, credits and
// friends, as the server answers them: each handler takes the message less
// its kind characters and writes it, step by step, into the lobby's report
// panes through a ReportTarget. Nothing here pairs an answer with its
// request; each answer is handled completely when it arrives.
#include "platform/Clock.h"
#include "reports/ReportTarget.h"
#include "reports/StatisticsChart.h"
#include "state/Globals.h"

#include <QString>

namespace kv {

class StatisticsReports {
public:
    // `g` gives the signed-in member's name (his own statistics card), the
    // clock today's date (the club's two-month average).
    StatisticsReports(ReportTarget& target, const Globals& g, const Clock& clock) : t_(target), g_(g), clock_(clock) {}

    // The chart pane's chart: the statistics own it, the panes' view draws it.
    const StatisticsChartState& chart() const { return chart_; }
    StatisticsChartState& chart() { return chart_; }

    // "q" and ":": charts and top-15 lists.
    void ShowGameStatistics(const QString& body);
    void ShowBulaStatistics(const QString& body);
    // A year picked in the chart pane's year box.
    void Combo1_Click(const QString& year);
    // "k": the members who logged out last.
    void HandleLastLoggedOut(const QString& body);

    // Club messages "AM", "AN", "AO", "AP" (the text after the two characters).
    void ShowPlayerStatistics(const QString& body);
    void ShowInterruptedAndComplainedGames(const QString& body);
    void ShowDuelScore(const QString& body);
    void ShowClubStatistics(const QString& body);
    // Chr(19): what a finished game changed on the server.
    void ShowServerInfoAfterGame(const QString& subType, const QString& data);
    // "l" and Chr(204) "2".
    void ShowCreditDebts(const QString& body);
    void ShowCreditGifts(const QString& body);
    // "D" and "w".
    void ShowFriendsTable(const QString& body);
    void ShowFriendsGames(const QString& body);

private:
    struct Titles {
        QString days;   // "Broj partija poslednjih " or "Broj bula/100 poslednjih "
        QString year;   // "Broj partija za " or "Broj bula/100 za "
    };
    void statistics(const QString& body, bool games);
    void dayChart(const QString& rest, int points, const QString& title);
    void yearChart(const QString& rest, const QString& titleStart);
    void fillChart(const ChartAnswer& a, const QString& title);
    void topDays(const QString& rest);
    void topRating(const QString& rest);
    void noDataNotice();

    // Line writers of the info pane and the notice line of the chat pane.
    void line(const QString& text, int colour, bool bold, int size);
    void notice(const QString& text);

    ReportTarget& t_;
    const Globals& g_;
    const Clock& clock_;
    StatisticsChartState chart_;
};

}  // namespace kv
