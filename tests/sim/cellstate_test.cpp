/*
 * Checks the cell store's starting state, the toggling of single cells and the clearing of the
 * field. The toggle and clear tests copy the whole state, apply the call, make the expected change
 * by hand on a second copy and compare the grids, so a stray write elsewhere in them shows up too.
 * An empty string from firstDifference means the grids agree.
 */
#include "sim/cellstate.h"
#include "tests/sim/testfield.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

TEST(CellState, StartsAllZero) {
    CellState cells;
    for (int column = 0; column < kStoreSize; ++column) {
        for (int row = 0; row < kStoreSize; ++row) {
            ASSERT_EQ(cells.cellGrid[column][row], 0);
            ASSERT_EQ(cells.workGrid[column][row], 0);
        }
    }
    EXPECT_EQ(cells.generationCount, 0);
}

struct Position {
    const char* name;
    std::int16_t column;
    std::int16_t row;
};

void PrintTo(const Position& position, std::ostream* out) {
    *out << position.name;
}

class ToggleCell : public testing::TestWithParam<Position> {};

TEST_P(ToggleCell, FlipsThatCellAndNoOther) {
    const Position& position = GetParam();
    CellState cells;
    draw(cells, 0, 0, "O.O\n.O.\n");
    // A mark in workGrid, so that a toggle that wiped that grid would be noticed.
    cells.workGrid[5][5] = 1;
    const CellState before = cells;

    cells.ToggleCell(position.column, position.row);
    CellState expected = before;
    expected.cellGrid[position.column][position.row] =
        before.cellGrid[position.column][position.row] == 1 ? 0 : 1;
    EXPECT_EQ(firstDifference(cells.cellGrid, expected.cellGrid), "");
    EXPECT_EQ(firstDifference(cells.workGrid, before.workGrid), "");

    cells.ToggleCell(position.column, position.row);
    EXPECT_EQ(firstDifference(cells.cellGrid, before.cellGrid), "");
}

// The field covers 0 to 99; index 100 lies outside it but is still stored, so it must toggle as
// well.
const Position kPositions[] = {
    {"LiveCell", 0, 0},
    {"DeadCell", 0, 1},
    {"BottomRightOfTheField", 99, 99},
    {"ColumnOutsideTheField", 100, 37},
    {"RowOutsideTheField", 37, 100},
    {"CornerOutsideTheField", 100, 100},
};

INSTANTIATE_TEST_SUITE_P(Positions, ToggleCell, testing::ValuesIn(kPositions),
                         [](const testing::TestParamInfo<Position>& position) {
                             return std::string(position.param.name);
                         });

// The test is for exactly 1, not for non-zero: 2 and -1 both become 1, not 0.
TEST(ToggleCellValue, AnyValueOtherThanOneBecomesOne) {
    CellState cells;
    cells.cellGrid[3][4] = 2;
    cells.ToggleCell(3, 4);
    EXPECT_EQ(cells.cellGrid[3][4], 1);
    cells.cellGrid[3][4] = -1;
    cells.ToggleCell(3, 4);
    EXPECT_EQ(cells.cellGrid[3][4], 1);
}

TEST(ClearCells, EmptiesTheFieldAndKeepsEverythingElse) {
    CellState cells;
    for (int column = 0; column <= kFieldSize; ++column) {
        for (int row = 0; row <= kFieldSize; ++row) {
            cells.cellGrid[column][row] = 1;
        }
    }
    // Copies the cells into workGrid, so a clear that emptied it too would fail. In the field only
    // the four corners, with three neighbours each, stay live.
    cells.StepGeneration([](std::int16_t, std::int16_t, std::int16_t) {});
    cells.pressCol = 12;
    cells.pressRow = 34;
    cells.generationCount = 56;
    const CellState before = cells;

    cells.ClearCells();

    CellState expected = before;
    // Stops at 99, so the 1s stored at index 100 must survive the clear.
    for (int column = 0; column < kFieldSize; ++column) {
        for (int row = 0; row < kFieldSize; ++row) {
            expected.cellGrid[column][row] = 0;
        }
    }
    EXPECT_EQ(firstDifference(cells.cellGrid, expected.cellGrid), "");
    EXPECT_EQ(firstDifference(cells.workGrid, before.workGrid), "");
    EXPECT_EQ(cells.pressCol, 12);
    EXPECT_EQ(cells.pressRow, 34);
    EXPECT_EQ(cells.generationCount, 56);
}

}  // namespace
