/*
 * Asks Qt for the X11 platform when the session is Wayland with an X display beside it and no
 * platform was chosen, by setting QT_QPA_PLATFORM.
 */
#include "app/client/DisplayPlatform.h"

#include <QtGlobal>

namespace kv {

QByteArray ChooseQtPlatform(const QByteArray& qpaPlatform, const QByteArray& waylandDisplay,
                            const QByteArray& display)
{
    // For example, WAYLAND_DISPLAY and DISPLAY both set with QT_QPA_PLATFORM unset gives "xcb";
    // any platform already set wins.
    if (!qpaPlatform.isEmpty() || waylandDisplay.isEmpty() || display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb");
}

void PreferX11Platform()
{
    const QByteArray platform =
        ChooseQtPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

}  // namespace kv
