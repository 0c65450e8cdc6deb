#include "sim/cellstate.h"

#include <gtest/gtest.h>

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
