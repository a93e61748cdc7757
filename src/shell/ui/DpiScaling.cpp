#include "shell/ui/DpiScaling.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <utility>
#include <vector>

namespace kv {

double screenDpiScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 96.0 / dpi : 1.0;
}

void ScaleFormForDpi(QWidget* form, double DpiScale)
{
    if (!form || DpiScale <= 0)
        return;
    // Every control gets its own font from the sizes read before any change,
    // so a font inherited from a scaled parent is not scaled twice.
    std::vector<std::pair<QWidget*, QFont>> fonts;
    for (QWidget* w : form->findChildren<QWidget*>())
        fonts.emplace_back(w, w->font());
    for (auto& [w, font] : fonts) {
        if (font.pointSizeF() <= 0)
            continue;
        font.setPointSizeF(font.pointSizeF() * DpiScale);
        w->setFont(font);
    }
}

} // namespace kv
