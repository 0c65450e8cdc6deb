#pragma once

#include <xcb/xcb.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// The X atom of a name, interned if the server has none yet, or
// XCB_ATOM_NONE when the server gives no reply. Plain libxcb and inline, so
// that the window hints, the end-to-end tests and the start-up probe, which
// links no Qt, ask for atoms the same way.
inline xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}
