/*
 * Times selected events by wrapping their delivery in notify(), through which Qt passes events on
 * the main thread. phaseOf() maps the receiver and event type to a phase, or to -1 for events that
 * are forwarded untimed, as all are until a window is watched.
 */
#include "phaseprofile.h"

#include "toolkit/discgrid.h"
#include "ui/frmvivarium.h"

#include <QLineEdit>
#include <QTimer>
#include <QWindow>

int PhaseProfile::phaseOf(const QObject* receiver, const QEvent* event) const {
    switch (event->type()) {
        case QEvent::Timer:
            return receiver == window_->Timer1 ? kTick : -1;
        case QEvent::UpdateRequest:
            return receiver == window_ || receiver == window_->windowHandle() ? kRepaint : -1;
        case QEvent::Paint:
            if (receiver == window_->picvivarium) {
                return kBoardPaint;
            }
            return receiver == window_->Text1 ? kTextPaint : kOtherPaint;
        default:
            return -1;
    }
}

bool PhaseProfile::notify(QObject* receiver, QEvent* event) {
    const int phase = window_ ? phaseOf(receiver, event) : -1;
    if (phase < 0) {
        return QApplication::notify(receiver, event);
    }
    // Paints sent during a repaint come back through notify() before the outer call returns. If
    // paints_ has grown by then, the update request painted something and counts as a repaint.
    const std::int64_t paintsBefore = paints_;
    const auto start = std::chrono::steady_clock::now();
    const bool handled = QApplication::notify(receiver, event);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    totals_.microseconds[static_cast<std::size_t>(phase)] += took.count();
    ++totals_.events[static_cast<std::size_t>(phase)];
    if (phase >= kBoardPaint) {
        ++paints_;
    } else if (phase == kRepaint && paints_ != paintsBefore) {
        ++totals_.repaints;
    }
    return handled;
}
