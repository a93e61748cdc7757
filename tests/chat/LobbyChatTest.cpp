// The lobby chat line: colour of each code, style flags and the scaled size.
#include "chat/LobbyChat.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

// Collects every line it is handed, so the test can read the style, pane and size of each line.
struct Pane final : kv::LobbyChatPane {
    QList<kv::LobbyChatLine> lines;
    void appendLobbyChatLine(const kv::LobbyChatLine& line) override { lines << line; }
};

}  // namespace

TEST(LobbyChat, ColourCodesAndUnchangedColours)
{
    // Codes 3 and 6 both give black. Codes 4, 7 and the out-of-range -1 give -1.
    const std::pair<int, int> cases[] = {{0, 0xC00000}, {1, 0x008000}, {2, 0x003058}, {3, 0},
                                         {6, 0},        {5, 0x800080}, {4, -1},       {7, -1}, {-1, -1}};
    for (const auto& [code, rgb] : cases)
        EXPECT_EQ(kv::LobbyChatColour(code), rgb) << code;
    // Code 4 marks the line as using the system colour, while code 2 does not.
    EXPECT_TRUE(kv::MakeLobbyChatLine(QString(), 4, false, false, 10, 0, 1.0).systemColour);
    EXPECT_FALSE(kv::MakeLobbyChatLine(QString(), 2, false, false, 10, 0, 1.0).systemColour);
}

TEST(LobbyChat, LinesCarryTheirStyleAndTheScaledSize)
{
    double scale = 1.0;
    Pane pane;
    // The pane is fetched through the callback each time a line is added.
    kv::LobbyChat chat(scale, [&pane]() -> kv::LobbyChatPane* { return &pane; });
    chat.AddLobbyChatLine(QStringLiteral("Server za Vas: x"), 2, true, true, 10, 1);
    scale = 1.25;  // read at every line
    chat.AddLobbyChatLine(QStringLiteral("Dobrodošli"), 3, false, true, 12, 0);
    ASSERT_EQ(pane.lines.size(), 2);
    EXPECT_EQ(pane.lines[0].text, "Server za Vas: x");
    EXPECT_TRUE(pane.lines[0].italic && pane.lines[0].bold);
    // The last argument of AddLobbyChatLine ends up as the line's pane.
    EXPECT_EQ(pane.lines[0].pane, 1);
    EXPECT_DOUBLE_EQ(pane.lines[0].pointSize, 12);  // 12.2 to whole points
    EXPECT_DOUBLE_EQ(pane.lines[1].pointSize, 18);  // 18.3
    EXPECT_FALSE(pane.lines[1].italic);

    // The callback returns null, so the line is dropped; the check is only that this does not
    // fail.
    kv::LobbyChat nowhere(scale, [] { return static_cast<kv::LobbyChatPane*>(nullptr); });
    nowhere.AddLobbyChatLine(QStringLiteral("lost"), 0, false, false, 10, 0);  // no window: dropped
}
