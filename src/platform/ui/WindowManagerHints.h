#pragma once
// The state a window asks the window manager for when it comes onto the
// screen. Under X11 that is the initial state of the window's WM_HINTS,
// which the window manager reads each time the window goes from hidden
// (withdrawn) to shown. Qt writes it only when the program changes the
// window's state: a window the program minimised and the window manager
// brought back (a click on its task bar entry) kept asking to be minimised,
// and came up minimised the next time the program showed it after a hide.
class QWidget;

namespace kv {

// Called as the window is shown (Qt sends the show event before it maps the
// window): a window that is not minimised asks to come up normal. Nothing
// off X11, or before the window has its native window.
void AskToComeUpAsItStands(QWidget& window);

}  // namespace kv
