#pragma once
// The few X11 calls the windows make past Qt, on the connection of Qt's own
// X11 platform (so that they reach the X server in order with Qt's own
// requests for the same windows). Off X11 there is no connection, and the
// callers do without.
#include <xcb/xcb.h>

#include <array>
#include <cstdint>

namespace kv::x11 {

// Qt's X connection, or none off X11.
xcb_connection_t* Connection();

xcb_window_t Root(xcb_connection_t* c);

// The atom of `name`; with `onlyIfExists`, none where no client has named it
// yet (a property nobody set cannot be there).
xcb_atom_t Atom(xcb_connection_t* c, const char* name, bool onlyIfExists = false);

// Whether the window's list property (of atoms) holds `atom`.
bool ListHas(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t atom);

// A request to the window manager about `window` (an EWMH client message of
// type `type`, sent to the root window), flushed at once.
void AskWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                      const std::array<std::uint32_t, 5>& data);

}  // namespace kv::x11
