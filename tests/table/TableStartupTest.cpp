/*
 * These tests check the table's start-up, TableSession's load run on a fresh TableRig. Each test
 * can write preferences or the month file before load(), then reads back the session, the engine,
 * the shared globals and the rig's hook counters. load() returns Connecting when the start-up
 * reaches the connect step. It returns Quit when the month file is missing or bad; then a message
 * box is shown, the program quits and no connect is made.
 */
#include "TableRig.h"
#include "platform/Text.h"
#include "shell/Outlines.h"
#include "table/TableLayout.h"

#include <gtest/gtest.h>
#include <functional>

using kv::TableSession;
using kvtest::TableRig;

TEST(TableStartup, DefaultsWithoutPrefIni)
{
    TableRig r;
    // With no preference file every setting takes its default, and the start-up still reaches
    // Connecting.
    ASSERT_EQ(r.load(), TableSession::LoadResult::Connecting);
    const TableSession& s = *r.session;
    const kv::TableEngine& t = *r.engine;

    EXPECT_EQ(r.g.settings.CardSetOffset, 0);
    EXPECT_EQ(s.CardWidth, 1350);
    EXPECT_EQ(s.CardStrip, QStringLiteral("slike/karte.gif"));
    EXPECT_TRUE(s.mnKarte1[0].Checked);
    EXPECT_FALSE(s.mnKarte1[1].Checked);
    EXPECT_EQ(r.g.settings.SoundSetting, QStringLiteral("1"));
    EXPECT_TRUE(t.frmMenu.Zvuk1.Checked);
    EXPECT_TRUE(t.frmMenu.mnZvuk.Checked);
    EXPECT_TRUE(t.frmMenu.dm2.Checked);
    EXPECT_FALSE(t.frmMenu.mnUputstva.Checked);
    EXPECT_EQ(t.P[1].Left, 300);  // spread hand
    EXPECT_TRUE(s.mnRasKarte.Checked);
    EXPECT_EQ(r.g.settings.CardSortOrder, 0);
    EXPECT_TRUE(t.frmMenu.mnSortKart1[0].Checked);
    EXPECT_EQ(r.g.settings.Notifications, QStringLiteral("00"));
    // The window stands at the design place, unscaled at DPI scale 1.
    EXPECT_EQ(s.WindowLeft, kv::layout::kWindow.Left);
    EXPECT_EQ(s.WindowTop, kv::layout::kWindow.Top);
    EXPECT_FALSE(r.engine->PlayerPicturesOff);

    // Hand and trick places.
    EXPECT_EQ(t.P[2].Left, 1810);
    // Cards 2 to 12 step by (5210 − 1810) / 10 = 340 from each other.
    EXPECT_EQ(t.P[12].Left, 5210);
    // Only card 1 is visible at load. The other eleven share its top edge.
    for (int i = 2; i <= 12; ++i) {
        EXPECT_FALSE(t.P[i].Visible);
        EXPECT_EQ(t.P[i].Top, t.P[1].Top);
    }
    EXPECT_EQ(t.HandCardTop, 7170);
    EXPECT_EQ(t.TrickCardLeft[1], 3330);
    EXPECT_EQ(t.TrickCardLeft[2], 3930);
    EXPECT_EQ(t.TrickCardLeft[3], 2790);
    EXPECT_EQ(t.TrickCardTop[1], 5130);
    // The seat layout's first entry agrees with TrickCardLeft[1], 3330.
    EXPECT_EQ(s.SeatLayout[1][1][1], 3330);
    EXPECT_EQ(s.SeatLayout[3][2][2], kv::layout::kIgrac1[2].Top);
    EXPECT_EQ(s.SeatLayout[9][1][1], 0);  // seat 1 has no open-hand grid
    EXPECT_EQ(s.SeatLayout[9][1][3], kv::layout::kGrid2[3].Left);
    // Sort order 0 stacks the twelve hand cards in their natural order.
    EXPECT_EQ(s.HandCardStacking, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    // State and word tables.
    EXPECT_EQ(t.Phase, 0);
    EXPECT_EQ(s.TrickPauseMs, 500);
    EXPECT_FALSE(s.NotSeatOneAtLoad);
    EXPECT_EQ(t.Status.Caption, QStringLiteral("Prijavljivanje igrača..."));
    EXPECT_EQ(t.LastStatusCode, 0);
    EXPECT_EQ(s.SuitNames[1][3], QStringLiteral("Žir"));
    EXPECT_EQ(s.GenderWords[1][1], QStringLiteral("prošla"));
    ASSERT_EQ(s.SmileyCodes.size(), 28);
    // Indices 3 and 19 show that the codes are told apart by letter case.
    EXPECT_EQ(s.SmileyCodes[3], QStringLiteral(":P"));
    EXPECT_EQ(s.SmileyCodes[19], QStringLiteral(":p"));
    EXPECT_EQ(s.SmileyCodes[27], QStringLiteral(":s"));
    // The rig's month file supplies these names. The first and twelfth are read from it.
    EXPECT_EQ(r.g.window.MonthNames[1], QStringLiteral("Mesec1"));
    EXPECT_EQ(r.g.window.MonthNames[12], QStringLiteral("Mesec12"));
    EXPECT_FALSE(s.Meni.Enabled);
    EXPECT_FALSE(s.Meni10.Enabled);
    // Row labels are a blank, the number and a period, with no padding to a common width.
    EXPECT_EQ(s.Grid5.cell(1, 0), QStringLiteral(" 1."));
    EXPECT_EQ(s.Grid5.cell(10, 0), QStringLiteral(" 10."));

    // The window's outline.
    EXPECT_EQ(r.g.window.RegionDataSize, 880);
    // The region the rig received is the same data the start-up built, which has 53 rectangles.
    EXPECT_EQ(r.appliedRegion, r.g.window.RegionData);
    EXPECT_EQ(kv::regionRects(r.appliedRegion).size(), 53);

    // Hooks, in the start-up's order of use.
    EXPECT_EQ(r.shows, 1);
    EXPECT_EQ(r.trayTip, QStringLiteral("Kvirol"));
    EXPECT_EQ(r.unloads, 1);
    EXPECT_EQ(r.hides, 0);
    EXPECT_EQ(r.connects, 1);
    EXPECT_FALSE(r.g.session.IsConnected);
    EXPECT_TRUE(r.boxes.isEmpty());
}

TEST(TableStartup, SettingCases)
{
    struct Case {
        const char* name;
        QList<std::array<QString, 3>> prefs;  // section, key, value
        std::function<void(const TableRig&)> check;
    };
    const QString Pref = QStringLiteral("Pref"), PrefC = QStringLiteral("PrefC");
    const auto designPlace = [](const TableRig& r) {
        EXPECT_EQ(r.session->WindowTop, kv::layout::kWindow.Top);
        EXPECT_EQ(r.session->WindowLeft, kv::layout::kWindow.Left);
    };
    const auto standard = [](const TableRig& r) {
        EXPECT_EQ(r.g.settings.CardSetOffset, 0);
        EXPECT_EQ(r.session->CardWidth, 1350);
        EXPECT_EQ(r.engine->TrickCardLeft[1], 3330);
        EXPECT_EQ(r.engine->TrickCardLeft[3], 2790);
        EXPECT_TRUE(r.session->mnKarte1[0].Checked);
    };
    const Case cases[] = {
        {"Top2 zero", {{PrefC, "Top2", "0"}, {PrefC, "Left2", "700"}}, designPlace},
        {"Top2 negative", {{PrefC, "Top2", "-40"}, {PrefC, "Left2", "700"}}, designPlace},
        {"Top2 text", {{PrefC, "Top2", "abc"}, {PrefC, "Left2", "700"}}, designPlace},
        {"Top2 without Left2", {{PrefC, "Top2", "1200"}},
         [](const TableRig& r) {
             EXPECT_EQ(r.session->WindowTop, 1200);
             EXPECT_EQ(r.session->WindowLeft, 0);
         }},
        {"Top2 and Left2", {{PrefC, "Top2", "1200x"}, {PrefC, "Left2", " 3000"}},
         [](const TableRig& r) {
             EXPECT_EQ(r.session->WindowTop, 1200);
             EXPECT_EQ(r.session->WindowLeft, 3000);
         }},
        {"Slike 1", {{Pref, "Slike", "1"}}, [](const TableRig& r) { EXPECT_TRUE(r.engine->PlayerPicturesOff); }},
        {"Slike 2", {{Pref, "Slike", "2"}}, [](const TableRig& r) { EXPECT_FALSE(r.engine->PlayerPicturesOff); }},
        {"VidiKarte 1", {{Pref, "VidiKarte", "1"}}, [](const TableRig& r) { EXPECT_FALSE(r.engine->frmMenu.dm2.Checked); }},
        {"Uput 1", {{Pref, "Uput", "1"}}, [](const TableRig& r) { EXPECT_TRUE(r.engine->frmMenu.mnUputstva.Checked); }},
        {"Zvuk empty", {{Pref, "Zvuk", ""}},
         [](const TableRig& r) {
             EXPECT_EQ(r.g.settings.SoundSetting, "1");
             EXPECT_TRUE(r.engine->frmMenu.Zvuk1.Checked);
         }},
        {"Zvuk 3", {{Pref, "Zvuk", "3"}},
         [](const TableRig& r) {
             EXPECT_EQ(r.g.settings.SoundSetting, "3");
             EXPECT_FALSE(r.engine->frmMenu.Zvuk1.Checked);
             EXPECT_FALSE(r.engine->frmMenu.mnZvuk.Checked);
         }},
        {"Zvuk 2", {{Pref, "Zvuk", "2"}},
         [](const TableRig& r) {
             EXPECT_EQ(r.g.settings.SoundSetting, "2");
             EXPECT_TRUE(r.engine->frmMenu.Zvuk1.Checked);
             EXPECT_TRUE(r.engine->frmMenu.mnZvuk.Checked);
         }},
        {"Notifikacija 1", {{Pref, "Notifikacija", "1"}}, [](const TableRig& r) { EXPECT_EQ(r.g.settings.Notifications, "00"); }},
        {"Notifikacija 101", {{Pref, "Notifikacija", "101"}}, [](const TableRig& r) { EXPECT_EQ(r.g.settings.Notifications, "00"); }},
        {"Notifikacija 10", {{Pref, "Notifikacija", "10"}}, [](const TableRig& r) { EXPECT_EQ(r.g.settings.Notifications, "10"); }},
        {"Karte 1", {{Pref, "Karte", "1"}},
         [](const TableRig& r) {
             // Card set 1 changes the offset, the card width, the strip and trick places 1 and 3.
             // Trick place 2 stays at 3930.
             EXPECT_EQ(r.g.settings.CardSetOffset, 33);
             EXPECT_EQ(r.session->CardWidth, 1110);
             EXPECT_EQ(r.session->CardStrip, QStringLiteral("slike/karte1.gif"));
             EXPECT_EQ(r.engine->TrickCardLeft[1], 3430);
             EXPECT_EQ(r.engine->TrickCardLeft[2], 3930);
             EXPECT_EQ(r.engine->TrickCardLeft[3], 3000);
             EXPECT_EQ(r.session->SeatLayout[1][1][1], 3430);
             EXPECT_TRUE(r.session->mnKarte1[1].Checked);
             EXPECT_FALSE(r.session->mnKarte1[0].Checked);
         }},
        {"Karte 0", {{Pref, "Karte", "0"}}, standard},
        {"Karte 2", {{Pref, "Karte", "2"}}, standard},
        {"Karte true", {{Pref, "Karte", "true"}}, standard},
        {"SortK 1", {{Pref, "SortK", "1"}},
         [](const TableRig& r) {
             EXPECT_EQ(r.g.settings.CardSortOrder, 1);
             EXPECT_TRUE(r.engine->frmMenu.mnSortKart1[1].Checked);
             EXPECT_FALSE(r.engine->frmMenu.mnSortKart1[0].Checked);
             // Sort order 1 reverses the ten playing cards, while cards 11 and 12 stay last.
             EXPECT_EQ(r.session->HandCardStacking, (QList<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 11, 12}));
         }},
        {"SortK 2", {{Pref, "SortK", "2"}},
         [](const TableRig& r) {
             // A value other than 0 or 1 falls back to order 0.
             EXPECT_EQ(r.g.settings.CardSortOrder, 0);
             EXPECT_TRUE(r.engine->frmMenu.mnSortKart1[0].Checked);
         }},
        {"RasiriK 0", {{Pref, "RasiriK", "0"}},
         [](const TableRig& r) {
             // Without the spread only card 1 moves, from 300 to 1470. Card 2 keeps its 1810.
             EXPECT_EQ(r.engine->P[1].Left, 1470);
             EXPECT_FALSE(r.session->mnRasKarte.Checked);
             EXPECT_EQ(r.engine->P[2].Left, 1810);
         }},
        {"RasiriK 1", {{Pref, "RasiriK", "1"}},
         [](const TableRig& r) {
             EXPECT_EQ(r.engine->P[1].Left, 300);
             EXPECT_TRUE(r.session->mnRasKarte.Checked);
             EXPECT_EQ(r.engine->P[12].Left, 5210);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh rig, and its preferences are written before load() reads them.
        TableRig r;
        for (const auto& p : c.prefs)
            r.pref(p[0], p[1], p[2]);
        ASSERT_EQ(r.load(), TableSession::LoadResult::Connecting);
        c.check(r);
    }
}

TEST(TableStartup, ScalesDesignPlacesButNotCardWidths)
{
    TableRig r;
    r.g.window.DpiScale = 1.25;
    r.pref("Pref", "Karte", "1");
    r.load();
    const kv::TableEngine& t = *r.engine;
    EXPECT_EQ(t.P[1].Left, 375);           // 300 x 1.25
    EXPECT_EQ(t.P[2].Left, 2262);          // 1810 x 1.25 = 2262.5, half to even
    EXPECT_EQ(t.P[12].Left, 6512);         // 5210 x 1.25 = 6512.5
    EXPECT_EQ(t.HandCardTop, 8962);        // 7170 x 1.25 = 8962.5
    EXPECT_EQ(r.session->CardWidth, 1110); // as it stands
    // TrickCardLeft[1] keeps card set 1's 3430 unscaled, while TrickCardLeft[2] and the trick top
    // are scaled.
    EXPECT_EQ(t.TrickCardLeft[1], 3430);
    EXPECT_EQ(t.TrickCardLeft[2], 4912);   // 3930 x 1.25 = 4912.5
    EXPECT_EQ(t.TrickCardTop[1], 6412);    // 5130 x 1.25 = 6412.5
}

TEST(TableStartup, NotSeatOneAtLoadFollowsTheSeat)
{
    // A rig at seat 0 loads with NotSeatOneAtLoad set, unlike the default seat in
    // DefaultsWithoutPrefIni.
    TableRig r(0);
    r.load();
    EXPECT_TRUE(r.session->NotSeatOneAtLoad);
}

TEST(TableStartup, MonthFile)
{
    struct Case {
        const char* name;
        int lines;  // -1: no file
        QString box;
    };
    const Case cases[] = {
        {"eleven lines", 11, QStringLiteral("Kvirol|Fajl 'Meseci.txt' nije dobar!")},
        {"empty", 0, QStringLiteral("Kvirol|Fajl 'Meseci.txt' nije dobar!")},
        {"missing", -1, QStringLiteral("Kvirol|Fajl 'Meseci.txt' ne postoji!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableRig r;
        // The rig either deletes the month file or writes the given number of lines.
        if (c.lines < 0)
            r.removeMonths();
        else
            r.writeMonths(c.lines);
        // Eleven lines and an empty file give the same "not good" box; a missing file gives its
        // own box. In every case the start-up quits before connecting.
        EXPECT_EQ(r.load(), TableSession::LoadResult::Quit);
        EXPECT_EQ(r.boxes, QStringList{c.box});
        EXPECT_EQ(r.quits, 1);
        EXPECT_EQ(r.connects, 0);  // no further start-up step
    }

    TableRig thirteen;
    // Thirteen lines are accepted. The twelfth name is still read and the extra line causes no
    // box.
    thirteen.writeMonths(13);
    EXPECT_EQ(thirteen.load(), TableSession::LoadResult::Connecting);
    EXPECT_EQ(thirteen.g.window.MonthNames[12], QStringLiteral("Mesec12"));
    EXPECT_TRUE(thirteen.boxes.isEmpty());
    EXPECT_EQ(thirteen.quits, 0);
}

TEST(TableStartup, MonthFileIsWindows1250WithAnyLineEnd)
{
    TableRig r;
    QFile f(r.program.file(QStringLiteral("Meseci.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file mixes LF, CRLF and CR line ends and has one byte outside ASCII. The last line has
    // no line end, and that still makes twelve names.
    f.write("Jan\nFeb\r\nMar\rApr\r\n\x8Eut\r\n6\n7\n8\n9\n10\n11\n12");  // no end after the last line
    f.close();
    ASSERT_EQ(r.load(), TableSession::LoadResult::Connecting);
    EXPECT_EQ(r.g.window.MonthNames[3], QStringLiteral("Mar"));
    // The byte outside ASCII must come out as Windows-1250 decodes it, not as Latin-1.
    EXPECT_EQ(r.g.window.MonthNames[5], QStringLiteral("Žut"));
    EXPECT_EQ(r.g.window.MonthNames[12], QStringLiteral("12"));
}

TEST(TableStartup, ShippedMonthFileReads)
{
    TableRig r;
    // The session is rebuilt over the assets directory so that load() reads the month file that
    // ships with the program, not the rig's file.
    r.session = std::make_unique<kv::TableSession>(r.g, *r.engine, *r.settings, kvtest::assetsDir(), r);
    ASSERT_EQ(r.load(), TableSession::LoadResult::Connecting);
    EXPECT_EQ(r.g.window.MonthNames[1], QStringLiteral("Januar"));
    EXPECT_EQ(r.g.window.MonthNames[12], QStringLiteral("Decembar"));
    EXPECT_TRUE(r.boxes.isEmpty());
}

// The table window's DebugAsc: each character's Windows-1250 code after a
// blank, the code page's letters by their byte and not by their Unicode
// number, control characters of the protocol as they are, "?" for a
// character the code page lacks; nothing for no text.
TEST(TableStartup, DebugAscGivesEachCharactersCodeAfterABlank)
{
    const struct {
        QString text;
        const char* codes;
    } cases[] = {
        {QString(), ""},
        {QStringLiteral("abc"), " 97 98 99"},
        {QStringLiteral(" "), " 32"},
        {QString::fromUtf8("čćšđž"), " 232 230 154 240 158"},
        {QString(kv::Chr(0)) + kv::Chr(223) + kv::Chr(254) + kv::Chr(255), " 0 223 254 255"},
        {QString::fromUtf8("→"), " 63"},
    };
    // The expected string includes the leading blank before the first code, and empty text gives
    // an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(TableSession::DebugAsc(c.text), QLatin1String(c.codes)) << c.text.toStdString();
}
