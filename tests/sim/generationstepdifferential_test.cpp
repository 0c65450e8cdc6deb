// The fast step against the plain one on many seeded random fields: the same
// cellGrid, the same workGrid and the same reports, step after step.

#include "sim/cellstate.h"
#include "tests/sim/testfield.h"
#include "tests/support/straightforwardstep.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

struct RandomFields {
    const char* name;
    unsigned livePerMille;
    // Values other than 0 and 1 (only ever stored by a stray write) are dead
    // cells for the rule but are copied into workGrid as they are.
    bool strayValues;
};

void PrintTo(const RandomFields& fields, std::ostream* out) {
    *out << fields.name;
}

class FastStepMatchesStraightforward : public testing::TestWithParam<RandomFields> {};

constexpr unsigned kFieldsPerCase = 24;
constexpr int kStepsPerField = 8;

// mt19937's output is fixed by the standard, unlike the distributions, so the
// fields are the same with every standard library.
CellState randomField(const RandomFields& kind, unsigned seed) {
    std::mt19937 random(seed);
    CellState cells;
    // Index 100 lies outside the field but can be set; it must stay out of play.
    for (int column = 0; column <= kFieldSize; ++column) {
        for (int row = 0; row <= kFieldSize; ++row) {
            const unsigned draw = random() % 1000;
            std::int16_t value = draw < kind.livePerMille ? 1 : 0;
            if (kind.strayValues && draw % 7 == 0) {
                value = draw % 2 == 0 ? std::int16_t{2} : std::int16_t{-1};
            }
            cells.cellGrid[column][row] = value;
        }
    }
    return cells;
}

TEST_P(FastStepMatchesStraightforward, OnRandomFields) {
    const RandomFields& kind = GetParam();
    for (unsigned seed = 1; seed <= kFieldsPerCase; ++seed) {
        CellState fast = randomField(kind, seed);
        CellState reference = fast;
        for (int step = 1; step <= kStepsPerField; ++step) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step));
            const std::vector<Report> fastReports = stepAndRecord(fast);
            std::vector<Report> referenceReports;
            straightforwardStep(reference,
                                [&](std::int16_t column, std::int16_t row, std::int16_t newValue) {
                                    referenceReports.push_back({column, row, newValue});
                                });
            if (fast.cellGrid != reference.cellGrid) {
                FAIL() << "cellGrid " << firstDifference(fast.cellGrid, reference.cellGrid);
            }
            if (fast.workGrid != reference.workGrid) {
                FAIL() << "workGrid " << firstDifference(fast.workGrid, reference.workGrid);
            }
            ASSERT_EQ(fastReports, referenceReports);
        }
    }
}

const RandomFields kRandomFields[] = {
    {"Sparse", 100, false},
    {"Soup", 370, false},
    {"Dense", 600, false},
    {"NearlyFull", 900, false},
    {"SoupWithStrayValues", 370, true},
};

INSTANTIATE_TEST_SUITE_P(Fields, FastStepMatchesStraightforward, testing::ValuesIn(kRandomFields),
                         [](const testing::TestParamInfo<RandomFields>& fields) {
                             return std::string(fields.param.name);
                         });

}  // namespace
