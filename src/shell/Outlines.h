#pragma once
// The five window outlines: fixed pixel shapes drawn to match the windows'
// background pictures. Each builder writes its outline into the outline
// buffer in the region-data layout (a 32-byte header, then the rectangles,
// all little-endian 32-bit values), which a window turns into its mask.
#include <QByteArray>
#include <QList>
#include <QRect>

namespace kv {

// Byte counts of the outlines.
inline constexpr int kTableRegionSize = 880;
inline constexpr int kStartRegionSize = 272;
inline constexpr int kLobbyPanelRegionSize = 416;
inline constexpr int kDialogRegionSize = 256;
inline constexpr int kLobbyRegionSize = 576;

// Each builder fills `RegionData`, which the caller sized to the outline's
// byte count (a buffer of another size is resized first, so nothing is ever
// written past its end).
void BuildTableRegion(QByteArray& RegionData);
void BuildStartRegion(QByteArray& RegionData);
void BuildLobbyPanelRegion(QByteArray& RegionData);
void BuildDialogRegion(QByteArray& RegionData);
void BuildLobbyRegion(QByteArray& RegionData);

enum class Outline { Table, Start, LobbyPanel, Dialog, Lobby };

// The byte count of an outline and the builder that fills it.
int outlineSize(Outline outline);
void buildOutline(Outline outline, QByteArray& RegionData);

// A rectangle as the region data holds it: right and bottom exclusive.
struct RegionRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const RegionRect&) const = default;
};

// The rectangles of region data (bounding rectangle in `bound`); empty when
// the header does not describe a rectangle list that fits the buffer.
QList<RegionRect> regionRects(const QByteArray& RegionData, RegionRect* bound = nullptr);

// The same rectangles as QRects, empty ones left out.
QList<QRect> regionQRects(const QByteArray& RegionData);

// The rectangles of an outline, pixels from the window's top left.
QList<QRect> outlineRects(Outline outline);

} // namespace kv
