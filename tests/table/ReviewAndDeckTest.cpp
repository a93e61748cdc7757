/*
 * Tests the saved-game review list and the deck switch through TableRig. Each test seeds the rig's
 * globals, saved-game files or seat, calls load(), then checks the session's grid and captions or
 * the engine's card and button models after mnKarte1_Click.
 */
#include "TableRig.h"

#include <gtest/gtest.h>

using kv::TableSession;
using kvtest::TableRig;

namespace {

// Builds a name as "Part" + number + three names right-padded to 10 + bule + seat, joined by
// dashes. The grid expectations show the padded names come back unchanged, so "Ana" appears as
// "Ana" plus seven spaces.
QString savedGameName(const QString& number, const QString& a, const QString& b, const QString& c,
                      const QString& bule, int seat)
{
    return QStringLiteral("Part") + number + "-" + kv::padRight(a, 10) + "-" + kv::padRight(b, 10) + "-" +
           kv::padRight(c, 10) + "-" + bule + "-" + QString::number(seat);
}

// Opening for writing creates an empty file that QFile closes on destruction; only the name
// matters to the review list.
void touch(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

}  // namespace

TEST(TableReview, ListsSavedGamesHighestNumberFirst)
{
    TableRig r;
    r.g.session.ReviewMode = 1;
    r.removeMonths();  // not read in review: a bad month file does not stop it
    QDir(r.data.path()).mkpath(QStringLiteral("Partije"));
    const QString dir = r.data.file(QStringLiteral("Partije/"));
    touch(dir + savedGameName("000975", "Ana", "Boško", "Ćira", "030", 1));
    touch(dir + savedGameName("012001", "Dragan", "Ema", "Filip", "100", 3));
    touch(dir + savedGameName("001500", "Goca", "Hana", "Ivan", "050", 2));

    ASSERT_EQ(r.load(), TableSession::LoadResult::Review);
    const kv::GridModel& grid = r.session->GridPP;
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Text[0], (QStringList{"Br.part.", "1. Igrač", "2. Igrač", "3. Igrač", "Bula"}));
    EXPECT_EQ(grid.ColWidth, (QVector<int>{850, 1550, 1550, 1550, 700}));
    EXPECT_EQ(grid.ColAlignment, (QVector<int>{2, 2, 2, 2, 2}));
    EXPECT_EQ(grid.Text[1], (QStringList{"012001", "Dragan    ", "Ema       ", "Filip     ", "100"}));
    EXPECT_EQ(grid.cell(2, 0), QStringLiteral("001500"));
    EXPECT_EQ(grid.Text[3], (QStringList{"000975", "Ana       ", "Boško     ", "Ćira      ", "030"}));
    // The count leaves out the header row.
    EXPECT_EQ(r.session->lblUkPartija1.Caption, QStringLiteral("3"));
    EXPECT_TRUE(r.session->Frame4Visible);
    EXPECT_TRUE(r.engine->Frame3.Visible);

    // The start window stays loaded and hidden; nothing after the list runs.
    EXPECT_EQ(r.hides, 1);
    EXPECT_EQ(r.unloads, 0);
    EXPECT_EQ(r.connects, 0);
    EXPECT_TRUE(r.boxes.isEmpty());
    EXPECT_TRUE(r.session->SmileyCodes.isEmpty());
    EXPECT_EQ(r.g.settings.Notifications, QString());
}

TEST(TableReview, NoSavedGamesGivesTheHeaderAndZero)
{
    TableRig r;
    r.g.session.ReviewMode = 1;
    ASSERT_EQ(r.load(), TableSession::LoadResult::Review);
    EXPECT_EQ(r.session->GridPP.Rows(), 1);
    EXPECT_EQ(r.session->lblUkPartija1.Caption, QStringLiteral("0"));
}

TEST(TableReview, ShortNamesAndTextNumbersDoNotBreakTheList)
{
    TableRig r;
    r.g.session.ReviewMode = 1;
    r.g.window.DpiScale = 1.2;
    // An injected list of names in place of files. "Part" alone gives an empty number, and "-A"
    // leaves a single unpadded name.
    r.savedGames = QStringList{"Part", "Part00x100-A", "Part000200-B", "Part001000-C"};
    ASSERT_EQ(r.load(), TableSession::LoadResult::Review);
    const kv::GridModel& grid = r.session->GridPP;
    ASSERT_EQ(grid.Rows(), 5);
    // Texts (the empty one too) before numbers in descending order; numbers by value.
    EXPECT_EQ(grid.cell(1, 0), QStringLiteral("00x100"));
    EXPECT_EQ(grid.cell(2, 0), QString());
    EXPECT_EQ(grid.cell(3, 0), QStringLiteral("001000"));
    EXPECT_EQ(grid.cell(4, 0), QStringLiteral("000200"));
    // The name after the dash is taken as it stands, with no padding added.
    EXPECT_EQ(grid.cell(3, 1), QStringLiteral("C"));
    EXPECT_EQ(grid.ColWidth[0], 1020);  // 850 x 1.2
    EXPECT_EQ(r.session->lblUkPartija1.Caption, QStringLiteral("4"));
}

// ---------------------------------------------------------------------------

