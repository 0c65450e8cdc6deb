#pragma once

#include <xcb/xcb.h>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// A display number far above those that the harness's X servers take, on
// which no X server answers.
inline constexpr char kSilentXDisplay[] = ":9999";

// Whether an X server answers on `display`.
bool xServerAnswers(const char* display);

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
    QSize windowSize(xcb_window_t window) const;

    // The window that has the keyboard focus.
    xcb_window_t inputFocus() const;
    // Whether a window manager has taken over the screen: it owns WM_S0 and
    // has named its check window (_NET_SUPPORTING_WM_CHECK) on the root.
    bool hasWindowManager() const;
    // Maps a small window of the harness's own, waits up to `timeoutMs` for
    // a window manager to manage it (to set its WM_STATE), and destroys it
    // again. Some managers take the screen before they handle map requests,
    // and drop the requests that come in between.
    bool windowManagerManagesAWindow(int timeoutMs) const;

    // A property of 32-bit items, as they are; empty where it is missing.
    std::vector<std::uint32_t> property32(xcb_window_t window, const char* name) const;
    // A property of atoms, by their names.
    QStringList atomNames(xcb_window_t window, const char* name) const;

private:
    xcb_atom_t atom(const char* name) const;

    QProcess xvfb_;
    QString display_;
    QString error_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};
