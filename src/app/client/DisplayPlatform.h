#pragma once
// The windows place themselves (the table takes the lobby's place, the lobby
// panel docks beside the table, the messages window stands above it), which
// only X11 allows a program to do: under Wayland the client asks for the X
// server the session offers (XWayland).
#include <QByteArray>

namespace kv {

// The Qt platform to ask for: "xcb" when no platform was chosen and the
// session is Wayland with an X display beside it; empty to leave Qt's
// choice alone.
QByteArray ChooseQtPlatform(const QByteArray& qpaPlatform, const QByteArray& waylandDisplay,
                            const QByteArray& display);

// Applies the choice to the process's environment (before QApplication).
void PreferX11Platform();

}  // namespace kv
