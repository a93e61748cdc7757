/*
 * Thin wrappers over xcb that use the connection Qt's X11 platform already holds. Connection
 * fetches it, or null when there is no QGuiApplication or it is not on X11, and every other call
 * takes it as its first argument, so callers must check for null first. Each reply is freed
 * through a unique_ptr with std::free, and a failed request reads as no atom or as an absent entry
 * rather than as an error.
 */
#include "platform/ui/X11Calls.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kv::x11 {

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Takes the root of the first screen listed in the connection setup.
xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

xcb_atom_t Atom(xcb_connection_t* c, const char* name, bool onlyIfExists)
{
    // A blocking round trip, since the reply is awaited here; a null reply (an error or a lost
    // connection) yields XCB_ATOM_NONE.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, onlyIfExists, std::uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool ListHas(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t atom)
{
    // An unknown property or atom cannot be in any list, so no request is sent.
    if (property == XCB_ATOM_NONE || atom == XCB_ATOM_NONE)
        return false;
    // Reads up to 4096 32-bit units from offset 0, so only the first 4096 atoms of a longer list
    // are searched.
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 4096), nullptr),
        &std::free);
    // A missing property comes back with format 0, and a list of another format holds no atoms;
    // both read as absent.
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, four per atom.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, atom) != atoms + count;
}

void AskWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                      const std::array<std::uint32_t, 5>& data)
{
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = window;
    e.type = type;
    std::copy(data.begin(), data.end(), e.data.data32);
    // Sent to the root window with the substructure masks so that the window manager receives it;
    // the flush sends it now rather than with Qt's next batch.
    xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
}

}  // namespace kv::x11
