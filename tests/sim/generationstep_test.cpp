// Known answers for one or a few generations: what changes, what is reported
// and in which order, what the action finds stored, at the edges and outside
// the field.

#include "sim/cellstate.h"
#include "tests/sim/testfield.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Cell {
    std::int16_t column;
    std::int16_t row;
    bool operator==(const Cell&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cell& cell) {
    return out << "(" << cell.column << ", " << cell.row << ")";
}

// The cells of columns and rows 0 to 100 that hold 1, in scan order.
std::vector<Cell> liveCells(const CellState& cells) {
    std::vector<Cell> live;
    for (std::int16_t column = 0; column <= kFieldSize; ++column) {
        for (std::int16_t row = 0; row <= kFieldSize; ++row) {
            if (cells.cellGrid[column][row] == 1) {
                live.push_back({column, row});
            }
        }
    }
    return live;
}

struct Scenario {
    const char* name;
    std::vector<Cell> toggled;
    std::vector<std::vector<Report>> reportsPerStep;
    std::vector<Cell> liveAfter;
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

class Steps : public testing::TestWithParam<Scenario> {};

// Runs one step and returns its reports. While the action runs, the changes
// of this step that come before the reported one in scan order, and the
// reported one itself, are to be in cellGrid already and the later ones not
// yet: the action sees each expected change stored exactly when it is
// reported.
std::vector<Report> stepAndWatchTheStores(CellState& cells, const std::vector<Report>& expected) {
    const CellStore before = cells.cellGrid;
    std::vector<Report> reports;
    cells.StepGeneration([&](std::int16_t column, std::int16_t row, std::int16_t newValue) {
        reports.push_back({column, row, newValue});
        for (std::size_t change = 0; change < expected.size(); ++change) {
            const Report& cell = expected[change];
            const std::int16_t stored = cells.cellGrid[cell.column][cell.row];
            const std::int16_t wanted =
                change < reports.size() ? cell.newValue : before[cell.column][cell.row];
            EXPECT_EQ(stored, wanted) << "cell (" << cell.column << ", " << cell.row << ") while "
                                      << reports.back() << " is reported";
        }
    });
    return reports;
}

TEST_P(Steps, ReportInScanOrderAsTheyStoreAndLeaveTheField) {
    const Scenario& scenario = GetParam();
    CellState cells;
    for (const Cell& cell : scenario.toggled) {
        cells.ToggleCell(cell.column, cell.row);
    }
    for (std::size_t step = 0; step < scenario.reportsPerStep.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step + 1));
        EXPECT_EQ(stepAndWatchTheStores(cells, scenario.reportsPerStep[step]),
                  scenario.reportsPerStep[step]);
    }
    EXPECT_EQ(liveCells(cells), scenario.liveAfter);
}

