/*
 * Builds each window outline as a list of rows of horizontal spans, merges runs of consecutive
 * rows with equal spans into rectangles, and writes them into a fixed-size buffer after a 32-byte
 * header. The inset tables shape rounded corners, tabs and the table's lower lobe row by row, so
 * curves become short bands of rectangles while straight sides collapse into one tall rectangle.
 * regionRects reads the same layout back, checking the header before trusting the count, and
 * outlineRects chains building and reading into QRects.
 */
#include "shell/Outlines.h"

#include <QtEndian>
#include <algorithm>
#include <vector>

namespace kv {

namespace {

// Insets, one per row, first row first.
constexpr int kCorner[9] = { 9, 7, 5, 4, 3, 2, 2, 1, 1 };
// Inset tables for tab rows 1 to 10: kTab narrows the left tab from both sides and the right tab
// from its left, and kTabCorner narrows the right tab's right end. Going from 23 at row 1 to 0 at
// row 10, the tabs widen downward.
constexpr int kTab[10] = { 23, 19, 16, 14, 12, 10, 7, 5, 3, 0 };
constexpr int kTabCorner[10] = { 7, 4, 3, 2, 1, 0, 0, 0, 0, 0 };
// Used top row first for the bottom corners, so the inset grows toward the last row, reaching 10.
constexpr int kLowerCorner[8] = { 1, 1, 1, 2, 3, 4, 7, 10 };
constexpr int kTableLowerRight[10] = { 1, 1, 1, 2, 3, 3, 4, 6, 7, 10 };
// Left and right ends of the table's 18 lobe rows, 715 to 732; the last row spans 21..486.
constexpr int kLobeLeft[18] = { 2, 2, 3, 3, 4, 4, 5, 6, 6, 7, 8, 9, 10, 12, 13, 15, 17, 21 };
constexpr int kLobeRight[18]
    = { 515, 511, 509, 507, 506, 504, 503, 502, 501, 500, 499, 498, 497, 496, 494, 492, 490, 486 };

struct Span {
    int left, right;
    // The defaulted comparison lets rects() test whole span lists of two rows for equality.
    bool operator==(const Span&) const = default;
};

// An outline described row by row: each row's spans, top row first.
class Rows {
public:
    void add(int y, std::vector<Span> spans) { rows_.push_back({ y, std::move(spans) }); }

