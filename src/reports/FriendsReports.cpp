// "D", the friends' table of a month, and "w", the games played among
// friends this month.
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "reports/ReportMasks.h"
#include "reports/StatisticsReports.h"

namespace kv {

using namespace report;

// The first character of body picks the title ("0" the current month, anything else the previous
// one). The rest is a run of 16-character records, one per grid row, numbered from 1, so the grid
// gets count + 1 rows.
void StatisticsReports::ShowFriendsTable(const QString& body)
{
    t_.SetGridTitle(Mid(body, 1, 1) == QLatin1String("0") ? QStringLiteral("Tabela prijatelja - tekući mesec")
                                                          : QStringLiteral("Tabela prijatelja - prethodni mesec"));
    const QString records = body.mid(1);
    t_.SetGridCols(4);
    t_.ResetReportGrid();
    t_.SetFormatString(QStringLiteral(">rbr  |<Igrač                      |>Br.p  |>Supa      "));
    t_.ShowGridPane();
    // Rounds up, so a trailing partial record still gets a row: 33 characters give 3 rows.
    const int count = static_cast<int>((records.size() + 15) / 16);
    t_.SetGridRows(count + 1);
    for (int row = 1; row <= count; ++row) {
        // A record holds the game count at 1–3, the name at 4–13 and the packed amount at 14–16.
        const QString r = Mid(records, 16 * (row - 1) + 1, 16);
        const QString supe = UnpackDigitPairs(Mid(r, 14, 3));
        const long long amount = Number(Field(supe, 2, 6));
        t_.SetCell(row, 0, QString::number(row) + QLatin1Char('.'));
        t_.SetCell(row, 1, Mid(r, 4, 10));
        t_.SetCell(row, 2, Digits(Mid(r, 1, 3)));
        // The first unpacked digit is the sign: "0" keeps the amount, and any other digit negates
        // it.
        t_.SetCell(row, 3, QString::number(Field(supe, 1, 1) == QLatin1String("0") ? amount : -amount));
        t_.SetCellStyle(row, 1, 0, false);
    }
    t_.RefreshGridPane();
}

void StatisticsReports::ShowFriendsGames(const QString& body)
{
    const QString courier = QStringLiteral("Courier New");
    auto table = [this](const QString& s) { line(s, 3, false, 9); };
    const QString rule(69, QLatin1Char('-'));
    t_.OpenInfoPanel();
    line(QStringLiteral("\t\tPartije prijatelja za tekući mesec:"), 2, true, 10);
    t_.SetInfoFont(courier);
    table(QStringLiteral("Br.P   Datum   ") + QStringLiteral("1. Igrač  ") + QLatin1Char(' ') + QStringLiteral("2. Igrač  ") +
          QLatin1Char(' ') + QStringLiteral("3. Igrač   ") + QStringLiteral("OdBula ") + QStringLiteral("Rez1 ") +
          QStringLiteral("Rez2 ") + QStringLiteral("Rez3 "));
    t_.SetInfoFont(courier);
    table(rule);
    // Each 50-character record becomes one fixed-width line under the header. The packed game
    // number is at 1–3, the date at 34–39 and the ten-character names at 4, 14 and 24. The packed
    // value is at 40–41, and three results at 42, 45 and 48 are decoded from three characters each
    // and right-aligned in five columns.
    for (int i = 1; i <= body.size(); i += 50) {
        const QString r = Mid(body, i, 50);
        t_.SetInfoFont(courier);
        table(UnpackDigitPairs(Mid(r, 1, 3)) + QLatin1Char(' ') + Mid(r, 34, 6) + QStringLiteral("  ") + Mid(r, 4, 10) +
              QLatin1Char(' ') + Mid(r, 14, 10) + QLatin1Char(' ') + Mid(r, 24, 10) + QStringLiteral("  ") +
              UnpackDigitPairs(Mid(r, 40, 2)) + QLatin1Char(' ') + AlignRight(DecodeInt16(Mid(r, 42, 3)), 5) +
              AlignRight(DecodeInt16(Mid(r, 45, 3)), 5) + AlignRight(DecodeInt16(Mid(r, 48, 3)), 5));
    }
    table(rule);
}

}  // namespace kv
