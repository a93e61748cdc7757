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

void MoveWithinReach(QWidget& window, QPoint at)
{
    const QRect drawn = DrawnPart(window);
    const QPoint place =
        BringWithinReach(at, drawn, kReachPixels, ScreenAreaAt(&window, drawn.translated(at).center()));
    if (place != window.pos())
        window.move(place);
}

}  // namespace kv
