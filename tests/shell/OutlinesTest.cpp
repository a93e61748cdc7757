/*
 * Checks the window outlines. For each Outline, outlineSize() and buildOutline() produce a buffer
 * of little-endian 32-bit values, which regionRects() and regionFromData() read back into
 * rectangles and a QRegion, and which applyOutline() uses to mask a widget. The rectangle tables
 * spell each outline out by hand, and expectedBytes() builds the exact bytes from them, so
 * builders and tables are checked against each other. Further tests cover the per-window builder
 * functions, malformed data, and what each region leaves out at the picture's edges.
 */
#include "shell/Outlines.h"
#include "shell/ui/WindowOutline.h"

#include <QWidget>
#include <QtEndian>
#include <gtest/gtest.h>
#include <span>

using namespace kv;

namespace {

// The outlines written out rectangle by rectangle (left, top, right, bottom;
// right and bottom exclusive).
const RegionRect kStartRects[] = {  // 15
    {10, 0, 470, 1}, {8, 1, 472, 2}, {6, 2, 474, 3}, {5, 3, 475, 4}, {4, 4, 476, 5}, {3, 5, 477, 7},
    {2, 7, 478, 9}, {1, 9, 479, 340}, {2, 340, 478, 342}, {3, 342, 477, 344}, {4, 344, 476, 345},
    {5, 345, 475, 346}, {6, 346, 474, 347}, {8, 347, 472, 348}, {10, 348, 470, 349},
};
const RegionRect kDialogRects[] = {  // 14
    {10, 2, 590, 3}, {8, 3, 592, 4}, {6, 4, 594, 5}, {5, 5, 595, 6}, {4, 6, 596, 7}, {3, 7, 597, 9},
    {2, 9, 598, 11}, {1, 11, 599, 431}, {2, 431, 598, 434}, {3, 434, 597, 435}, {4, 435, 596, 436},
    {5, 436, 595, 437}, {8, 437, 592, 438}, {11, 438, 589, 439},
};
// Where two rectangles share a band, as in the lobby's top rows, they are listed left to right
// with the same top and bottom.
const RegionRect kLobbyRects[] = {  // 34
    {64, 1, 508, 2}, {1107, 1, 1151, 2}, {60, 2, 512, 3}, {1103, 2, 1154, 3}, {57, 3, 515, 4},
    {1100, 3, 1155, 4}, {55, 4, 517, 5}, {1098, 4, 1156, 5}, {53, 5, 519, 6}, {1096, 5, 1157, 6},
    {51, 6, 521, 7}, {1094, 6, 1158, 7}, {48, 7, 524, 8}, {1091, 7, 1158, 8}, {46, 8, 526, 9},
    {1089, 8, 1158, 9}, {44, 9, 528, 10}, {1087, 9, 1158, 10}, {41, 10, 531, 11}, {1084, 10, 1158, 11},
    {10, 11, 1158, 12}, {8, 12, 1158, 13}, {6, 13, 1158, 14}, {5, 14, 1158, 15}, {4, 15, 1158, 16},
    {3, 16, 1158, 18}, {2, 18, 1158, 20}, {1, 20, 1158, 726}, {2, 726, 1157, 729}, {3, 729, 1156, 730},
    {4, 730, 1155, 731}, {5, 731, 1154, 732}, {8, 732, 1151, 733}, {11, 733, 1148, 734},
};
// The lobby panel's rows keep the lobby's right edge, but from row 11 down they start between 751
// and 761, leaving everything to their left outside.
const RegionRect kLobbyPanelRects[] = {  // 24
    {1107, 1, 1151, 2}, {1103, 2, 1154, 3}, {1100, 3, 1155, 4}, {1098, 4, 1156, 5}, {1096, 5, 1157, 6},
    {1094, 6, 1158, 7}, {1091, 7, 1158, 8}, {1089, 8, 1158, 9}, {1087, 9, 1158, 10}, {1084, 10, 1158, 11},
    {760, 11, 1158, 12}, {758, 12, 1158, 13}, {756, 13, 1158, 14}, {755, 14, 1158, 15}, {754, 15, 1158, 16},
    {753, 16, 1158, 18}, {752, 18, 1158, 20}, {751, 20, 1158, 726}, {752, 726, 1157, 729},
    {753, 729, 1156, 730}, {754, 730, 1155, 731}, {755, 731, 1154, 732}, {758, 732, 1151, 733},
    {761, 733, 1148, 734},
};
const RegionRect kTableRects[] = {  // 53
    {64, 1, 238, 2}, {888, 1, 936, 2}, {60, 2, 242, 3}, {884, 2, 939, 3}, {57, 3, 245, 4}, {881, 3, 940, 4},
    {55, 4, 247, 5}, {879, 4, 941, 5}, {53, 5, 249, 6}, {877, 5, 942, 6}, {51, 6, 251, 7}, {875, 6, 943, 7},
    {48, 7, 254, 8}, {872, 7, 943, 8}, {46, 8, 256, 9}, {870, 8, 943, 9}, {44, 9, 258, 10}, {868, 9, 943, 10},
    {41, 10, 261, 11}, {865, 10, 943, 11}, {10, 11, 943, 12}, {8, 12, 943, 13}, {6, 13, 943, 14},
    {5, 14, 943, 15}, {4, 15, 943, 16}, {3, 16, 943, 18}, {2, 18, 943, 20}, {1, 20, 943, 705},
    {1, 705, 942, 708}, {1, 708, 941, 709}, {1, 709, 940, 711}, {2, 711, 939, 712}, {2, 712, 937, 713},
    {2, 713, 936, 714}, {2, 714, 933, 715}, {2, 715, 515, 716}, {2, 716, 511, 717}, {3, 717, 509, 718},
    {3, 718, 507, 719}, {4, 719, 506, 720}, {4, 720, 504, 721}, {5, 721, 503, 722}, {6, 722, 502, 723},
    {6, 723, 501, 724}, {7, 724, 500, 725}, {8, 725, 499, 726}, {9, 726, 498, 727}, {10, 727, 497, 728},
    {12, 728, 496, 729}, {13, 729, 494, 730}, {15, 730, 492, 731}, {17, 731, 490, 732}, {21, 732, 486, 733},
};

// bytes is the full buffer length and bound the rectangle the header carries. pictureWidth and
// pictureHeight give the picture whose left column, bottom row and right column must fall outside
// the region.
struct Case {
    const char* name;
    Outline outline;
    int bytes;
    RegionRect bound;
    std::span<const RegionRect> rects;
    int pictureWidth, pictureHeight;
};

const Case kCases[] = {
    {"table", Outline::Table, 880, {1, 1, 943, 733}, kTableRects, 944, 735},
    {"start", Outline::Start, 272, {1, 0, 479, 349}, kStartRects, 480, 350},
    {"lobby panel", Outline::LobbyPanel, 416, {751, 1, 1158, 734}, kLobbyPanelRects, 1159, 735},
    {"dialog", Outline::Dialog, 256, {1, 2, 599, 439}, kDialogRects, 600, 440},
    {"lobby", Outline::Lobby, 576, {1, 1, 1158, 734}, kLobbyRects, 1159, 735},
};

// The header is eight values: 32, 1, the rectangle count, 16 times the count, then the bound's
// left, top, right and bottom. Each rectangle then follows as four values, so start's 15
// rectangles give 32 + 16 × 15 = 272 bytes.
QByteArray expectedBytes(const Case& c)
{
    QByteArray out;
    auto put = [&](qint32 v) {
        char b[4];
        qToLittleEndian<qint32>(v, b);
        out.append(b, 4);
    };
    const int n = static_cast<int>(c.rects.size());
    for (qint32 v : {32, 1, n, 16 * n, c.bound.left, c.bound.top, c.bound.right, c.bound.bottom})
        put(v);
    for (const RegionRect& r : c.rects)
        for (qint32 v : {r.left, r.top, r.right, r.bottom})
            put(v);
    return out;
}

QByteArray built(Outline outline)
{
    // Sized by outlineSize() and zero-filled first, so buildOutline() is handed exactly its
    // length.
    QByteArray buf(outlineSize(outline), '\0');
    buildOutline(outline, buf);
    return buf;
}

}  // namespace