    // Rows with identical spans form one band; every span of a band is one
    // rectangle; bands go top to bottom, spans left to right.
    std::vector<RegionRect> rects() const
    {
        std::vector<RegionRect> out;
        size_t i = 0;
        while (i < rows_.size()) {
            size_t j = i + 1;
            // A band grows only while each row's y is one past the previous row's and its spans
            // equal the band's first row. The start outline's rows 9..339, all {1, 479}, become
            // the single rectangle {1, 9, 479, 340}.
            while (j < rows_.size() && rows_[j].y == rows_[j - 1].y + 1 && rows_[j].spans == rows_[i].spans)
                ++j;
            for (const Span& s : rows_[i].spans)
                out.push_back({ s.left, rows_[i].y, s.right, rows_[j - 1].y + 1 });
            i = j;
        }
        return out;
    }

private:
    struct Row {
        int y;
        std::vector<Span> spans;
    };
    std::vector<Row> rows_;
};

void putInt(QByteArray& buf, int offset, qint32 value)
{
    // A value that would not fit whole in the buffer is not written.
    if (offset < 0 || offset + 4 > buf.size())
        return;
    qToLittleEndian<qint32>(value, buf.data() + offset);
}

void putRect(QByteArray& buf, int offset, const RegionRect& r)
{
    putInt(buf, offset, r.left);
    putInt(buf, offset + 4, r.top);
    putInt(buf, offset + 8, r.right);
    putInt(buf, offset + 12, r.bottom);
}

void writeRegion(QByteArray& buf, int size, const std::vector<RegionRect>& rects)
{
    // A buffer already of the right size is overwritten in place, not cleared first.
    if (buf.size() != size)
        buf = QByteArray(size, '\0');
    // Needs at least one rectangle; each builder adds rows, so the list is never empty here.
    RegionRect bound { rects.front().left, rects.front().top, rects.front().right, rects.front().bottom };
    for (const RegionRect& r : rects) {
        bound.left = std::min(bound.left, r.left);
        bound.top = std::min(bound.top, r.top);
        bound.right = std::max(bound.right, r.right);
        bound.bottom = std::max(bound.bottom, r.bottom);
    }
    const int n = static_cast<int>(rects.size());
    // Header fields: header size 32, type 1, rectangle count, rectangle bytes (16 each), then the
    // bounding rectangle at offset 16. regionRects checks the same values.
    putInt(buf, 0, 32);
    putInt(buf, 4, 1);
    putInt(buf, 8, n);
    putInt(buf, 12, 16 * n);
    putRect(buf, 16, bound);
    for (int i = 0; i < n; ++i)
        putRect(buf, 32 + 16 * i, rects[static_cast<size_t>(i)]);
}

// The two tabs standing up from the top edge of the table and the lobby
// (rows 1 to 10); `leftTabRight` 0 leaves the left tab out.
void addTabs(Rows& rows, int leftTabRight, int rightTabLeft, int rightEdge)
{
    // Tab row i is window row 1 + i.
    for (int i = 0; i < 10; ++i) {
        const int t = kTab[i], r = kTabCorner[i];
        std::vector<Span> spans;
        if (leftTabRight > 0)
            spans.push_back({ 41 + t, leftTabRight - t });
        spans.push_back({ rightTabLeft + t, rightEdge - r });
        rows.add(1 + i, std::move(spans));
    }
}

// Body of the lobby outline from row 11 down; `cut` moves every left edge.
void addLobbyBody(Rows& rows, int cut)
{
    // With cut 750, the panel's left edge moves from 1 to 751 on every body row.
    for (int i = 0; i < 9; ++i)
        rows.add(11 + i, { { 1 + cut + kCorner[i], 1158 } });
    for (int y = 20; y <= 725; ++y)
        rows.add(y, { { 1 + cut, 1158 } });
    for (int i = 0; i < 8; ++i)
        rows.add(726 + i, { { 1 + cut + kLowerCorner[i], 1158 - kLowerCorner[i] } });
}

} // namespace

void BuildStartRegion(QByteArray& RegionData)
{
    Rows rows;
    for (int y = 0; y <= 8; ++y)
        rows.add(y, { { 1 + kCorner[y], 479 - kCorner[y] } });
    for (int y = 9; y <= 339; ++y)
        rows.add(y, { { 1, 479 } });
    for (int y = 340; y <= 348; ++y) {
        // The bottom mirrors the top: row 348 takes kCorner[0] = 9. The rows form 7 + 1 + 7 = 15
        // bands, and 32 + 15 × 16 gives the 272 bytes of kStartRegionSize.
        const int c = kCorner[348 - y];
        rows.add(y, { { 1 + c, 479 - c } });
    }
    writeRegion(RegionData, kStartRegionSize, rows.rects());
}

void BuildDialogRegion(QByteArray& RegionData)
{
    Rows rows;
    for (int i = 0; i < 9; ++i)
        rows.add(2 + i, { { 1 + kCorner[i], 599 - kCorner[i] } });
    for (int y = 11; y <= 430; ++y)
        rows.add(y, { { 1, 599 } });
    for (int i = 0; i < 8; ++i)
        rows.add(431 + i, { { 1 + kLowerCorner[i], 599 - kLowerCorner[i] } });
    writeRegion(RegionData, kDialogRegionSize, rows.rects());
}

void BuildLobbyRegion(QByteArray& RegionData)
{
    Rows rows;
    addTabs(rows, 531, 1084, 1158);
    addLobbyBody(rows, 0);
    writeRegion(RegionData, kLobbyRegionSize, rows.rects());
}

void BuildLobbyPanelRegion(QByteArray& RegionData)
{
    Rows rows;
    addTabs(rows, 0, 1084, 1158);
    addLobbyBody(rows, 750);
    writeRegion(RegionData, kLobbyPanelRegionSize, rows.rects());
}

void BuildTableRegion(QByteArray& RegionData)
{
    Rows rows;
    addTabs(rows, 261, 865, 943);
    for (int i = 0; i < 9; ++i)
        rows.add(11 + i, { { 1 + kCorner[i], 943 } });
    for (int y = 20; y <= 704; ++y)
        rows.add(y, { { 1, 943 } });
    for (int i = 0; i < 10; ++i)
        rows.add(705 + i, { { i < 6 ? 1 : 2, 943 - kTableLowerRight[i] } });
    for (int i = 0; i < 18; ++i)
        rows.add(715 + i, { { kLobeLeft[i], kLobeRight[i] } });
    writeRegion(RegionData, kTableRegionSize, rows.rects());
}

int outlineSize(Outline outline)
{
    switch (outline) {
    case Outline::Table:
        return kTableRegionSize;
    case Outline::Start:
        return kStartRegionSize;
    case Outline::LobbyPanel:
        return kLobbyPanelRegionSize;
    case Outline::Dialog:
        return kDialogRegionSize;
    case Outline::Lobby:
        return kLobbyRegionSize;
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

void buildOutline(Outline outline, QByteArray& RegionData)
{
    switch (outline) {
    case Outline::Table:
        BuildTableRegion(RegionData);
        break;
    case Outline::Start:
        BuildStartRegion(RegionData);
        break;
    case Outline::LobbyPanel:
        BuildLobbyPanelRegion(RegionData);
        break;
    case Outline::Dialog:
        BuildDialogRegion(RegionData);
        break;
    case Outline::Lobby:
        BuildLobbyRegion(RegionData);
        break;
    }
}

QList<RegionRect> regionRects(const QByteArray& RegionData, RegionRect* bound)
{
    auto at = [&](int offset) { return qFromLittleEndian<qint32>(RegionData.constData() + offset); };
    // Data shorter than the header, or a header of another size or type, yields no rectangles.
    if (RegionData.size() < 32 || at(0) != 32 || at(4) != 1)
        return {};
    // The count is widened to 64 bits, so 16 × n and 32 + 16 × n cannot overflow for a large
    // stored count.
    const qint64 n = at(8);
    if (n < 0 || at(12) != 16 * n || 32 + 16 * n > RegionData.size())
        return {};
    auto rectAt = [&](int offset) {
        return RegionRect { at(offset), at(offset + 4), at(offset + 8), at(offset + 12) };
    };
    if (bound)
        *bound = rectAt(16);
    QList<RegionRect> out;
    for (int i = 0; i < n; ++i)
        out.append(rectAt(32 + 16 * i));
    return out;
}

QList<QRect> regionQRects(const QByteArray& RegionData)
{
    QList<QRect> out;
    for (const RegionRect& r : regionRects(RegionData))
        if (r.right > r.left && r.bottom > r.top)
            out.append(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
    return out;
}

QList<QRect> outlineRects(Outline outline)
{
    QByteArray data;
    buildOutline(outline, data);
    return regionQRects(data);
}

} // namespace kv
