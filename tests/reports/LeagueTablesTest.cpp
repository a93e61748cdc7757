// League and cup tables in the report grid, results and points in the info
// pane.
#include "LeagueRig.h"
#include "protocol/Codecs.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kvtest;

namespace {

// Prefix that each server notice expected here begins with.
const QString S = QStringLiteral("Server: ");

// A player table record: 3-digit games, name padded to 10, 5-digit average and a bold flag, 19
// characters in all.
QString playerRecord(const char* games, const char* name, const char* average, char bold)
{
    return QString::fromLatin1(games) + padRight(QString::fromLatin1(name), 10) + QString::fromLatin1(average) + QLatin1Char(bold);
}

// A main table record: games 3, name 10, one mark character, average 5, bold flag and a 2-digit
// bonus, 22 characters.
QString mainRecord(const char* games, const char* name, char mark, const char* average, char bold, const char* bonus)
{
    return QString::fromLatin1(games) + padRight(QString::fromLatin1(name), 10) + QLatin1Char(mark)
           + QString::fromLatin1(average) + QLatin1Char(bold) + QString::fromLatin1(bonus);
}

// A cup table record: name 10, one round character and a 7-character result, 18 characters.
QString cupRecord(const char* name, char round, const char* result)
{
    return padRight(QString::fromLatin1(name), 10) + QLatin1Char(round) + QString::fromLatin1(result);
}

TEST(LeagueTables, PlayerTableWithoutRecordsNamesTheGamesNeeded)
{
    const struct {
        const char* monthlyRounds;
        const char* body;
        long long n;
    } cases[] = {{"10", "80", 4}, {"12", "80", 5}, {"15", "80", 5}, {"99", "80", 5}, {"10", "81", 3}};
    for (const auto& c : cases) {
        LeagueRig rig;
        // The periods keep the rig's first twelve digits and take the case's rounds as the last
        // two.
        rig.c.LeagueCupPeriods = QStringLiteral("012711261226") + QString::fromLatin1(c.monthlyRounds);
        rig.d(QString::fromLatin1(c.body));
        EXPECT_EQ(rig.chatTexts(), QStringList{S + QStringLiteral("Da bi igrač bio upisan u tabelu potreban broj odigranih partija je:  ")
                                               + QString::number(c.n) + QStringLiteral(" !!")})
            << c.monthlyRounds << c.body;
        // With no records only the notice appears and the grid stays hidden.
        EXPECT_FALSE(rig.panes.grid().Visible);
    }
}

TEST(LeagueTables, PlayerTableColoursByRoundsAndFormatsItsNumbers)
{
    LeagueRig rig;
    // "80" is the current monthly player table; after two 19-character records the 7 leftover
    // characters make no row.
    rig.d(QStringLiteral("80") + playerRecord("010", "ana", "01234", '1') + playerRecord("009", "bob", "00500", '0')
          + QStringLiteral("0071234"));  // a partial record is cut off
    const ReportGridState& grid = rig.panes.grid();
    EXPECT_TRUE(grid.Visible);
    EXPECT_EQ(grid.Title, QStringLiteral("PT M.lige 'Decembar 2026'"));
    // Header row plus two player rows, in four columns: rank, name, games and average.
    ASSERT_EQ(grid.rows.size(), 3);
    EXPECT_EQ(grid.Cols, 4);
    EXPECT_EQ(rig.panes.Cell(0, 1), QStringLiteral("Igrač"));
    EXPECT_EQ(rig.panes.Cell(1, 0), QStringLiteral("1."));
    EXPECT_EQ(rig.panes.Cell(1, 1), QStringLiteral("ana       "));
    // Leading zeros are dropped: "010" shows as 10, and average 01234 as 1.234.
    EXPECT_EQ(rig.panes.Cell(1, 2), QStringLiteral("10"));
    EXPECT_EQ(rig.panes.Cell(1, 3), QStringLiteral("1.234"));
    // ana has 10 games, equal to the 10 monthly rounds, and is black; bob with 9 is blue; ana's
    // flag '1' makes her bold.
    EXPECT_EQ(grid.rows[1][1].rgb, 0x000000);
    EXPECT_TRUE(grid.rows[1][1].bold);
    EXPECT_EQ(grid.rows[2][1].rgb, 0x0000FF);
    EXPECT_FALSE(grid.rows[2][1].bold);
    // -1 is the rgb of cells with no colour set.
    EXPECT_EQ(grid.rows[1][2].rgb, -1);  // only the name cell is coloured

    // The weekly league's colouring reads its one rounds digit (7), whatever
    // character 3 holds.
    rig.d(QStringLiteral("85") + playerRecord("007", "ana", "00000", '0') + playerRecord("006", "bob", "00000", '0'));
    EXPECT_EQ(rig.panes.grid().Title, QStringLiteral("PT N.lige 11"));
    EXPECT_EQ(rig.panes.Cell(1, 2), QStringLiteral("7"));
    EXPECT_EQ(rig.panes.grid().rows[1][1].rgb, 0x000000);
    EXPECT_EQ(rig.panes.grid().rows[2][1].rgb, 0x0000FF);

    // Before the periods are known every name is black.
    rig.c = {};
    rig.d(QStringLiteral("80") + playerRecord("000", "ana", "00000", '0'));
    EXPECT_EQ(rig.panes.grid().rows[1][1].rgb, 0x000000);
}

TEST(LeagueTables, MainTableMarksNamesAndShowsTheBonus)
{
    LeagueRig rig;
    // "400" is the current monthly main table; here the mark character, not the games, picks the
    // colour: ana has 7 games under 10 rounds yet is black with mark '1', while bob with mark '0'
    // is blue.
    rig.d(QStringLiteral("400") + mainRecord("007", "ana", '1', "01234", '0', "05") + mainRecord("012", "bob", '0', "00250", '1', "10"));
    const ReportGridState& grid = rig.panes.grid();
    EXPECT_EQ(grid.Title, QStringLiteral("GT M.lige 'Decembar 2026'"));
    EXPECT_EQ(grid.Cols, 5);
    const QStringList row1{rig.panes.Cell(1, 0), rig.panes.Cell(1, 2), rig.panes.Cell(1, 3), rig.panes.Cell(1, 4)};
    // Columns are rank, name, games, bonus ("05" becomes 5) and average.
    EXPECT_EQ(row1, (QStringList{"1.", "7", "5", "1.234"}));
    EXPECT_EQ(grid.rows[1][1].rgb, 0x000000);
    EXPECT_EQ(grid.rows[2][1].rgb, 0x0000FF);
    EXPECT_TRUE(grid.rows[2][1].bold);
    // "411" gives the final table of the previous weekly league, 10, titled KT.
    rig.d(QStringLiteral("411") + mainRecord("001", "ana", '1', "01000", '0', "00"));
    EXPECT_EQ(rig.panes.grid().Title, QStringLiteral("KT N.lige 10"));
}

TEST(LeagueTables, NoticesOfEmptyTables)
{
    LeagueRig rig;
    // For sub-kind 4 the second character is 0 for the main current table and 1 for the final
    // previous one, the third 0 for monthly and 1 for weekly; with no records each writes a
    // notice.
    rig.d(QStringLiteral("400"));
    rig.d(QStringLiteral("401"));
    rig.d(QStringLiteral("410"));
    rig.d(QStringLiteral("411"));
    // "E0x" is the current cup; the cup notices start with a space after the prefix.
    rig.d(QStringLiteral("E0x"));
    // S reads an archived period from the four digits after its kind: 1112 gives 'Novembar 2012'
    // for the monthly league and cup, 0002 gives weekly league 2.
    rig.d(QStringLiteral("S11112"));
    rig.d(QStringLiteral("S20002"));
    rig.d(QStringLiteral("S31112"));
    rig.d(QStringLiteral("S31"));  // no whole period: dropped
    // With 99 monthly rounds the main table notice names the 10th at midnight instead of the
    // four-player rule.
    rig.c.LeagueCupPeriods = QStringLiteral("01271126122699");
    rig.d(QStringLiteral("400"));
    const QString formed = QStringLiteral(" će biti formirana kada najmanje 4 igrača odigra minimalan broj partija!!");
    EXPECT_EQ(rig.chatTexts(),
              (QStringList{S + QStringLiteral("Glavna tabela Mesečnoj lige 'Decembar 2026'") + formed,
                           S + QStringLiteral("Glavna tabela Nedeljne lige 11") + formed,
                           S + QStringLiteral("nema odigranih partija u Mesečnoj ligi 'Novembar 2026'"),
                           S + QStringLiteral("nema odigranih partija u Nedeljnoj ligi 10"),
                           S + QStringLiteral(" nema odigranih partija u Kupu 'Decembar 2026'!"),
                           S + QStringLiteral("nema odigranih partija u Mesečnoj ligi 'Novembar 2012'!"),
                           S + QStringLiteral("nema odigranih partija u Nedeljnoj ligi 2!"),
                           S + QStringLiteral(" nema odigranih partija u Kupu 'Novembar 2012'!"),
                           S + QStringLiteral("Glavna tabela Mesečnoj lige 'Decembar 2026' će biti formirana 10-tog u mesecu, u ponoć!!")}));
    // Each empty table only writes to chat.
    EXPECT_FALSE(rig.panes.grid().Visible);
}

TEST(LeagueTables, CupTablesShowStatusNamesRowByRow)
{
    LeagueRig rig;
    // "E1x" is the previous cup, 'Novembar 2026'; two 18-character records make two rows.
    rig.d(QStringLiteral("E1x") + cupRecord("ana", '3', "  -2000") + cupRecord("bob", '2', "    120"));
    EXPECT_EQ(rig.panes.grid().Title, QStringLiteral("KT Kupa 'Novembar 2026'"));
    EXPECT_EQ(rig.panes.Cell(0, 3), QStringLiteral("Rezultat"));
    // ana's result "  -2000" is expected as the text "  Stat2", keeping its two leading spaces.
    EXPECT_EQ(rig.panes.Cell(1, 3), QStringLiteral("  Stat2"));
    EXPECT_EQ(rig.panes.Cell(2, 0), QStringLiteral("2."));
    EXPECT_EQ(rig.panes.Cell(2, 2), QStringLiteral("2"));

    // Archive kinds 1 and 2 show main tables, titled GT, with the year or number from the four
    // digits.
    rig.d(QStringLiteral("S20023") + mainRecord("003", "ana", '1', "00100", '0', "01"));
    EXPECT_EQ(rig.panes.grid().Title, QStringLiteral("GT N.lige 23"));
    rig.d(QStringLiteral("S11123") + mainRecord("003", "ana", '1', "00100", '0', "01"));
    EXPECT_EQ(rig.panes.grid().Title, QStringLiteral("GT M.lige 'Novembar 2023'"));
    rig.d(QStringLiteral("S30023") + cupRecord("ana", '1', "      5"));
    // Month digits 00 leave the raw digits in the cup title; one record gives the header plus one
    // row.
    EXPECT_EQ(rig.panes.grid().Title, QStringLiteral("KT Kupa 0023"));
    EXPECT_EQ(rig.panes.grid().rows.size(), 2);
}

TEST(LeagueResults, LeagueAndCupListingsKeepTheirColumns)
{
    LeagueRig rig;
    // After the 10-character name, '0' picks the current monthly league; with no records only a
    // notice is written.
    rig.d(QStringLiteral("5ana       0"));
    EXPECT_EQ(rig.chatTexts(), QStringList{S + QStringLiteral("Igrač ana nema odigranih partija u Ligi 'Decembar 2026'!")});
    EXPECT_FALSE(rig.panes.info().Visible);

    // A league result record: a lead flag, three 16-bit values from EncodeInt16, a 4-character
    // field, the padded opponent name and one more name.
    const QString rec = QStringLiteral("1") + EncodeInt16(-120) + EncodeInt16(60) + EncodeInt16(60) + QStringLiteral("  30")
                        + padRight(QStringLiteral("bob"), 10) + QStringLiteral("cica");
    // '1' after the name picks weekly league 11; the two records end with separators, while
    // "dropped" has none and is not listed.
    rig.d(QStringLiteral("5ana       1") + rec + sep() + QStringLiteral("0") + rec.mid(1) + sep() + QStringLiteral("dropped"));
    const QStringList lines = rig.infoTexts();
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], S + QStringLiteral("Rezultati igrača ana u Ligi 11:"));
    // Header and rows are 67 characters wide, so the columns line up in the fixed-width font.
    EXPECT_EQ(lines[2].size(), 67);
    EXPECT_EQ(lines[3], QString(67, QLatin1Char('-')));
    // The lead flag '1' ends the row with '+' and '0' with '-'; the 4-character field is shown
    // before the three encoded values.
    EXPECT_EQ(lines[4], QStringLiteral(" 1. ana        bob        cica         30    -120      60      60 +"));
    EXPECT_EQ(lines[4].size(), 67);
    EXPECT_TRUE(lines[5].endsWith(QLatin1Char('-')));
    // -120 is right-aligned in a 7-character column starting at position 42.
    EXPECT_EQ(lines[4].mid(42, 7), QStringLiteral("   -120"));
    EXPECT_EQ(rig.panes.info().lines[4].fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(rig.panes.info().lines[4].size, 9);
    // The league listing leaves SelStart at 0 and the selection font Arial.
    EXPECT_EQ(rig.panes.info().SelStart, 0);
    EXPECT_EQ(rig.panes.info().SelFontName, QStringLiteral("Arial"));

    // Cup records lack the 4-character field, and their rows are 62 characters wide.
    const QString cup = QStringLiteral("0") + EncodeInt16(-120) + EncodeInt16(0) + EncodeInt16(120)
                        + padRight(QStringLiteral("bob"), 10) + QStringLiteral("cica");
    rig.d(QStringLiteral("Dana       ") + cup + sep() + sep() + cup + sep());
    const QStringList cl = rig.infoTexts();
    ASSERT_EQ(cl.size(), 6);  // the empty piece ends the listing
    EXPECT_EQ(cl[2].size(), 62);
    EXPECT_EQ(cl[4], QStringLiteral(" 1. ana        bob        cica          -120      0    120   -"));
    // -120 is right-aligned in a 5-character column starting at position 39.
    EXPECT_EQ(cl[4].mid(39, 5), QStringLiteral(" -120"));
    // The cup listing leaves SelStart at -1, unlike the league one.
    EXPECT_EQ(rig.panes.info().SelStart, -1);

    rig.chat.clear();
    // A name with no records gives the cup notice for the current period.
    rig.d(QStringLiteral("Dana       "));
    EXPECT_EQ(rig.chatTexts(), QStringList{S + QStringLiteral("Igrač ana nema odigranih partija u Kupu 'Decembar 2026' !!")});
}

