// The smiley and sound palettes: the cell under the mouse, the hover frame's
// place, and what a pick sends and shows at the table and in the lobby.
#include "chat/ChatPickers.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

using kv::PaletteKind;

TEST(ChatPickers, CellsAreClampedOneStepPastTheEdgeAndTheFrameUsesItsOwnGrid)
{
    struct Case {
        PaletteKind kind;
        double twips;
        int axis;
        double scale;
        int cell;   // column or row recorded
        int frame;  // Left or Top returned
    };
    const Case cases[] = {
        {PaletteKind::Smiley, 0, 0, 1.0, 0, 100},
        {PaletteKind::Smiley, 792, 0, 1.0, 0, 100},
        {PaletteKind::Smiley, 793, 0, 1.0, 1, 900},
        {PaletteKind::Smiley, 6 * 793 + 10, 0, 1.0, 6, 4900},
        {PaletteKind::Smiley, 7 * 793 + 10, 0, 1.0, 6, 4900},   // the strip past the 7th column
        {PaletteKind::Smiley, 8 * 793 + 10, 0, 1.0, 8, 6500},   // dragged further: outside the grid
        {PaletteKind::Smiley, 4 * 576 + 1, 1, 1.0, 3, 1720},    // the strip below the 4th row
        {PaletteKind::Sound, 4 * 793 + 1, 0, 1.0, 3, 2500},
        {PaletteKind::Sound, 3 * 576 + 1, 1, 1.0, 2, 1170},
        {PaletteKind::Smiley, 2 * 793 * 0.8 + 1, 0, 0.8, 2, 1360},  // 120 dpi
        {PaletteKind::Smiley, 576 * 0.8 + 1, 1, 0.8, 1, 496},
    };
    for (const Case& c : cases) {
        kv::PickerCell cell{-9, -9};
        EXPECT_EQ(kv::GetFramePos(c.kind, c.twips, c.axis, c.scale, cell), c.frame) << c.twips;
        EXPECT_EQ(c.axis == 0 ? cell.col : cell.row, c.cell) << c.twips;
        EXPECT_EQ(c.axis == 0 ? cell.row : cell.col, -9);  // the other coordinate is kept
    }
    EXPECT_FALSE(kv::CellInGrid(PaletteKind::Smiley, {8, 0}));
    EXPECT_TRUE(kv::CellInGrid(PaletteKind::Smiley, {6, 3}));
    EXPECT_FALSE(kv::CellInGrid(PaletteKind::Sound, {0, 3}));
}

TEST(ChatPickers, TablePicksSendTheirRelays)
{
    const kv::PickOutcome smiley = kv::TableSmileyPick({4, 0}, 2);  // the fifth smiley
    EXPECT_EQ(smiley.chat.salji, QStringList{QString(kv::Chr(14)) + QStringLiteral("204")});
    EXPECT_EQ(smiley.facePicture, 4);
    EXPECT_EQ(smiley.sound, "s5.wav");
    EXPECT_EQ(kv::TableSmileyPick({6, 3}, 1).chat.salji, QStringList{QString(kv::Chr(14)) + QStringLiteral("127")});

    EXPECT_EQ(kv::TableSoundPick({0, 2}, 1).chat.salji, QStringList{"B19"});   // the ninth sound
    EXPECT_EQ(kv::TableSoundPick({3, 2}, 1).chat.salji, QStringList{"B112"});  // the twelfth
    EXPECT_EQ(kv::TableSoundPick({3, 2}, 1).sound, "Sn12.wav");
    EXPECT_TRUE(kv::TableSoundPick({3, 2}, 1).chat.lines.isEmpty());

    // A cell outside the grid, or a user who is not seated, picks nothing.
    EXPECT_TRUE(kv::TableSmileyPick({8, 0}, 1).chat.salji.isEmpty());
    EXPECT_TRUE(kv::TableSoundPick({0, 0}, 4).chat.salji.isEmpty());
}

TEST(ChatPickers, LobbySmileyGoesIntoTheInputAtTheCaret)
{
    const kv::PickOutcome pick = kv::LobbySmileyPick({0, 0}, QStringLiteral("abcdef"), 3);
    EXPECT_EQ(pick.inputText, "abc :) def");
    EXPECT_EQ(pick.inputCaret, 7);
    EXPECT_TRUE(pick.chat.saljiS.isEmpty() && pick.chat.salji.isEmpty());
    EXPECT_EQ(kv::LobbySmileyPick({2, 1}, QString(), 0).inputText, " :O) ");  // smiley 9
    EXPECT_EQ(kv::LobbySmileyPick({0, 0}, QStringLiteral("ab"), 99).inputText, "ab :) ");
}

TEST(ChatPickers, LobbySoundGoesToTheOneMemberOfTheCaptionOnly)
{
    const QString one = QStringLiteral("Slanje poruke igraču:   Marko ");
    const kv::PickOutcome pick = kv::LobbySoundPick({0, 1}, QStringLiteral("Pera"), QStringLiteral("Marko"), one, 3);
    EXPECT_EQ(pick.sound, "Sn5.wav");
    EXPECT_EQ(pick.chat.saljiS, QStringList{QString(kv::Chr(1)) + QStringLiteral("EMarko     05")});
    ASSERT_EQ(pick.chat.lines.size(), 1);
    EXPECT_EQ(pick.chat.lines[0].text, "Pera->Marko: zs 5");
    EXPECT_EQ(pick.chat.lines[0].pane, 1);
    EXPECT_EQ(pick.chat.lines[0].colour, 3);
    EXPECT_FALSE(pick.chat.clearInput);  // the line being typed stays

    for (const char* caption : {"Slanje poruke svim igračima", "Slanje poruke igračima:   Ana, Marko",
                                "Slanje odložene poruke igraču:   Marko", ""}) {
        const kv::PickOutcome local =
            kv::LobbySoundPick({0, 1}, QStringLiteral("Pera"), QStringLiteral("Marko"), QString::fromUtf8(caption), 3);
        EXPECT_EQ(local.sound, "Sn5.wav");
        EXPECT_TRUE(local.chat.saljiS.isEmpty() && local.chat.lines.isEmpty()) << caption;
    }
}
