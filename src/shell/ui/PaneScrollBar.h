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
// part in. A pane's range changes several times as one line comes and the
// oldest goes, and lands where it was: the bar looks at what it shows once
// those changes are done (on the event loop's next turn, before the window
// draws), so that a change undone draws nothing.
#include "shell/ui/RasterBands.h"

#include <QPixmap>
#include <QRect>
#include <QScrollBar>
#include <QSize>
#include <QString>

#include <optional>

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
    struct Look {
        const QStyle* style = nullptr;
        int orientation = 0;
        QSize size;
        int state = 0;
        int direction = 0;
        QRect slider;
        qint64 palette = 0;
        qreal ratio = 1;

        friend bool operator==(const Look&, const Look&) = default;
        // The name of its picture in the application's picture cache, which
        // the bars of one look share.
        QString key() const;
    };
    Look look() const;
    // Draws again when what the bar shows changed since it last drew.
    void drawIfChanged();

    // The look last drawn (none: the plain bar's own drawing, or none yet).
    std::optional<Look> painted_;
    // The picture of the look last drawn.
    QPixmap picture_;
    bool checkPosted_ = false;
};

}  // namespace kv
