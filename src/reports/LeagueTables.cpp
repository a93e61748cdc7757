// The league and cup tables of the "d" family in the report grid.
#include "platform/Text.h"
#include "reports/LeagueMessages.h"
#include "reports/ReportFormat.h"
#include "reports/ReportPanes.h"

namespace kv {

namespace {

constexpr int kBlack = 0x000000;
constexpr int kBlue = 0x0000FF;  // &HFF0000 in the design's byte order
// Record widths, by 1-based position inside a record: a main-table record holds games 1-3, name
// 4-13, colour flag 14, average 15-19, bold flag 20 and bonus 21-22; a player-table record has
// games and name the same way, then average 14-18 and bold flag 19; a cup record has name 1-10,
// round 11 and result 12-18.
constexpr int kMainRecord = 22;
constexpr int kPlayerRecord = 19;
constexpr int kCupRecord = 18;

// Each '|'-separated part is one column: SetFormatString reads '>' as right and '<' as left
// alignment, takes the part's length after the marker as the column width and its trimmed text as
// the header cell of row 0.
const QString kLeagueLayout = QStringLiteral(">rbr |<Igrač             |>Br.p|>Bon|>Prosek");
const QString kPlayerLayout = QStringLiteral(">rbr |<Igrač                       |>Br.p|>Prosek");
const QString kCupLayout = QStringLiteral(">rbr  |<Igrač                 |>Kolo|>Rezultat");

// Rank cell text: 3 gives "3.".
QString rank(int r) { return QString::number(r) + QLatin1Char('.'); }

// Sets up the grid for a table of `cols` columns and shows its pane.
void startTable(ReportPanes& panes, const QString& caption, int cols, const QString& layout)
{
    panes.SetGridTitle(caption);
    panes.SetGridCols(cols);
    // Called after SetGridCols so the column widths it zeroes fall inside the new column count; it
    // leaves only the header row, which SetFormatString then fills.
    panes.ResetReportGrid();
    if (cols == 5)
        panes.SetColWidth(4, 0);
    panes.SetFormatString(layout);
    panes.ShowGridPane();
}

}  // namespace

// A league's main table (GT or KT): 22-character records, whole records
// only, filled cell by cell.
void LeagueMessages::leagueTable(const QString& caption, const QString& data)
{
    startTable(panes_, caption, 5, kLeagueLayout);
    // Integer division keeps whole records only: 50 characters give 2 records and the last 6 are
    // dropped.
    const int records = int(data.size()) / kMainRecord;
    // One more row for the header; rows must exist before SetCell, which ignores rows out of
    // range.
    panes_.SetGridRows(records + 1);
    for (int r = 1; r <= records; ++r) {
        const QString rec = data.mid((r - 1) * kMainRecord, kMainRecord);
        panes_.SetCell(r, 0, rank(r));
        panes_.SetCell(r, 1, Mid(rec, 4, 10));
        panes_.SetCell(r, 2, FormatDigits(Mid(rec, 1, 3)));
        panes_.SetCell(r, 3, FormatDigits(Mid(rec, 21, 2)));
        panes_.SetCell(r, 4, FormatAverage(Mid(rec, 15, 5)));
        panes_.SetCellStyle(r, 1, Mid(rec, 14, 1) == QLatin1String("1") ? kBlack : kBlue,
                            Mid(rec, 20, 1) == QLatin1String("1"));
    }
    // Shown again after filling because SetCell and SetCellStyle do not notify; this call does.
    panes_.ShowGridPane();
}

// A cup table (TT or KT): the status values shown as their names, then one
// row per whole 18-character record.
void LeagueMessages::cupTable(const QString& caption, QString data)
{
    // Each code and its name have five characters, so the replacement keeps every 18-character
    // record boundary in place.
    static const char* const kStatus[][2] = {
        {"-1000", "Stat1"}, {"-2000", "Stat2"}, {"-3000", "Stat3"}, {"-4000", "Stat4"}};
    for (const auto& s : kStatus)
        data.replace(QLatin1String(s[0]), QLatin1String(s[1]));
    startTable(panes_, caption, 4, kCupLayout);
    // Rows are appended by AddItem after the header row that startTable left, so no SetGridRows is
    // needed; a trailing partial record is dropped.
    const int records = int(data.size()) / kCupRecord;
    for (int r = 1; r <= records; ++r) {
        const QString rec = data.mid((r - 1) * kCupRecord, kCupRecord);
        // Four tab-separated cells: rank, name from positions 1-10, round from 11 without leading
        // zeros, and result 12-18 as it stands after the status names were put in.
        panes_.AddItem(rank(r) + Chr(9) + Mid(rec, 1, 10) + Chr(9) + FormatDigits(Mid(rec, 11, 1)) + Chr(9)
                       + Mid(rec, 12, 7));
    }
}

void LeagueMessages::LeaguePlayerTable(const QString& m)
{
    if (m.size() < 3)
        return;  // no league selector
    // Position 3 is "0" for the monthly league; any other character selects the weekly one.
    const bool monthly = Mid(m, 3, 1) == QLatin1String("0");
    const CompetitionGlobals& c = c_;
    // A message of only the selector carries no records, so the minimum number of games is shown
    // instead: 40% of the rounds, rounded, at most 5; rounds 12 give 4.8, shown as 5, and rounds 5
    // give 2.
    if (m.size() == 3) {
        const QString rounds = monthly ? Mid(c.LeagueCupPeriods, 13, 2) : Mid(c.WeeklyLeagueNumber, 13, 1);
        const long long n = std::min<long long>(bankersRound(0.4 * Val(rounds)), 5);
        notice(QStringLiteral("Da bi igrač bio upisan u tabelu potreban broj odigranih partija je: ") + SignBlank(n)
               + QStringLiteral(" !!"));
        return;
    }
    startTable(panes_,
               monthly ? QStringLiteral("PT M.lige ") + P(9) : QStringLiteral("PT N.lige ") + W(9), 4,
               kPlayerLayout);
    // The weekly league's rounds are its one digit 13.
    const double rounds = monthly ? Val(Mid(c.LeagueCupPeriods, 13, 2)) : Val(Mid(c.WeeklyLeagueNumber, 13, 1));
    // Records start at position 4, right after the selector.
    const QString data = Mid(m, 4);
    const int records = int(data.size()) / kPlayerRecord;
    panes_.SetGridRows(records + 1);
    for (int r = 1; r <= records; ++r) {
        const QString rec = data.mid((r - 1) * kPlayerRecord, kPlayerRecord);
        panes_.SetCell(r, 0, rank(r));
        panes_.SetCell(r, 1, Mid(rec, 4, 10));
        panes_.SetCell(r, 2, FormatDigits(Mid(rec, 1, 3)));
        panes_.SetCell(r, 3, FormatAverage(Mid(rec, 14, 5)));
        // A player with at least as many games as the rounds is black, one with fewer is blue:
        // rounds 10 and games "008" give blue. Bold follows position 19.
        panes_.SetCellStyle(r, 1, Val(Mid(rec, 1, 3)) >= rounds ? kBlack : kBlue, Mid(rec, 19, 1) == QLatin1String("1"));
    }
    panes_.ShowGridPane();
}

void LeagueMessages::LeagueMainTable(const QString& m)
{
    if (m.size() < 4)
        return;  // no period or league selector
    const bool current = Mid(m, 3, 1) == QLatin1String("0");
    const bool monthly = Mid(m, 4, 1) == QLatin1String("0");
    // Start 9 of the periods text is used for the current period ("0" at position 3), start 5 for
    // any other.
    const QString period = monthly ? P(current ? 9 : 5) : W(current ? 9 : 5);
    // Header only: a notice chosen by the two selectors takes the table's place.
    if (m.size() == 4) {
        if (current && monthly) {
            // "99" in positions 13-14 of LeagueCupPeriods selects the text that names a fixed day
            // instead of the four-player condition.
            const bool unfixed = Mid(c_.LeagueCupPeriods, 13, 2) == QLatin1String("99");
            notice(QStringLiteral("Glavna tabela Mesečnoj lige ") + period
                   + (unfixed ? QStringLiteral(" će biti formirana 10-tog u mesecu, u ponoć!!")
                              : QStringLiteral(" će biti formirana kada najmanje 4 igrača odigra minimalan broj partija!!")));
        } else if (current) {
            notice(QStringLiteral("Glavna tabela Nedeljne lige ") + period
                   + QStringLiteral(" će biti formirana kada najmanje 4 igrača odigra minimalan broj partija!!"));
        } else if (monthly) {
            notice(QStringLiteral("nema odigranih partija u Mesečnoj ligi ") + period);
        } else {
            notice(QStringLiteral("nema odigranih partija u Nedeljnoj ligi ") + period);
        }
        return;
    }
    // GT for the current period, KT for the other; records start at position 5.
    const QString caption = (current ? QStringLiteral("GT ") : QStringLiteral("KT "))
                            + (monthly ? QStringLiteral("M.lige ") : QStringLiteral("N.lige ")) + period;
    leagueTable(caption, Mid(m, 5));
}

void LeagueMessages::CupTables(const QString& m)
{
    if (m.size() < 4)
        return;  // incomplete header
    // Position 3 picks both the period start (9 or 5) and, below, the caption (TT or KT).
    const QString period = P(Mid(m, 3, 1) == QLatin1String("0") ? 9 : 5);
    if (m.size() == 4) {
        notice(QStringLiteral(" nema odigranih partija u Kupu ") + period + QLatin1Char('!'));
        return;
    }
    const QString name = Mid(m, 3, 1) == QLatin1String("0") ? QStringLiteral("TT Kupa ") : QStringLiteral("KT Kupa ");
    cupTable(name + period, Mid(m, 5));
}

void LeagueMessages::ChosenPeriodTable(const QString& m)
{
    if (m.size() < 7)
        return;  // no kind or period
    const QChar kind = m.at(2);
    const QString period = Mid(m, 4, 4);
    const QString monthText = MonthPeriod(g_, period, 1);
    // Kinds below "3" are leagues, "1" monthly and any other weekly with its number shown; "3" and
    // above are cups, whose period is always shown as a month.
    if (Asc(kind) < Asc(QChar(QLatin1Char('3')))) {
        const bool monthly = kind == QLatin1Char('1');
        const QString text = monthly ? monthText : FormatDigits(period);
        if (m.size() == 7) {
            notice((monthly ? QStringLiteral("nema odigranih partija u Mesečnoj ligi ")
                            : QStringLiteral("nema odigranih partija u Nedeljnoj ligi "))
                   + text + QLatin1Char('!'));
            return;
        }
        // The caption starts with GT for both leagues; records start at position 8.
        leagueTable((monthly ? QStringLiteral("GT M.lige ") : QStringLiteral("GT N.lige ")) + text, Mid(m, 8));
        return;
    }
    if (m.size() == 7) {
        notice(QStringLiteral(" nema odigranih partija u Kupu ") + monthText + QLatin1Char('!'));
        return;
    }
    cupTable(QStringLiteral("KT Kupa ") + monthText, Mid(m, 8));
}

}  // namespace kv
