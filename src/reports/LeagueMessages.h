#pragma once
// The league and cup message family "d": sign-up answers, lists of signed-up
// and on-line players, play switches, tables in the report grid and results
// in the info pane. Each message is handled on its own, completely, from its
// characters and the competition periods last announced ("Ah").
#include "platform/Clock.h"
#include "reports/CompetitionState.h"
#include "state/Globals.h"

#include <QString>

#include <array>

namespace kv {

class ReportPanes;

class LeagueMessages {
public:
    // The clock gives the date of the cup round's deadline line.
    LeagueMessages(const Globals& g, const CompetitionGlobals& periods, ReportPanes& panes, const Clock& clock);

    // `body` is the "d" message without its "d": body character k is message
    // position k + 1.
    void HandleLeagueMessage(const QString& body);

    struct Row {
        char kind;
        const char* name;
        void (LeagueMessages::*handler)(const QString& m);
    };
    static constexpr int kRowCount = 21;
    static const std::array<Row, kRowCount>& table();

private:
    // Every handler takes the whole message, "d" included, so positions
    // count as the message counts them.
    void SignUpRefusedCategory(const QString& m);
    void SignUpRefusedMembers(const QString& m);
    void SignUpRefusedDate(const QString& m);
    void SignUpRefusedDay(const QString& m);
    void SignUpDone(const QString& m);
    void SignUpAlreadyDone(const QString& m);
    void SignedUpList(const QString& m);
    void LeaguePlayerTable(const QString& m);
    void LeagueMainTable(const QString& m);
    void LeaguePlayerResults(const QString& m);
    void CupSignedUpList(const QString& m);
    void CupRoundPlayers(const QString& m);
    void CupPlayerResults(const QString& m);
    void CupTables(const QString& m);
    void CupRoundOnline(const QString& m);
    void MonthlyLeagueSwitch(const QString& m);
    void WeeklyLeagueSwitch(const QString& m);
    void LeagueNoOp(const QString& m);
    void CupOnline(const QString& m);
    void PointsTable(const QString& m);
    void ChosenPeriodTable(const QString& m);

    // Shared pieces.
    void notice(const QString& text);
    void heading(const QString& text, int size = 10);
    void line(const QString& text, int colour, bool bold, int size);
    QString signUpWord(const QString& m, bool& cup, bool& current, bool& monthly) const;
    QString P(int start) const;  // a month period of LeagueCupPeriods
    QString W(int start) const;  // a weekly league number
    // The tables in the report grid.
    void leagueTable(const QString& caption, const QString& data);
    void cupTable(const QString& caption, QString data);

    const Globals& g_;
    const CompetitionGlobals& c_;
    ReportPanes& panes_;
    const Clock& clock_;
};

}  // namespace kv
