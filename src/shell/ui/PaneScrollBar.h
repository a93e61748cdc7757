#pragma once
// The scroll bar of the panes and lists that take a stream of lines and
// rows. The plain scroll bar draws itself again at every change of its range
// or value: a list of hundreds of members or a full chat pane changes them at
// every message while the bar looks the same, and a bar that draws draws the
// pane and window behind it too (it is not opaque). This one draws again only
// when what it shows changes (its slider, its state, its size), and it draws
// from a picture of each look, made once: the style fills its groove with
// gradients, which the raster engine splits across its thread pool for a
// fill of 96 lines or more (RasterBands.h). The picture is made in bands of
// fewer lines, each on a picture of its own, so no fill of a scroll bar goes
// to the pool; the picture is then copied whole, which the pool takes no
// part in.
#include "shell/ui/RasterBands.h"

#include <QScrollBar>
#include <QString>

class QAbstractScrollArea;

namespace kv {

class PaneScrollBar final : public QScrollBar {
public:
    explicit PaneScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Gives a pane or list both its scroll bars of this kind.
    static void install(QAbstractScrollArea& area);

    // The rows of each band the picture is drawn in.
    static constexpr int kBand = kRasterBand;

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the bar's picture depends on.
    QString look() const;

    QString painted_;
};

}  // namespace kv
