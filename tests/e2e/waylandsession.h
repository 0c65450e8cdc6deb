#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A Wayland session of the harness's own, as a desktop runs one: weston on
// its headless back end, 1024 x 768, with Xwayland beside it on an X
// display that weston picks itself. Its background is white, so that only
// what a program paints is not, and it has no panel. The compositor's debug
// protocol is on, so that the harness can read its scene graph and take
// screenshots. Ends with the object, Xwayland with it.
class WaylandSession {
public:
    WaylandSession();
    ~WaylandSession();
    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;

    // Empty when the session could not be started; error() says why.
    bool isRunning() const { return !xDisplay_.isEmpty(); }
    const QString& error() const { return error_; }

    // Where a Wayland client finds the compositor: XDG_RUNTIME_DIR and
    // WAYLAND_DISPLAY.
    QProcessEnvironment clientEnvironment() const;
    // Xwayland's display, as DISPLAY names it.
    const QString& xDisplay() const { return xDisplay_; }

    // The compositor's scene graph as its debug stream prints it: each
    // view with its role, its client's process id, its title and its place.
    QString sceneGraph() const;
    // What the output shows now; a null image when no picture came.
    QImage screenshot() const;
    // What weston wrote to its log so far.
    QString log() const;

private:
    QTemporaryDir runtimeDir_;
    QTemporaryDir workDir_;
    QProcess weston_;
    QString xDisplay_;
    QString error_;
};
