// step-bench FILE GENERATIONS: runs a field for GENERATIONS steps with the
// fast step and with the straightforward one, checks that both agree, and
// prints the deterministic result beside the time per generation.

#include "sim/cellstate.h"
#include "tests/support/plaintextpattern.h"
#include "tests/support/straightforwardstep.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

// Also fits a 32-bit long, whose largest value is 2,147,483,647.
constexpr long kMaxGenerations = 1'000'000'000;

// The outcome of one timed run: the final state, how often the step called its report callback,
// and the mean time.
struct Run {
    CellState cells;
    std::uint64_t reports = 0;
    double nsPerGeneration = 0;
};

// Runs step on its own copy of the field, so runs given the same field start alike. The step's
// type is a template parameter, which lets the compiler inline it instead of calling through a
// pointer. generations must be at least 1, as the mean divides by it.
template <typename Step>
Run time(const CellStore& field, long generations, Step step) {
    Run run;
    // Copied before the clock starts, so the copy is not timed.
    run.cells.cellGrid = field;
    const auto start = std::chrono::steady_clock::now();
    for (long generation = 0; generation < generations; ++generation) {
        step(run.cells, run.reports);
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    // For example, 2,000,000 ns over 1000 generations gives 2000 ns.
    run.nsPerGeneration = elapsed.count() / static_cast<double>(generations);
    return run;
}

int population(const CellState& cells) {
    int population = 0;
    for (int column = 0; column < kFieldSize; ++column) {
        for (int row = 0; row < kFieldSize; ++row) {
            population += cells.cellGrid[column][row] == 1 ? 1 : 0;
        }
    }
    return population;
}

// Accepts only a plain decimal number that fills the whole text. "12x" fails because parsing stops
// before the end, and a number too large for long fails through the error code. The empty test
// comes before front(), which needs a character. After a refusal, generations may still hold the
// number that was out of range.
bool parseGenerations(std::string_view text, long& generations) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, generations);
    return !text.empty() && text.front() != '-' && error == std::errc{} && stop == end &&
           generations >= 1 && generations <= kMaxGenerations;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: step-bench FILE GENERATIONS\n");
        return 2;
    }
    const PatternReadResult pattern = readPlaintextPatternFile(argv[1]);
    if (!pattern.error.empty()) {
        std::fprintf(stderr, "step-bench: %s\n", pattern.error.c_str());
        return 1;
    }
    long generations = 0;
    if (!parseGenerations(argv[2], generations)) {
        std::fprintf(stderr,
                     "step-bench: GENERATIONS must be a whole number from 1 to %ld, not '%s'\n",
                     kMaxGenerations, argv[2]);
        return 2;
    }

    // The callback ignores its arguments and only counts, in both runs alike, so its small cost is
    // part of both times.
    const Run fast = time(pattern.cells, generations, [](CellState& cells, std::uint64_t& reports) {
        cells.StepGeneration([&reports](std::int16_t, std::int16_t, std::int16_t) { ++reports; });
    });
    const Run reference =
        time(pattern.cells, generations, [](CellState& cells, std::uint64_t& reports) {
            straightforwardStep(
                cells, [&reports](std::int16_t, std::int16_t, std::int16_t) { ++reports; });
        });

    // Both grids are compared, so a step that leaves the right cells but a different work grid
    // also fails.
    if (fast.cells.cellGrid != reference.cells.cellGrid ||
        fast.cells.workGrid != reference.cells.workGrid) {
        std::fprintf(stderr,
                     "step-bench: the fast and the straightforward step end in different fields\n");
        return 1;
    }
    // Equal fields do not prove equal reports: a step could report a place twice or leave one out
    // and still end in the same state.
    if (fast.reports != reference.reports) {
        std::fprintf(stderr,
                     "step-bench: the fast step made %llu reports, the straightforward one %llu\n",
                     static_cast<unsigned long long>(fast.reports),
                     static_cast<unsigned long long>(reference.reports));
        return 1;
    }

    // The first three values depend only on the input, while the two times vary from run to run.
    // The fast run's population serves for both, since the grids were found equal.
    std::printf("generations: %ld\n", generations);
    std::printf("reports: %llu\n", static_cast<unsigned long long>(fast.reports));
    std::printf("population: %d\n", population(fast.cells));
    std::printf("straightforward_ns_per_generation: %.1f\n", reference.nsPerGeneration);
    std::printf("ns_per_generation: %.1f\n", fast.nsPerGeneration);
    return 0;
}
