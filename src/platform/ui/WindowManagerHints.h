#pragma once
// What the window manager holds of a window, and what a window asks of it.
//
// The state a window asks the window manager for when it comes onto the
// screen: under X11 that is the initial state of the window's WM_HINTS,
// which the window manager reads each time the window goes from hidden
// (withdrawn) to shown. Qt writes it only when the program changes the
// window's state: a window the program minimised and the window manager
// brought back (a click on its task bar entry) kept asking to be minimised,
// and came up minimised the next time the program showed it after a hide.
// The other way round, a window the window manager minimised (Qt then holds
// it minimised, and writes nothing), hidden and shown again minimised (the
// way back to the task bar from a notification area that went), kept asking
// to come up normal where it had asked so before, and came up on the screen.
//
// Whether the window manager holds a window minimised: the member sees what
// the window manager holds (the window's WM_STATE). Qt builds its own idea
// of the window's state from the window manager's reports, each compared
// with the last one Qt passed on rather than with what the program asked
// since, and can miss one: the lobby's panel minimised by the task bar while
// Qt still counted it normal, so that a change of state asked of Qt (which
// goes to the window manager only when Qt believes it a change) sent
// nothing.
#include <optional>

class QWidget;

namespace kv {

// Called as the window is shown (Qt sends the show event before it maps the
// window): the window asks to come up as Qt holds it, minimised or normal.
// Nothing off X11, or before the window has its native window.
void AskToComeUpAsItStands(QWidget& window);

// Whether the window manager holds the window minimised (its WM_STATE is
// iconic), whatever Qt believes. False off X11, or before the window has its
// native window.
bool HeldIconic(const QWidget& window);

// Asks the window manager to bring back a window it holds minimised, as
// X11 clients do: the window is mapped again. For a window Qt believes
// normal, where Qt's own change of state would send nothing.
void AskToComeBack(QWidget& window);

// Called as the window is shown: the window asks to be left out of the task
// bars (EWMH's skip-taskbar state, which task bars read, where some show a
// window transient for another). The window manager drops a window's states
// when it is hidden, so it asks at every showing. Nothing off X11, or before
// the window has its native window.
void StayOutOfTaskBar(QWidget& window);

// Whether the X server's keyboard focus is in one of the program's windows,
// as the X server has it at the call; none off X11 (or where the server
// does not answer). Qt learns a change of the focus only from the events
// that follow it, and holds its active window a while longer after the
// focus has gone to another program (waiting for the focus to come to
// another of its windows), which a step right after the member's switch
// would read.
std::optional<bool> ProgramHoldsKeyboardFocus();

}  // namespace kv