TEST(LeagueResults, PointsTableSharesRanksOnTies)
{
    LeagueRig rig;
    // A points record: name padded to 10 followed by the points.
    const auto r = [](const char* name, const char* points) { return padRight(QString::fromLatin1(name), 10) + QString::fromLatin1(points); };
    // dule's points have only two digits, yet the record is still shown, as 30.
    rig.d(QStringLiteral("N") + r("ana", "00050") + r("bob", "00040") + r("cica", "00040") + r("dule", "30"));
    const QStringList lines = rig.infoTexts();
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("       Rbr   Igrač       Bodovi"));
    EXPECT_EQ(lines[2], QStringLiteral("        1.   ana             50"));
    EXPECT_EQ(lines[3], QStringLiteral("        2.   bob             40"));
    // Equal points share a rank and the next rank skips: 50, 40, 40, 30 give 1, 2, 2, 4.
    EXPECT_EQ(lines[4], QStringLiteral("        2.   cica            40"));
    EXPECT_EQ(lines[5], QStringLiteral("        4.   dule            30"));
    EXPECT_EQ(lines[6], QStringLiteral("      ") + QString(26, QLatin1Char('-')));
    // ana is the rig's user name, and only her row is expected bold.
    EXPECT_TRUE(rig.panes.info().lines[2].bold);
    EXPECT_FALSE(rig.panes.info().lines[3].bold);

    // After a line feed, the four digits following eva's record give her rank: 0012 shows as 12.
    rig.d(QStringLiteral("N") + r("ana", "00050") + Chr(10) + r("eva", "00007") + QStringLiteral("0012"));
    EXPECT_EQ(rig.infoTexts().value(3), QStringLiteral("       12.   eva              7"));
    rig.d(QStringLiteral("N") + r("ana", "00050") + Chr(10));
    // A line feed with nothing after it adds no row, leaving four lines.
    EXPECT_EQ(rig.infoTexts().size(), 4);
}

}  // namespace
