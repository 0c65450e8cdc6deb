#pragma once

#include "screengeometry.h"
#include "xserver.h"

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

// The environment in which the harness starts the program: the harness's
// own, less whatever picks a window system or scales or restyles a Qt
// program, plus `additions`.
QProcessEnvironment programEnvironment(const QProcessEnvironment& additions);

// Waits until the program with `pid` shows a window named VIVARIUM on the X
// server `display`, and gives its id; 0 when none comes up within patience,
// with `error` saying why.
xcb_window_t waitForProgramWindow(const QString& display, qint64 pid, QString& error);

// The real program on the harness's X server, driven as a person would:
// pointer and keys through xdotool, the window read back from screenshots.
class VivariumWindow {
public:
    // Every wait gives up after this long; a sanitized build on a small
    // machine is slow to start.
    static constexpr int kPatienceMs = 30000;

    // Starts the program. `environment` adds to the one it gets anyway,
    // and the variables named in `unset` are taken out of it.
    explicit VivariumWindow(const XServer& server, const QProcessEnvironment& environment = {},
                            const QStringList& unset = {});
    ~VivariumWindow();
    VivariumWindow(const VivariumWindow&) = delete;
    VivariumWindow& operator=(const VivariumWindow&) = delete;

    // Waits until the window is mapped, and then until it is painted as at a
    // pixel ratio of 1; false with error() when it is not within patience.
    bool waitUntilMapped();
    bool waitUntilShown();
    const QString& error() const { return error_; }
    xcb_window_t windowId() const { return window_; }
    // The client area's top-left corner on the screen, as xwininfo sees it.
    QPoint origin() const { return origin_; }

    // The client area as the screen shows it now. The latest one is kept.
    QImage shot();
    const QImage& lastShot() const { return lastShot_; }
    // Polls the screen until `ready` accepts what it shows; false at the deadline.
    bool waitFor(const std::function<bool(const QImage&)>& ready, int timeoutMs = kPatienceMs);

    // Points are in client-area pixels; buttons 1 left, 2 middle, 3 right.
    bool click(QPoint pixel, int button = 1);
    bool clickCells(const screen::Board& board, const screen::Cells& cells);
    bool type(const QString& text);
    bool key(const QStringList& keys);
    // Moves the pointer off the window, so that no control shows hover.
    bool parkPointer();
    bool typeIntoText1(const QString& text);

    // Text1's text, read back as a person would copy it: click into it, add a
    // marker at the end, select all, copy, read the clipboard, then delete
    // the marker again. The marker tells a fresh copy from a stale clipboard
    // and makes an empty text readable.
    std::optional<QString> readText1();

    // The close box's request, as a window manager passes it on.
    void requestClose();
    bool waitForExit(int timeoutMs = kPatienceMs);
    bool exitedCleanly() const;
    QString exitDescription() const;
    // What the program wrote to stderr so far (sanitizer reports land here).
    QString diagnostics();

private:
    bool xdotool(const QStringList& arguments);

    const XServer& server_;
    QTemporaryDir runtimeDir_;
    QProcess program_;
    QString error_;
    QString diagnostics_;
    xcb_window_t window_ = 0;
    QPoint origin_ = screen::kClientOrigin;
    QImage lastShot_;
    int markers_ = 0;
};
