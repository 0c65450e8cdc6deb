#include "tests/robustness/windowchecks.h"
#include "tests/robustness/windowevents.h"
#include "toolkit/discgrid.h"
#include "toolkit/repaintclock.h"
#include "ui/frmvivarium.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

// 200,000 ticks straight through the tick handler, with presses, pans, zoom
// switches, clears and new seeds between them: the window's invariants hold,
// the counter stops at 32767, the board still shows the field at the end, and
// the memory held does not grow once every kind of event has run.

namespace {

constexpr int kTicks = 200000;
constexpr int kFirstClear = 40000;  // past 32767 ticks: the counter stops first
constexpr int kClearEvery = 5000;
constexpr int kZoomEvery = 2000;    // at 1000, 3000, ...: magnified at each 4000
constexpr int kSampleEvery = 4000;  // memory, always in the magnified view
constexpr int kSettled = 24000;     // both views, pans and stamps have run
constexpr int kWarmUp = 48000;      // past the first clear and reseed
constexpr int kCheckEvery = 1000;

// Growth allowed past the warm-up. The samples are taken in the same view,
// with freed memory given back first, so what remains is the allocator's
// rounding and Qt's caches settling: under 256 KiB over the run. A leak of 16
// bytes a tick passes 2 MiB well before the end.
constexpr long kToleranceBytes = 2L * 1024 * 1024;

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The memory the program holds. Resident memory once malloc_trim has given
// freed memory back; under AddressSanitizer, resident memory also holds the
// quarantine of freed blocks and the fresh memory that the sanitizer's
// allocator maps while the quarantine keeps the old (over 10 MiB more across
// a run whose live memory grows by some 20 KiB), so there the allocator's
// own count of live bytes stands in for it.
long heldBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    malloc_trim(0);
    return residentBytes();
#endif
}

Event soup(std::mt19937_64& random) {
    Event event;
    event.kind = EventKind::Stamp;
    const int size = std::uniform_int_distribution<>(12, 40)(random);
    event.column = std::uniform_int_distribution<>(0, 99 - size)(random);
    event.row = std::uniform_int_distribution<>(0, 99 - size)(random);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            event.text += std::bernoulli_distribution(0.35)(random) ? 'O' : '.';
        }
        event.text += '\n';
    }
    return event;
}

Event rPentomino(std::mt19937_64& random) {
    Event event;
    event.kind = EventKind::Stamp;
    event.column = std::uniform_int_distribution<>(20, 77)(random);
    event.row = std::uniform_int_distribution<>(20, 77)(random);
    event.text = ".OO\nOO.\n.O.";
    return event;
}

Event press(std::mt19937_64& random) {
    Event event;
    event.kind = EventKind::BoardPress;
    event.button = Qt::LeftButton;
    event.column = std::uniform_int_distribution<>(0, 99)(random);
    event.row = std::uniform_int_distribution<>(0, 99)(random);
    event.offsetX = std::uniform_real_distribution<>(0.0, 10.0)(random);
    event.offsetY = std::uniform_real_distribution<>(0.0, 10.0)(random);
    return event;
}

Event pan(std::mt19937_64& random) {
    const EventKind kinds[] = {EventKind::BarArrow, EventKind::BarTrough, EventKind::BarKey};
    Event event;
    event.kind = kinds[std::uniform_int_distribution<>(0, 2)(random)];
    event.button = Qt::LeftButton;
    event.bar = std::uniform_int_distribution<>(0, 1)(random);
    event.column = std::uniform_int_distribution<>(0, 7)(random);
    event.offsetX = std::uniform_real_distribution<>(0.0, 1.0)(random);
    event.offsetY = std::uniform_real_distribution<>(0.05, 0.95)(random);
    return event;
}

Event button(EventKind kind) {
    Event event;
    event.kind = kind;
    return event;
}

}  // namespace

TEST(LongRun, TwoHundredThousandTicksKeepTheWindowRightAndMemoryFlat) {
    frmVivarium window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    std::mt19937_64 random(20261218);

    // Presses go through the widgets as in the random test; the expected
    // state it keeps beside them is not followed through the ticks here.
    ExpectedWindow unused;
    std::string fault;
    const auto send = [&](const Event& event) { applyEvent(window, unused, event, fault); };
    send(rPentomino(random));
    send(soup(random));
    send(button(EventKind::StartStop));
    ASSERT_TRUE(window.Timer1->isActive());

    QElapsedTimer clock;
    clock.start();
    int sinceClear = 0;
    long baseline = 0;
    long largest = 0;
    std::vector<long> samples;
    std::vector<long> resident;
    for (int tick = 1; tick <= kTicks; ++tick) {
        ASSERT_TRUE(window.Timer1->isActive()) << "tick " << tick;
        window.Timer1_Timer();
        ++sinceClear;
        if (tick % 8 == 0) {
            QCoreApplication::sendPostedEvents();
        }
        if (tick % 50 == 0) {
            send(press(random));
        }
        if (tick % 777 == 0) {
            send(pan(random));
        }
        if (tick % 2500 == 0) {
            send(rPentomino(random));
        }
        if (tick % kZoomEvery == kZoomEvery / 2) {
            send(button(EventKind::Zoom));
        }
        if (tick >= kFirstClear && tick % kClearEvery == 0) {
            send(button(EventKind::Clear));
            sinceClear = 0;
            send(soup(random));
        }
        if (tick % kCheckEvery == 0) {
            ASSERT_EQ(checkInvariants(window), "") << "tick " << tick;
            const int count = std::min(sinceClear, 32767);
            ASSERT_EQ(window.cells().generationCount, count) << "tick " << tick;
            window.findChild<RepaintClock*>()->frameNow();
            ASSERT_EQ(window.Text1->text().toStdString(),
                      sinceClear == 0 ? "" : "COUNT " + std::to_string(count))
                << "tick " << tick;
        }
        if (tick % kSampleEvery == 0) {
            const long bytes = heldBytes();
            samples.push_back(bytes);
            resident.push_back(residentBytes());
            // The largest sample on each side, so that a buffer that happens
            // to be alive at one sample counts on both.
            if (tick > kSettled && tick <= kWarmUp) {
                baseline = std::max(baseline, bytes);
            } else if (tick > kWarmUp) {
                largest = std::max(largest, bytes);
            }
        }
    }
    const qint64 elapsed = clock.elapsed();

    send(button(EventKind::StartStop));
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_EQ(checkInvariants(window), "");
    ExpectedWindow shown;
    shown.cells = window.cells();
    EXPECT_EQ(checkBoardImage(window, shown), "");

    const auto print = [](const char* what, const std::vector<long>& bytes) {
        std::cout << what << " at each " << kSampleEvery << " ticks (KiB):";
        for (const long sample : bytes) {
            std::cout << " " << sample / 1024;
        }
        std::cout << std::endl;
    };
    std::cout << kTicks << " ticks in " << elapsed << " ms" << std::endl;
    print("memory held", samples);
    print("resident memory", resident);
    EXPECT_LE(largest - baseline, kToleranceBytes)
        << "memory held grew from at most " << baseline / 1024 << " KiB in the warm-up to "
        << largest / 1024 << " KiB";
}