TEST(Outlines, EveryBuilderWritesExactlyItsBytes)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outlineSize(c.outline), c.bytes);
        const QByteArray buf = built(c.outline);
        ASSERT_EQ(buf.size(), c.bytes);
        // Ties the byte count to the rectangle table: the table outline's 53 rectangles give 32 +
        // 848 = 880.
        EXPECT_EQ(32 + 16 * static_cast<int>(c.rects.size()), c.bytes);
        EXPECT_EQ(buf, expectedBytes(c));
        RegionRect bound;
        // The parsed rectangle list must be as long as the table, and the bound must match the
        // header's.
        EXPECT_EQ(regionRects(buf, &bound).size(), static_cast<qsizetype>(c.rects.size()));
        EXPECT_EQ(bound, c.bound);
    }
}

TEST(Outlines, TableOutlineBeginsWithTheKnownBytes)
{
    // Literal bytes, independent of expectedBytes(), so a layout mistake shared by the builder and
    // that helper still fails here.
    const QByteArray head = QByteArray::fromHex(
        "20000000" "01000000" "35000000" "50030000" "01000000" "01000000" "af030000" "dd020000"
        "40000000" "01000000" "ee000000" "02000000");
    EXPECT_EQ(built(Outline::Table).left(head.size()), head);
}

