#include "shell/ui/WindowPlacement.h"

#include "shell/ScreenPlacement.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QWidget>

namespace kv {

QRect DrawnPart(const QWidget& window)
{
    const QRect whole = window.rect();
    const QRegion mask = window.mask();
    return mask.isEmpty() ? whole : mask.boundingRect() & whole;
}

QRect ScreenAreaAt(const QWidget* window, QPoint at)
{
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen && window)
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

namespace {

// Moves the window to the place `rule` makes of `at`, its drawn part and
// the area of the screen under the drawn part's middle.
template <typename Rule>
void moveBy(QWidget& window, QPoint at, Rule rule)
{
    const QRect drawn = DrawnPart(window);
    const QPoint place = rule(at, drawn, ScreenAreaAt(&window, drawn.translated(at).center()));
    if (place != window.pos())
        window.move(place);
}

}  // namespace

void MoveWithinReach(QWidget& window, QPoint at)
{
    moveBy(window, at, [](QPoint p, const QRect& drawn, const QRect& area) {
        return BringWithinReach(p, drawn, kReachPixels, area);
    });
}

void MoveWhole(QWidget& window, QPoint at) { moveBy(window, at, BringWhole); }

}  // namespace kv
