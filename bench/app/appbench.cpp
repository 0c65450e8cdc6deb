// app-bench [SECONDS [CASE]]: the real window on an X server (xcb), run through its
// own handlers. For the magnified and the whole view it runs an empty field
// and lattices of blinkers with 1,000 and 2,500 changes a generation for
// SECONDS each (2.5 by default) and prints generations per second beside the
// bound: a bare 1-ms precise timer that stops and restarts itself around an
// empty slot, as the tick does. A case runs in rounds, each right after a
// round of the bound, so that a change in the machine's load falls on both
// alike; its ratio is the median of the rounds'. Then the time of a zoom
// switch with every cell live, from an idle window until the board is
// painted and the X server has it. Each case proves its field first (the
// change count of a step on a copy) and its result after (the blinkers'
// phase matches the count). With CASE (say magnified_2500) it runs that case
// alone, for a profiler.

#include "bench/app/phaseprofile.h"
#include "board/boardcanvas.h"
#include "board/boardviews.h"
#include "toolkit/picturebox.h"
#include "ui/frmvivarium.h"
#include "ui/statustext.h"

#include <sys/resource.h>
#include <xcb/xcb.h>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The process's CPU time so far, user and system, in seconds.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void runEventLoopFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000.0), Qt::CoarseTimer, &loop,
                       &QEventLoop::quit);
    loop.exec();
}

// Round trip to the X server: everything sent before has been handled.
void syncWithX() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

double boundGenerationsPerSecond(double seconds) {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    long ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        timer.stop();
        ++ticks;
        timer.start();
    });
    const auto start = Clock::now();
    timer.start();
    runEventLoopFor(seconds);
    timer.stop();
    return static_cast<double>(ticks) / secondsSince(start);
}

struct Blinker {
    int column;
    int row;
};

// Vertical blinkers centred at every fourth cell from (1, 1): 625 of them
// fill the field, none touching another in either phase. `keep` picks
// which of the 25 x 25 places get one.
template <typename Keep>
std::vector<Blinker> lattice(Keep keep) {
    std::vector<Blinker> blinkers;
    for (int i = 0; i < 25; ++i) {
        for (int j = 0; j < 25; ++j) {
            if (keep(i, j)) {
                blinkers.push_back({4 * i + 1, 4 * j + 1});
            }
        }
    }
    return blinkers;
}

CellStore blinkerField(const std::vector<Blinker>& blinkers, bool vertical) {
    CellStore field{};
    for (const Blinker& blinker : blinkers) {
        for (int offset = -1; offset <= 1; ++offset) {
            if (vertical) {
                field[blinker.column][blinker.row + offset] = 1;
            } else {
                field[blinker.column + offset][blinker.row] = 1;
            }
        }
    }
    return field;
}

void press(frmVivarium& window, int column, int row) {
    window.picvivarium_MouseDown(1, 0, static_cast<float>(10 * column + 5),
                                 static_cast<float>(10 * row + 5));
}

void fail(const std::string& what) {
    std::fprintf(stderr, "app-bench: %s\n", what.c_str());
    std::exit(1);
}

void showView(frmVivarium& window, bool magnified) {
    if (isMagnified(window.cmdkakudai->text()) != magnified) {
        window.cmdkakudai->click();
    }
}

// Clears through the clear button and draws the field by presses, as a
// user would, then checks what the window holds.
void seed(frmVivarium& window, const CellStore& field) {
    window.cmdCls->click();
    for (int column = 0; column < kFieldSize; ++column) {
        for (int row = 0; row < kFieldSize; ++row) {
            if (field[column][row] == 1) {
                press(window, column, row);
            }
        }
    }
    if (window.cells().cellGrid != field) {
        fail("the presses did not draw the field");
    }
    QCoreApplication::processEvents();
}

struct Case {
    const char* name;
    std::vector<Blinker> blinkers;
};

