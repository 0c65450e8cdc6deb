#pragma once

#include <QApplication>
#include <array>
#include <chrono>
#include <cstdint>

class frmVivarium;

// An application that times the delivery of the events in which the
// window's work happens, so that a run's wall time can be split by phase.
// Times are inclusive: a paint is counted in its own phase and again in the
// repaint that delivers it.
class PhaseProfile : public QApplication {
public:
    enum Phase {
        kTick,        // Timer1's timer event: the tick handler
        kRepaint,     // the window's update request: the frame step (the count's
                      // text, the board's changed places in sight given to
                      // update()), every paint and the flush to X
        kBoardPaint,  // picvivarium's paint event
        kTextPaint,   // Text1's paint event
        kOtherPaint,  // any other widget's paint event
        kPhaseCount
    };

    struct Totals {
        std::array<double, kPhaseCount> microseconds{};
        std::array<std::int64_t, kPhaseCount> events{};
        // Update requests that painted something: the window's repaints. The
        // repaint clock holds some requests back and sends them later, and a
        // held one paints nothing.
        std::int64_t repaints = 0;
    };

    using QApplication::QApplication;

    void watch(const frmVivarium* window) { window_ = window; }
    void reset() { totals_ = {}; }
    const Totals& totals() const { return totals_; }
    // Paint events that reached the board since the last reset.
    std::int64_t boardPaints() const { return totals_.events[kBoardPaint]; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    int phaseOf(const QObject* receiver, const QEvent* event) const;

    const frmVivarium* window_ = nullptr;
    Totals totals_;
    std::int64_t paints_ = 0;
};