TEST(TableDeck, SeatTwoSwitchesToTheHungarianDeck)
{
    // Seat 2. The Hungarian deck sets offset 33 and width 1110. The expectations tie
    // TrickCardLeft[1] to P1[2] and TrickCardLeft[3] to P1[1], while P1[3] keeps its place.
    // Switching back gives width 1350 and the standard places.
    TableRig r(2);
    r.load();
    kv::TableEngine& t = *r.engine;
    const int thirdLeft = t.P1[3].Left;
    r.session->mnKarte1_Click(1);
    EXPECT_EQ(r.g.settings.CardSetOffset, 33);
    EXPECT_EQ(r.session->CardWidth, 1110);
    EXPECT_EQ(t.P1[2].Left, 3430);
    EXPECT_EQ(t.P1[1].Left, 3000);
    EXPECT_EQ(t.P1[3].Left, thirdLeft);
    EXPECT_EQ(t.TrickCardLeft[1], 3430);
    EXPECT_EQ(t.TrickCardLeft[3], 3000);
    EXPECT_EQ(r.session->CardStrip, QStringLiteral("slike/karte1.gif"));
    EXPECT_EQ(r.session->SmallStrip, QStringLiteral("slike/k1_1.png"));
    EXPECT_TRUE(r.session->mnKarte1[1].Checked);
    EXPECT_FALSE(r.session->mnKarte1[0].Checked);

    r.session->mnKarte1_Click(0);
    EXPECT_EQ(r.session->CardWidth, 1350);
    EXPECT_EQ(t.P1[2].Left, 3330);
    EXPECT_EQ(t.P1[1].Left, 2790);
    EXPECT_EQ(t.TrickCardLeft[1], 3330);
    EXPECT_EQ(t.TrickCardLeft[3], 2790);
}

TEST(TableDeck, RelabelsSuitButtonsButNeverTheSixth)
{
    TableRig r(1);
    r.load();
    kv::TableEngine& t = *r.engine;
    // Index 4 starts as "Žir" and index 5 as "Herc". Only 0, 3 and 4 follow the deck, so index 5
    // keeps "Herc" even in the Hungarian set, and 1 and 2 never change.
    const QString before[6] = {"Herc", "Dalje", "Igra", "Pik", "Žir", "Herc"};
    for (int i = 0; i <= 5; ++i)
        t.L[i].Caption = before[i];
    r.session->mnKarte1_Click(1);
    const QString hungarian[6] = {"Srce", "Dalje", "Igra", "List", "Žir", "Herc"};
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(t.L[i].Caption, hungarian[i]) << i;
    r.session->mnKarte1_Click(0);
    const QString standard[6] = {"Herc", "Dalje", "Igra", "Pik", "Tref", "Herc"};
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(t.L[i].Caption, standard[i]) << i;
}

TEST(TableDeck, RedrawsTwelveCardsWhileTheTalonIsInTheHand)
{
    for (bool talon : {false, true}) {
        SCOPED_TRACE(talon);
        TableRig r(1);
        r.load();
        kv::TableEngine& t = *r.engine;
        // Faces are code − 48 + offset 33: code 48 → 33, the tenth card code 57 → 42, and the
        // twelfth code 59 → 44. P[11].Visible decides whether the twelfth card is drawn too.
        r.g.table.Hands[1] = QStringLiteral("0123456789:;");  // codes 48..59
        t.P[11].Visible = talon;
        r.session->mnKarte1_Click(1);
        EXPECT_EQ(t.P[1].Face, 33);
        EXPECT_EQ(t.P[10].Face, 42);
        EXPECT_EQ(t.P[12].Visible, talon);
        if (talon) {
            EXPECT_EQ(t.P[12].Face, 44);
        }
    }
}

TEST(TableDeck, SpectatorKeepsTheOldWidthsAndPlaces)
{
    // Seat 5 watches seat 2. Width and P1 places stay, but trick places and faces follow the deck:
    // code 64 → 64 − 48 + 33 = 49.
    TableRig r(5);  // watching seat 2
    r.g.lobby.SpectatorViewSeat = QStringLiteral("2");
    r.load();
    kv::TableEngine& t = *r.engine;
    r.g.table.Hands[2] = QStringLiteral("@ABCDEFGHI");  // codes 64..73
    const int left1 = t.P1[1].Left, left3 = t.P1[3].Left;
    r.session->mnKarte1_Click(1);
    EXPECT_EQ(r.session->CardWidth, 1350);
    EXPECT_EQ(t.P1[1].Left, left1);
    EXPECT_EQ(t.P1[3].Left, left3);
    EXPECT_EQ(t.TrickCardLeft[1], 3330);
    EXPECT_EQ(t.P[1].Face, 64 - 48 + 33);  // the pictures do change
}

TEST(TableDeck, NoSeatAndNoWatchedSeatRedrawNothing)
{
    // Seat 0 has no hand to redraw, yet the width and trick places still change.
    TableRig r(0);
    r.load();
    kv::TableEngine& t = *r.engine;
    r.session->mnKarte1_Click(1);
    EXPECT_FALSE(t.P[1].Visible);
    EXPECT_EQ(r.session->CardWidth, 1110);
    EXPECT_EQ(t.TrickCardLeft[1], 3430);  // set also without a seat

    TableRig spectator(4);
    // A watched seat that is not a number also leaves the cards hidden.
    spectator.g.lobby.SpectatorViewSeat = QStringLiteral("x");
    spectator.load();
    spectator.session->mnKarte1_Click(1);
    EXPECT_FALSE(spectator.engine->P[1].Visible);
}
