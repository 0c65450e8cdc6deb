#include "tests/robustness/windowchecks.h"
#include "tests/robustness/windowevents.h"
#include "toolkit/repaintclock.h"
#include "ui/frmvivarium.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

// Thousands of random events sent through the window's widgets: presses on
// and around the board with every button, modifier and double-click, the
// three buttons, arrows, troughs, keys and thumbs of both bars, typing and
// ticks. After every event the window must agree with the expected state, and
// every few events its board image with a fresh rendering. A failure is
// shrunk to the shortest failing prefix and then to fewer events.

namespace {

constexpr std::uint64_t kDefaultSeed = 20261218;
constexpr int kDefaultEvents = 12000;
constexpr int kSessions = 2;
constexpr int kImageEvery = 40;
constexpr int kImageAtTheEndOnly = std::numeric_limits<int>::max();

struct Failure {
    int index = -1;  // the event after which a check failed; -1 when none did
    std::string message;
    bool failed() const { return index >= 0 || !message.empty(); }
};

// Runs the events on a fresh window. The image is checked after every event
// from `imageFrom` on, every kImageEvery events before that, and at the end.
Failure runEvents(const std::vector<Event>& events, int imageFrom = -1,
                  int imageEvery = kImageEvery, std::vector<std::string>* log = nullptr) {
    frmVivarium window;
    window.show();
    if (!QTest::qWaitForWindowActive(&window)) {
        return {0, "start: the window did not become active"};
    }
    ExpectedWindow expected;
    takeUnexpectedWarnings();
    if (std::string message = checkState(window, expected); !message.empty()) {
        return {0, "start: " + message};
    }
    const int count = static_cast<int>(events.size());
    for (int i = 0; i < count; ++i) {
        std::string message;
        const std::string done = applyEvent(window, expected, events[i], message);
        if (log) {
            log->push_back(done);
        }
        if (message.empty()) {
            // The count box shows a tick's count with the next frame.
            window.findChild<RepaintClock*>()->frameNow();
            message = checkState(window, expected);
        }
        if (message.empty()) {
            message = takeUnexpectedWarnings();
        }
        const bool image =
            (imageFrom >= 0 && i >= imageFrom) || (i + 1) % imageEvery == 0 || i + 1 == count;
        if (message.empty() && image) {
            message = checkBoardImage(window, expected);
        }
        if (!message.empty()) {
            return {i, message};
        }
    }
    return {};
}

std::string kindOf(const std::string& message) {
    return message.substr(0, message.find(':'));
}

std::string listOf(const std::vector<Event>& events) {
    std::vector<std::string> log;
    runEvents(events, 0, 1, &log);
    std::ostringstream out;
    for (std::size_t i = 0; i < log.size(); ++i) {
        out << "  #" << i << " " << log[i] << "\n";
    }
    return out.str();
}

// Drops chunks of events while the rest still fails the same way, halving
// the chunk when none can go; stops after a time budget. Each try checks the
// image at its end only: a failing image stays wrong until a wipe, and the
// failing event is always the last one kept.
std::vector<Event> reduce(std::vector<Event> events, const std::string& kind) {
    QElapsedTimer clock;
    clock.start();
    constexpr qint64 kBudgetMs = 120000;
    std::size_t chunk = events.size() / 2;
    while (chunk >= 1 && clock.elapsed() < kBudgetMs) {
        bool dropped = false;
        for (std::size_t start = 0; start < events.size() && clock.elapsed() < kBudgetMs;) {
            std::vector<Event> rest(events.begin(), events.begin() + static_cast<long>(start));
            const std::size_t end = std::min(events.size(), start + chunk);
            rest.insert(rest.end(), events.begin() + static_cast<long>(end), events.end());
            const Failure failure = runEvents(rest, -1, kImageAtTheEndOnly);
            if (!rest.empty() && failure.failed() && kindOf(failure.message) == kind) {
                rest.resize(static_cast<std::size_t>(failure.index) + 1);
                events = std::move(rest);
                dropped = true;
            } else {
                start += chunk;
            }
        }
        if (!dropped) {
            chunk /= 2;
        }
    }
    return events;
}

std::string report(std::uint64_t seed, const std::vector<Event>& events, const Failure& first) {
    std::ostringstream out;
    out << "seed " << seed << " (VIVARIUM_RANDOM_SEED=" << seed << " repeats it): after event #"
        << first.index << ", " << first.message << "\n";
    // Events before the last image check that passed met every check; from
    // there on the replay checks everything after every event.
    const int lastGood = first.index / kImageEvery * kImageEvery - 1;
    std::vector<Event> prefix(events.begin(), events.begin() + first.index + 1);
    const Failure replay = runEvents(prefix, lastGood + 1);
    if (!replay.failed()) {
        out << "the replay of the first " << prefix.size()
            << " events did not fail again: the run is not deterministic\n";
        return out.str();
    }
    prefix.resize(static_cast<std::size_t>(replay.index) + 1);
    out << "shortest failing prefix, " << prefix.size() << " events, fails with: " << replay.message
        << "\n"
        << listOf(prefix);
    const std::vector<Event> reduced = reduce(prefix, kindOf(replay.message));
    out << "reduced to " << reduced.size()
        << " events that fail the same way, with: " << runEvents(reduced, 0, 1).message << "\n"
        << listOf(reduced);
    return out.str();
}

std::uint64_t environmentNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

}  // namespace

TEST(RandomEvents, WindowAgreesWithTheExpectedStateAfterEveryEvent) {
    const std::uint64_t seed = environmentNumber("VIVARIUM_RANDOM_SEED", kDefaultSeed);
    const auto count =
        static_cast<int>(environmentNumber("VIVARIUM_RANDOM_EVENTS", kDefaultEvents));
    for (int session = 0; session < kSessions; ++session) {
        const std::uint64_t sessionSeed = seed + static_cast<std::uint64_t>(session);
        std::cout << "seed " << sessionSeed << ", " << count << " events at device pixel ratio "
                  << qApp->devicePixelRatio() << std::endl;
        const std::vector<Event> events = randomEvents(sessionSeed, count);
        QElapsedTimer clock;
        clock.start();
        const Failure failure = runEvents(events);
        std::cout << "  " << clock.elapsed() << " ms" << std::endl;
        if (failure.failed()) {
            ADD_FAILURE() << report(sessionSeed, events, failure);
            return;
        }
    }
}
