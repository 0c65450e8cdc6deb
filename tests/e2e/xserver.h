#pragma once

#include <xcb/xcb.h>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>

// An Xvfb of the harness's own, 1024 x 768 at 96 dpi, on a display number
// that the server picks itself (-displayfd), so that tests running side by
// side never share one. Its root window is white, so that only what a
// program paints is black. Ends with the object.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Empty when the server could not be started; error() says why.
    bool isRunning() const { return connection_ != nullptr; }
    const QString& error() const { return error_; }
    const QString& display() const { return display_; }

    // What the screen shows now in `area` (root coordinates).
    QImage grab(const QRect& area) const;

    // The close request that a window manager sends when the user clicks
    // a window's close box: WM_PROTOCOLS with WM_DELETE_WINDOW.
    void sendDeleteWindow(xcb_window_t window) const;

    bool windowExists(xcb_window_t window) const;

private:
    xcb_atom_t atom(const char* name) const;

    QProcess xvfb_;
    QString display_;
    QString error_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};
