#pragma once
// Keeps the viewport of a pane or list opaque under a style sheet. A style
// sheet that gives a scroll area its background makes the area paint it and
// the viewport transparent: every line or row that the viewport draws again
// then draws again, beneath it, the window's skin and the area's own
// background and border (with rounded corners, a path filled over the whole
// pane). Here the viewport fills itself with the background the style sheet
// gave (its palette's base), so what lies beneath is left alone. Its corners
// stay the area's, where a rounded border reaches into it: they are cut out of
// the viewport, and the area draws them as before.
#include <QObject>

class QAbstractScrollArea;

namespace kv {

class OpaqueViewport final : public QObject {
public:
    // Keeps `area`'s viewport opaque from now on (the helper is the area's
    // child).
    static void install(QAbstractScrollArea& area);

    // The side of each square cut out of the viewport's corners.
    static constexpr int kCorner = 3;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OpaqueViewport(QAbstractScrollArea& area);
    void apply();

    QAbstractScrollArea& area_;
    // The area as the events name it: compared without a cast, which would
    // be undefined once its destruction has left it a plain widget.
    QObject* const areaObject_;
    bool delivering_ = false;
};

}  // namespace kv