TEST(Outlines, BuildersNamedPerWindowMatchTheTable)
{
    using Builder = void (*)(QByteArray&);
    // Each per-window builder must give the same bytes as buildOutline() for its Outline.
    const std::pair<Builder, Outline> builders[] = {
        {BuildTableRegion, Outline::Table}, {BuildStartRegion, Outline::Start},
        {BuildLobbyPanelRegion, Outline::LobbyPanel}, {BuildDialogRegion, Outline::Dialog},
        {BuildLobbyRegion, Outline::Lobby},
    };
    for (const auto& [build, outline] : builders) {
        QByteArray buf(outlineSize(outline), '\0');
        build(buf);
        EXPECT_EQ(buf, built(outline));
        // A wrongly sized buffer is sized first, never written past its end.
        QByteArray small(8, '\x7f');
        build(small);
        EXPECT_EQ(small, built(outline));
    }
}

TEST(Outlines, RegionsGiveBackTheRectanglesAndLeaveTheEdgesOut)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QRegion region = regionFromData(built(c.outline));
        ASSERT_EQ(region.rectCount(), static_cast<int>(c.rects.size()));
        int i = 0;
        for (const QRect& r : region) {
            const RegionRect& want = c.rects[static_cast<size_t>(i++)];
            // Stored right and bottom edges are exclusive and QRect's are inclusive: {10, 0, 470,
            // 1} becomes the one-pixel row from (10, 0) to (469, 0).
            EXPECT_EQ(r, QRect(QPoint(want.left, want.top), QPoint(want.right - 1, want.bottom - 1)));
        }
        // Column 0, the last row, and the right column at mid height lie outside every outline.
        // For example, start's picture is 480 × 350, while its bound stops before x 479 and y 349.
        for (int y = 0; y < c.pictureHeight; ++y)
            ASSERT_FALSE(region.contains(QPoint(0, y))) << y;
        for (int x = 0; x < c.pictureWidth; ++x)
            ASSERT_FALSE(region.contains(QPoint(x, c.pictureHeight - 1))) << x;
        EXPECT_FALSE(region.contains(QPoint(c.pictureWidth - 1, c.pictureHeight / 2)));
    }
    // Start's first band begins at row 0, so its top row is inside.
    EXPECT_TRUE(regionFromData(built(Outline::Start)).contains(QPoint(240, 0)));
    const QRegion dialog = regionFromData(built(Outline::Dialog));
    // The dialog's first band starts at y 2, so row 1 is outside.
    EXPECT_FALSE(dialog.contains(QPoint(300, 1)));
    EXPECT_TRUE(dialog.contains(QPoint(300, 2)));
    // The docked lobby lets clicks left of its panel through.
    const QRegion panel = regionFromData(built(Outline::LobbyPanel));
    EXPECT_EQ(panel.boundingRect().left(), 751);
    EXPECT_FALSE(panel.contains(QPoint(750, 400)));
    EXPECT_TRUE(panel.contains(QPoint(751, 400)));
}

TEST(Outlines, MalformedRegionDataGivesNoRegion)
{
    QByteArray buf = built(Outline::Start);
    EXPECT_TRUE(regionFromData(buf.left(100)).isEmpty());  // cut short
    // Offset 8 holds the count; 1000 rectangles would need 32 + 16000 bytes, against the 272
    // present.
    qToLittleEndian<qint32>(1000, buf.data() + 8);         // count beyond the buffer
    EXPECT_TRUE(regionFromData(buf).isEmpty());
    EXPECT_TRUE(regionFromData(QByteArray()).isEmpty());
}

TEST(Outlines, ApplyingAnOutlineMasksTheWindowAndFillsTheSharedBuffer)
{
    QWidget w;
    w.resize(480, 350);
    // Starts stale, so the test shows applyOutline() replaces the contents and sets the size
    // rather than appending.
    QByteArray RegionData("stale");
    int RegionDataSize = 0;
    const QRegion r = applyOutline(&w, Outline::Start, RegionData, RegionDataSize);
    EXPECT_EQ(RegionDataSize, 272);
    EXPECT_EQ(RegionData, built(Outline::Start));
    // The widget's mask is the very region returned.
    EXPECT_EQ(w.mask(), r);
    EXPECT_EQ(r.rectCount(), 15);
}
