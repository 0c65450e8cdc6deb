/*
 * Filters the window's events and swallows an update request that comes within a frame of the last
 * one let through; a single-shot timer then sends a fresh request in its place once the frame is
 * over.
 */
#include "toolkit/framepacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

constexpr qreal kFallbackRefreshRate = 60.0;

}  // namespace

FramePacer::FramePacer(QWidget* window) : QObject(window), window_(window) {
    held_.setSingleShot(true);
    held_.setTimerType(Qt::PreciseTimer);
    connect(&held_, &QTimer::timeout, this, &FramePacer::deliverHeldRequest);
    window_->installEventFilter(this);
}

qint64 FramePacer::frameNanoseconds() const {
    const QScreen* screen = window_->screen();
    const qreal rate =
        screen && screen->refreshRate() > 1.0 ? screen->refreshRate() : kFallbackRefreshRate;
    return static_cast<qint64>(1e9 / rate);
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::UpdateRequest || delivering_) {
        return false;
    }
    const qint64 frame = frameNanoseconds();
    if (!sinceLastRepaint_.isValid() || sinceLastRepaint_.nsecsElapsed() >= frame) {
        sinceLastRepaint_.start();
        return false;
    }
    // Qt sends no further update request until this one has been handled, so
    // holding it back also gathers every later update into the next repaint.
    if (!held_.isActive()) {
        const qint64 remaining = frame - sinceLastRepaint_.nsecsElapsed();
        // Rounded up to whole milliseconds, so that the timer is not set shorter than the rest of
        // the frame: with 6,666,666 ns left it runs for 7 ms.
        held_.start(static_cast<int>(std::max<qint64>(1, (remaining + 999'999) / 1'000'000)));
    }
    return true;
}

void FramePacer::deliverHeldRequest() {
    sinceLastRepaint_.start();
    // sendEvent() runs eventFilter() before it returns; without the flag, the clock restarted just
    // above would have this request held back again.
    delivering_ = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window_, &request);
    delivering_ = false;
}