const Scenario kScenarios[] = {
    {"EmptyFieldReportsNothing", {}, {{}}, {}},
    {"BlockIsStill", {{5, 5}, {6, 5}, {5, 6}, {6, 6}}, {{}, {}}, {{5, 5}, {5, 6}, {6, 5}, {6, 6}}},
    {"LoneCellDies", {{40, 40}}, {{{40, 40, 0}}}, {}},
    {"PairDies", {{40, 40}, {41, 40}}, {{{40, 40, 0}, {41, 40, 0}}}, {}},
    {"BlinkerTurnsAndTurnsBack",
     {{10, 9}, {10, 10}, {10, 11}},
     {{{9, 10, 1}, {10, 9, 0}, {10, 11, 0}, {11, 10, 1}},
      {{9, 10, 0}, {10, 9, 1}, {10, 11, 1}, {11, 10, 0}}},
     {{10, 9}, {10, 10}, {10, 11}}},
    // Against an edge a blinker has no room to turn and dies out; a wrapping
    // field would give it a full partner on the far side.
    {"BlinkerAtLeftEdgeDiesOut",
     {{0, 9}, {0, 10}, {0, 11}},
     {{{0, 9, 0}, {0, 11, 0}, {1, 10, 1}}, {{0, 10, 0}, {1, 10, 0}}},
     {}},
    {"BlinkerAtRightEdgeDiesOut",
     {{99, 9}, {99, 10}, {99, 11}},
     {{{98, 10, 1}, {99, 9, 0}, {99, 11, 0}}, {{98, 10, 0}, {99, 10, 0}}},
     {}},
    {"BlinkerAtTopEdgeDiesOut",
     {{9, 0}, {10, 0}, {11, 0}},
     {{{9, 0, 0}, {10, 1, 1}, {11, 0, 0}}, {{10, 0, 0}, {10, 1, 0}}},
     {}},
    {"BlinkerAtBottomEdgeDiesOut",
     {{9, 99}, {10, 99}, {11, 99}},
     {{{9, 99, 0}, {10, 98, 1}, {11, 99, 0}}, {{10, 98, 0}, {10, 99, 0}}},
     {}},
    {"NoNeighboursAcrossTheEdges",
     {{0, 50}, {99, 50}, {99, 51}},
     {{{0, 50, 0}, {99, 50, 0}, {99, 51, 0}}},
     {}},
    {"CornerGrowsIntoStillBlock",
     {{0, 0}, {1, 0}, {0, 1}},
     {{{1, 1, 1}}, {}, {}},
     {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
    // (100, 50) would make (99, 50) a birth with three neighbours if it
    // counted.
    {"CellOutsideTheFieldTakesNoPart",
     {{100, 50}, {99, 49}, {99, 51}},
     {{{99, 49, 0}, {99, 51, 0}}, {}},
     {{100, 50}}},
};

INSTANTIATE_TEST_SUITE_P(Scenarios, Steps, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& scenario) {
                             return std::string(scenario.param.name);
                         });

TEST(GliderIntoCorner, BecomesStillBlockAfter15Steps) {
    CellState cells;
    // Columns and rows 92 to 99, the bottom-right corner of the field.
    draw(cells, 92, 92,
         "........\n"
         "........\n"
         "...O....\n"
         "....O...\n"
         "..OOO...\n"
         "........\n"
         "........\n"
         "........\n");
    for (int step = 0; step < 15; ++step) {
        stepAndRecord(cells);
    }
    EXPECT_EQ(picture(cells, 92, 92, 8, 8),
              "........\n"
              "........\n"
              "........\n"
              "........\n"
              "........\n"
              "........\n"
              "......OO\n"
              "......OO\n");
    EXPECT_EQ(liveCells(cells).size(), 4U);
    for (int step = 16; step <= 20; ++step) {
        EXPECT_EQ(stepAndRecord(cells), std::vector<Report>{}) << "step " << step;
    }
}

TEST(WorkGrid, FrameStaysDead) {
    CellState cells;
    for (int column = 0; column <= kFieldSize; ++column) {
        for (int row = 0; row <= kFieldSize; ++row) {
            cells.cellGrid[column][row] = 1;
        }
    }
    const auto expectDeadFrame = [&cells](const char* after) {
        for (int i = 0; i < kStoreSize; ++i) {
            ASSERT_EQ(cells.workGrid[0][i], 0) << "column 0, row " << i << " after " << after;
            ASSERT_EQ(cells.workGrid[101][i], 0) << "column 101, row " << i << " after " << after;
            ASSERT_EQ(cells.workGrid[i][0], 0) << "row 0, column " << i << " after " << after;
            ASSERT_EQ(cells.workGrid[i][101], 0) << "row 101, column " << i << " after " << after;
        }
    };
    stepAndRecord(cells);
    expectDeadFrame("a step of a full field");
    cells.ToggleCell(100, 0);
    cells.ToggleCell(0, 100);
    stepAndRecord(cells);
    expectDeadFrame("toggles outside the field");
    cells.ClearCells();
    stepAndRecord(cells);
    expectDeadFrame("a clear");
}

// The fate of a centre cell by its live neighbours, for every arrangement of
// that many neighbours.
struct Fate {
    const char* name;
    bool liveCentre;
    int neighbours;
    bool liveNext;
};

void PrintTo(const Fate& fate, std::ostream* out) {
    *out << fate.name;
}

class Rule : public testing::TestWithParam<Fate> {};

TEST_P(Rule, DecidesTheCentreByItsNeighbours) {
    const Fate& fate = GetParam();
    const Cell around[8] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    // A column is worked in two halves split between rows 49 and 50, and
    // packed in words split between rows 63 and 64; centres sit on both sides
    // of each seam as well as well inside.
    const Cell centres[] = {{20, 20}, {20, 49}, {20, 50}, {20, 63}, {20, 64}};
    for (const Cell centre : centres) {
        for (unsigned arrangement = 0; arrangement < 256; ++arrangement) {
            if (std::popcount(arrangement) != fate.neighbours) {
                continue;
            }
            SCOPED_TRACE("centre (" + std::to_string(centre.column) + ", " +
                         std::to_string(centre.row) + "), arrangement " +
                         std::to_string(arrangement));
            CellState cells;
            cells.cellGrid[centre.column][centre.row] = fate.liveCentre ? 1 : 0;
            for (int neighbour = 0; neighbour < 8; ++neighbour) {
                if ((arrangement >> neighbour) & 1U) {
                    cells.cellGrid[centre.column + around[neighbour].column]
                                  [centre.row + around[neighbour].row] = 1;
                }
            }
            const std::vector<Report> reports = stepAndRecord(cells);
            const std::int16_t newValue = fate.liveNext ? 1 : 0;
            EXPECT_EQ(cells.cellGrid[centre.column][centre.row], newValue);
            const Report centreChange{centre.column, centre.row, newValue};
            const bool reported =
                std::find(reports.begin(), reports.end(), centreChange) != reports.end();
            EXPECT_EQ(reported, fate.liveCentre != fate.liveNext);
        }
    }
}

const Fate kFates[] = {
    {"DeadWith0StaysDead", false, 0, false}, {"DeadWith1StaysDead", false, 1, false},
    {"DeadWith2StaysDead", false, 2, false}, {"DeadWith3IsBorn", false, 3, true},
    {"DeadWith4StaysDead", false, 4, false}, {"DeadWith5StaysDead", false, 5, false},
    {"DeadWith6StaysDead", false, 6, false}, {"DeadWith7StaysDead", false, 7, false},
    {"DeadWith8StaysDead", false, 8, false}, {"LiveWith0Dies", true, 0, false},
    {"LiveWith1Dies", true, 1, false},       {"LiveWith2Survives", true, 2, true},
    {"LiveWith3Survives", true, 3, true},    {"LiveWith4Dies", true, 4, false},
    {"LiveWith5Dies", true, 5, false},       {"LiveWith6Dies", true, 6, false},
    {"LiveWith7Dies", true, 7, false},       {"LiveWith8Dies", true, 8, false},
};

INSTANTIATE_TEST_SUITE_P(BirthAndSurvival, Rule, testing::ValuesIn(kFates),
                         [](const testing::TestParamInfo<Fate>& fate) {
                             return std::string(fate.param.name);
                         });

}  // namespace