struct Result {
    double generationsPerSecond = 0.0;
    double ratio = 0.0;  // the median over the rounds
    double seconds = 0.0;
    long generations = 0;
    PhaseProfile::Totals totals;
    double stepMicroseconds = 0.0;
    double cpuSeconds = 0.0;  // of the process while the case ran
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The bare generation step on a copy of the field, without drawing.
double microsecondsPerStep(const CellState& cells) {
    CellState copy = cells;
    constexpr int kSteps = 2000;
    const auto start = Clock::now();
    for (int step = 0; step < kSteps; ++step) {
        copy.StepGeneration([](std::int16_t, std::int16_t, std::int16_t) {});
    }
    return secondsSince(start) * 1e6 / kSteps;
}

// The tick's handler, called directly on the window, and the step alone on
// a copy of its field, warm: microseconds a call of each, the medians of
// samples that take turns. The handler less the step is the tick's own work
// and its walk's action, DrawCell for each change.
struct HandlerAndStep {
    double handler = 0.0;
    double step = 0.0;
};

HandlerAndStep timeHandlerAndStep(frmVivarium& window) {
    constexpr int kSamples = 15;
    constexpr int kCalls = 200;
    CellState copy = window.cells();
    std::vector<double> handler;
    std::vector<double> step;
    window.comStart->click();
    for (int sample = 0; sample < kSamples; ++sample) {
        auto start = Clock::now();
        for (int call = 0; call < kCalls; ++call) {
            window.Timer1_Timer();
        }
        handler.push_back(secondsSince(start) * 1e6 / kCalls);
        start = Clock::now();
        for (int call = 0; call < kCalls; ++call) {
            copy.StepGeneration([](std::int16_t, std::int16_t, std::int16_t) {});
        }
        step.push_back(secondsSince(start) * 1e6 / kCalls);
    }
    window.comStart->click();
    return {median(handler), median(step)};
}

Result runCase(PhaseProfile& profile, frmVivarium& window, const Case& benchCase, double seconds) {
    const CellStore vertical = blinkerField(benchCase.blinkers, true);
    const CellStore horizontal = blinkerField(benchCase.blinkers, false);
    seed(window, vertical);

    const long expectedChanges = 4 * static_cast<long>(benchCase.blinkers.size());
    CellState copy = window.cells();
    for (int step = 0; step < 2; ++step) {
        long changes = 0;
        copy.StepGeneration([&](std::int16_t, std::int16_t, std::int16_t) { ++changes; });
        if (changes != expectedChanges) {
            fail(std::string(benchCase.name) + ": " + std::to_string(changes) +
                 " changes in a generation, not " + std::to_string(expectedChanges));
        }
    }

    Result result;
    result.stepMicroseconds = microsecondsPerStep(window.cells());
    constexpr int kRounds = 5;
    const double round = seconds / kRounds;
    std::vector<double> ratios;
    PhaseProfile::Totals totals;
    for (int index = 0; index < kRounds; ++index) {
        const double bound = boundGenerationsPerSecond(round);
        const long before = window.cells().generationCount;
        profile.reset();
        const double cpuBefore = processCpuSeconds();
        const auto start = Clock::now();
        window.comStart->click();
        runEventLoopFor(round);
        window.comStart->click();
        const double elapsed = secondsSince(start);
        result.cpuSeconds += processCpuSeconds() - cpuBefore;
        const PhaseProfile::Totals& roundTotals = profile.totals();
        for (std::size_t phase = 0; phase < PhaseProfile::kPhaseCount; ++phase) {
            totals.microseconds[phase] += roundTotals.microseconds[phase];
            totals.events[phase] += roundTotals.events[phase];
        }
        totals.repaints += roundTotals.repaints;
        result.seconds += elapsed;
        const long generations = window.cells().generationCount - before;
        ratios.push_back(static_cast<double>(generations) / elapsed / bound);
    }
    result.totals = totals;
    result.ratio = median(ratios);
    result.generations = window.cells().generationCount;
    if (window.Timer1->isActive() || result.generations >= frmVivarium::kMaxGenerationCount) {
        fail(std::string(benchCase.name) + ": the run did not stop cleanly below the cap");
    }
    const CellStore& expected = result.generations % 2 == 0 ? vertical : horizontal;
    if (window.cells().cellGrid != expected ||
        window.Text1->text() != statusText(static_cast<std::int16_t>(result.generations))) {
        fail(std::string(benchCase.name) + ": the field or the text does not match the count");
    }
    result.generationsPerSecond = static_cast<double>(result.generations) / result.seconds;
    return result;
}

void printProfile(const std::string& key, const Result& result) {
    const double perGeneration = 1e6 / result.generationsPerSecond;
    const auto perTick = [&](PhaseProfile::Phase phase) {
        return result.totals.microseconds[phase] / static_cast<double>(result.generations);
    };
    const double busy = perTick(PhaseProfile::kTick) + perTick(PhaseProfile::kRepaint);
    std::printf(
        "%s_profile_us_per_generation: wall %.1f tick %.1f (step alone %.1f) "
        "repaint %.1f (board paint %.1f, text paint %.1f, other paint %.1f, hand-over and to X "
        "%.1f) waiting %.1f; repaints %.3f per generation\n",
        key.c_str(), perGeneration, perTick(PhaseProfile::kTick), result.stepMicroseconds,
        perTick(PhaseProfile::kRepaint), perTick(PhaseProfile::kBoardPaint),
        perTick(PhaseProfile::kTextPaint), perTick(PhaseProfile::kOtherPaint),
        perTick(PhaseProfile::kRepaint) - perTick(PhaseProfile::kBoardPaint) -
            perTick(PhaseProfile::kTextPaint) - perTick(PhaseProfile::kOtherPaint),
        perGeneration - busy,
        static_cast<double>(result.totals.repaints) / static_cast<double>(result.generations));
}

// One zoom switch through the handler, from a window that has been idle for
// longer than a frame, as it is when a click comes, until the board has been
// painted from its new image and the X server has the picture.
double zoomSwitchMilliseconds(PhaseProfile& profile, frmVivarium& window) {
    runEventLoopFor(0.1);
    const auto start = Clock::now();
    window.cmdkakudai_Click();
    profile.reset();
    while (profile.boardPaints() == 0) {
        QCoreApplication::processEvents();
    }
    syncWithX();
    return secondsSince(start) * 1e3;
}

// What an empty tick is made of: the handler called directly on the idle
// window, and each of its steps on its own; the rest of a tick's time in the
// run is the timer event's delivery.
void printTickParts(frmVivarium& window, double tickMicroseconds) {
    constexpr int kTimes = 20000;
    const auto microseconds = [](auto&& work) {
        double total = 0.0;
        for (int i = 0; i < kTimes; ++i) {
            total += work();
        }
        return total * 1e6 / kTimes;
    };
    const auto timed = [](auto&& step) {
        const auto start = Clock::now();
        step();
        return secondsSince(start);
    };
    QTimer& timer = *window.Timer1;
    const double stop = microseconds([&] {
        timer.start();
        return timed([&] { timer.stop(); });
    });
    const double start = microseconds([&] {
        const double took = timed([&] { timer.start(); });
        timer.stop();
        return took;
    });
    std::int16_t count = 0;
    const double text =
        microseconds([&] { return timed([&] { static_cast<void>(statusText(++count)); }); });
    const double step = microsecondsPerStep(window.cells());
    window.comStart->click();
    const double handler = microseconds([&] { return timed([&] { window.Timer1_Timer(); }); });
    // As in a run, where the thread sleeps out each millisecond before the
    // tick, and what the tick needs is no longer in the caches.
    double afterSleep = 0.0;
    constexpr int kSleeps = 500;
    for (int i = 0; i < kSleeps; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        afterSleep += timed([&] { window.Timer1_Timer(); });
    }
    afterSleep *= 1e6 / kSleeps;
    window.comStart->click();
    window.cmdCls->click();
    std::printf(
        "magnified_empty_tick_parts_us: tick %.2f = handler %.2f (timer stop %.2f, count text "
        "%.2f, step %.2f, timer start %.2f, the rest %.2f) + timer event delivery %.2f; "
        "handler after 1 ms asleep %.2f\n",
        tickMicroseconds, handler, stop, text, step, start, handler - stop - text - step - start,
        tickMicroseconds - handler, afterSleep);
}

}  // namespace

