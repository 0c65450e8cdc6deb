#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;
class QWindow;

// The one object that knows when a window is about to show a frame, and the
// one place that makes every repaint show one moment of the window whole.
//
// Qt repaints a widget window and flushes it to the screen once for every
// update request, and at once for every expose of its platform window. The
// clock lets an update request through at most once a screen frame, holding
// a later one back until the frame is over, and calls the window's frame
// step before every repaint that it lets through and before every expose,
// ahead of any widget's paint: what the step changes is painted in that
// repaint. So the handlers draw and stage, and show nothing themselves; the
// step puts all of it on screen together, however many handlers ran since
// the frame before. A window that is not shown gets no frames, so there the
// step runs at once when a frame is asked for.
//
// Nor do the handlers ask for the frame: the clock asks what it watches
// each time the event loop has run what was due, and a handler that only
// draws still shows its change at the next frame.
class RepaintClock : public QObject {
    Q_OBJECT

public:
    // A clock for `window`, a top-level widget, deleted with it.
    RepaintClock(QWidget* window, std::function<void()> frameStep);

    // Something new is to be shown: a frame is to come, as soon as the
    // screen takes one.
    void requestFrame();

    // Watches `pending`, which tells whether something waits for the frame
    // step to show it, and asks for a frame when it does. It is asked as the
    // event loop wakes or is about to wait, once a handler has returned, and
    // not while a frame is on its way: the changes themselves cost no more
    // than they did, however many of them a handler makes.
    void watch(std::function<bool()> pending);

    // Begins a frame at once and repaints what is due, held or not: for a
    // caller that must see the screen as it stands now.
    void frameNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 frameNanoseconds() const;
    void watchPlatformWindow();
    void beginFrame();
    void deliverHeldRequest();
    void askWatched();

    QWidget* const window_;
    const std::function<void()> frameStep_;
    std::vector<std::function<bool()>> watched_;
    QPointer<QWindow> platformWindow_;
    QElapsedTimer sinceLastFrame_;
    QTimer held_;
    bool delivering_ = false;
    bool requested_ = false;
};
