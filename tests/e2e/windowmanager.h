#pragma once

#include "xserver.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The window managers that the window meets on X desktops.
enum class Manager { Openbox, Xfwm4, Metacity, KWin };

// One of them on the harness's X server, in a home of its own. metacity
// composites, as it does by default; xfwm4 and KWin do not, which changes
// nothing of their frames and spares KWin painting with OpenGL in software.
// xfwm4 reads its settings over D-Bus, so it gets a session bus of its own.
// Ends with the object; a manager that is not installed, or that does not
// take over the screen within patience, leaves the object not running, with
// error() saying why.
class WindowManager {
public:
    WindowManager(const XServer& server, Manager manager);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool isRunning() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

private:
    bool startBus(QProcessEnvironment& environment);

    QTemporaryDir home_;
    QProcess bus_;
    QProcess manager_;
    QString error_;
};