int main(int argc, char** argv) {
    PhaseProfile application(argc, argv);
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        fail("needs an X server: run with QT_QPA_PLATFORM=xcb and DISPLAY set");
    }
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.5;
    if (!(seconds > 0.0 && seconds <= 20.0)) {
        fail("SECONDS must lie between 0 and 20");
    }
    const std::string only = argc > 2 ? argv[2] : "";

    frmVivarium window;
    application.watch(&window);
    window.show();
    while (!window.windowHandle()->isExposed() || application.boardPaints() == 0) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    runEventLoopFor(0.3);

    const double bound = boundGenerationsPerSecond(seconds);
    std::printf("bound_generations_per_s: %.1f\n", bound);

    double emptyTickMicroseconds = 0.0;
    // The empty field's handler over its step, for each view: what a tick
    // costs beyond its walk when nothing changes.
    double emptyHandlerOverStep = -1.0;
    const std::vector<Case> cases{
        {"empty", {}},
        {"1000", lattice([](int i, int j) { return (i + j) % 5 < 2; })},
        {"2500", lattice([](int, int) { return true; })},
    };
    for (const bool magnified : {true, false}) {
        showView(window, magnified);
        for (const Case& benchCase : cases) {
            const std::string key =
                std::string(magnified ? "magnified_" : "whole_") + benchCase.name;
            if (!only.empty() && key != only) {
                continue;
            }
            const Result result = runCase(application, window, benchCase, seconds);
            std::printf("%s_generations_per_s: %.1f\n", key.c_str(), result.generationsPerSecond);
            std::printf("%s_ratio: %.3f\n", key.c_str(), result.ratio);
            std::printf("%s_signature: %ld generations, %zu blinkers, %zu changes a generation\n",
                        key.c_str(), result.generations, benchCase.blinkers.size(),
                        4 * benchCase.blinkers.size());
            printProfile(key, result);
            std::printf("%s_repaints_per_s: %.1f\n", key.c_str(),
                        static_cast<double>(result.totals.repaints) / result.seconds);
            std::printf("%s_cpu_percent: %.1f\n", key.c_str(),
                        100.0 * result.cpuSeconds / result.seconds);
            // What a change costs the running program's walk: the handler over
            // the step alone, less the same for the empty field, per change.
            const HandlerAndStep parts = timeHandlerAndStep(window);
            const std::size_t changes = 4 * benchCase.blinkers.size();
            if (changes == 0) {
                emptyHandlerOverStep = parts.handler - parts.step;
            } else if (emptyHandlerOverStep >= 0.0) {
                std::printf("%s_drawcell_ns: %.2f\n", key.c_str(),
                            (parts.handler - parts.step - emptyHandlerOverStep) * 1e3 /
                                static_cast<double>(changes));
                std::printf(
                    "%s_walk_us: handler %.2f, step alone %.2f; empty field's handler over its "
                    "step %.2f\n",
                    key.c_str(), parts.handler, parts.step, emptyHandlerOverStep);
            }
            if (key == "magnified_empty") {
                emptyTickMicroseconds =
                    result.totals.microseconds[PhaseProfile::kTick] /
                    static_cast<double>(result.totals.events[PhaseProfile::kTick]);
            }
            std::fflush(stdout);
        }
    }

    if (!only.empty()) {
        return 0;
    }
    showView(window, true);
    window.cmdCls->click();
    for (int column = 0; column < kFieldSize; ++column) {
        for (int row = 0; row < kFieldSize; ++row) {
            press(window, column, row);
        }
    }
    runEventLoopFor(0.2);
    std::vector<double> toWhole;
    std::vector<double> toMagnified;
    for (int round = 0; round < 5; ++round) {
        toWhole.push_back(zoomSwitchMilliseconds(application, window));
        toMagnified.push_back(zoomSwitchMilliseconds(application, window));
    }
    std::printf("zoom_switch_to_whole_ms: %.2f\n", median(toWhole));
    std::printf("zoom_switch_to_magnified_ms: %.2f\n", median(toMagnified));
    std::printf("zoom_switch_full_ms: %.2f\n", std::max(median(toWhole), median(toMagnified)));

    window.cmdCls->click();
    showView(window, true);
    printTickParts(window, emptyTickMicroseconds);

    // Idle: no timer runs and nothing is drawn, so the process sleeps.
    const double cpuBefore = processCpuSeconds();
    const auto idleStart = Clock::now();
    runEventLoopFor(1.0);
    std::printf("idle_cpu_percent: %.1f\n",
                100.0 * (processCpuSeconds() - cpuBefore) / secondsSince(idleStart));

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("app_bench_peak_rss_mb: %.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
