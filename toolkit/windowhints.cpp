#include "toolkit/windowhints.h"

#include <QWidget>

#if VIVARIUM_X11
#include <xcb/xcb.h>
#include <QGuiApplication>
#include "toolkit/xcbatom.h"
#endif

void keepOffTaskbar([[maybe_unused]] QWidget* window) {
#if VIVARIUM_X11
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window) {
        return;
    }
    // The offscreen platform offers this interface too, with no connection.
    xcb_connection_t* connection = x11->connection();
    if (!connection) {
        return;
    }
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    // Qt writes the type only once the native window exists; set earlier,
    // the attribute is lost. It then keeps the type through show().
    window->setAttribute(Qt::WA_X11NetWmWindowTypeDialog);

    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE) {
        return;
    }
    // Qt merges its own states into whatever the property already holds when
    // it maps the window, so this entry survives the first show().
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1,
                        &skipTaskbar);
    xcb_flush(connection);
#endif
}

void keepFixedSizeAllowed(QWidget* window) {
    // Written straight to WM_NORMAL_HINTS, the base size would not last:
    // Qt writes the whole property again when it shows the window.
    window->setBaseSize(window->minimumSize());
}
