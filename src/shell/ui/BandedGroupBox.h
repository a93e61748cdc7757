#pragma once
// A group box whose frame is drawn band by band (RasterBands.h): a styled
// frame with rounded corners is filled and outlined as paths, which the
// raster engine splits across its thread pool once the box is about a
// hundred lines high. The box draws nothing itself; bands of a few lines
// each, its lowest children, each draw the box's frame as the box would,
// and the window clips each band's drawing to the band. It looks the same
// as a QGroupBox.
#include <QGroupBox>

#include <vector>

namespace kv {

class BandedGroupBox : public QGroupBox {
public:
    explicit BandedGroupBox(const QString& title, QWidget* parent = nullptr);

    // The lines of a band: a band's fills hold a few spans a line (the
    // outline's two sides, the edges' shades), so far fewer lines than
    // kRasterBand keep each fill out of the pool.
    static constexpr int kBand = 16;

    // Draws the box's frame and title with `p` (in the box's coordinates).
    void drawFrame(QPainter& p) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<QWidget*> bands_;
};

} // namespace kv
