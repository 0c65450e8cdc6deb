#include "toolkit/repaintclock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace {

constexpr qreal kFallbackRefreshRate = 60.0;

}  // namespace

RepaintClock::RepaintClock(QWidget* window, std::function<void()> frameStep)
    : QObject(window), window_(window), frameStep_(std::move(frameStep)) {
    held_.setSingleShot(true);
    held_.setTimerType(Qt::PreciseTimer);
    connect(&held_, &QTimer::timeout, this, &RepaintClock::deliverHeldRequest);
    window_->installEventFilter(this);
    watchPlatformWindow();
}

qint64 RepaintClock::frameNanoseconds() const {
    const QScreen* screen = window_->screen();
    const qreal rate =
        screen && screen->refreshRate() > 1.0 ? screen->refreshRate() : kFallbackRefreshRate;
    return static_cast<qint64>(1e9 / rate);
}

// The platform window comes and goes with the native window, which is made
// when the window is first shown.
void RepaintClock::watchPlatformWindow() {
    QWindow* const handle = window_->windowHandle();
    if (handle == platformWindow_) {
        return;
    }
    if (platformWindow_) {
        platformWindow_->removeEventFilter(this);
    }
    platformWindow_ = handle;
    if (handle) {
        handle->installEventFilter(this);
    }
}

bool RepaintClock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == platformWindow_) {
        // An expose paints the exposed part straight away.
        if (event->type() == QEvent::Expose) {
            beginFrame();
        }
        return false;
    }
    if (watched != window_) {
        return false;
    }
    if (event->type() != QEvent::UpdateRequest) {
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show) {
            watchPlatformWindow();
        }
        return false;
    }
    const qint64 remaining =
        sinceLastFrame_.isValid() ? frameNanoseconds() - sinceLastFrame_.nsecsElapsed() : 0;
    if (!delivering_ && remaining > 0) {
        // Qt posts no further update request until this one has been handled,
        // so holding it back also gathers every later update into the frame.
        if (!held_.isActive()) {
            held_.start(static_cast<int>(std::max<qint64>(1, (remaining + 999'999) / 1'000'000)));
        }
        return true;
    }
    beginFrame();
    return false;
}

void RepaintClock::requestFrame() {
    if (!window_->isVisible()) {
        frameStep_();
        return;
    }
    // One request on its way is enough: the frame it brings shows whatever
    // is new by then.
    if (!requested_ && !held_.isActive()) {
        requested_ = true;
        QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest));
    }
}

void RepaintClock::watch(std::function<bool()> pending) {
    if (watched_.empty()) {
        // Between two rounds of events: a wait of the event loop's own
        // (aboutToBlock), or a caller's processEvents(), which never waits
        // (awake). Either comes after the handlers of the round before.
        if (QAbstractEventDispatcher* const loop = QAbstractEventDispatcher::instance(thread())) {
            connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &RepaintClock::askWatched);
            connect(loop, &QAbstractEventDispatcher::awake, this, &RepaintClock::askWatched);
        }
    }
    watched_.push_back(std::move(pending));
}

void RepaintClock::askWatched() {
    if (requested_ || held_.isActive()) {
        return;
    }
    for (const std::function<bool()>& pending : watched_) {
        if (pending()) {
            requestFrame();
            return;
        }
    }
}

void RepaintClock::beginFrame() {
    requested_ = false;
    sinceLastFrame_.start();
    frameStep_();
}

void RepaintClock::frameNow() {
    held_.stop();
    deliverHeldRequest();
}

void RepaintClock::deliverHeldRequest() {
    delivering_ = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window_, &request);
    delivering_ = false;
}
