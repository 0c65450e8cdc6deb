#pragma once

#include "sim/cellstate.h"

#include <cstdint>

// The generation step written the plain way, nine reads of the snapshot per
// cell, as the known-good answer that the fast CellState::StepGeneration is
// measured and tested against. Same stores, same reports in the same order.
template <typename Action>
void straightforwardStep(CellState& cells, Action&& action) {
    std::int16_t scanColumn = 0;
    std::int16_t scanRow = 0;
    std::int16_t columnOffset = 0;
    std::int16_t rowOffset = 0;
    std::int16_t neighbours = 0;

    for (scanColumn = 0; scanColumn <= 99; ++scanColumn) {
        for (scanRow = 0; scanRow <= 99; ++scanRow) {
            cells.workGrid[scanColumn + 1][scanRow + 1] = cells.cellGrid[scanColumn][scanRow];
        }
    }

    for (scanColumn = 0; scanColumn <= 99; ++scanColumn) {
        for (scanRow = 0; scanRow <= 99; ++scanRow) {
            neighbours = 0;
            for (columnOffset = -1; columnOffset <= 1; ++columnOffset) {
                for (rowOffset = -1; rowOffset <= 1; ++rowOffset) {
                    if (columnOffset == 0 && rowOffset == 0) {
                        continue;
                    }
                    if (cells.workGrid[scanColumn + 1 + columnOffset][scanRow + 1 + rowOffset] ==
                        1) {
                        ++neighbours;
                    }
                }
            }
            if (cells.workGrid[scanColumn + 1][scanRow + 1] == 1) {
                if (neighbours < 2 || neighbours > 3) {
                    cells.cellGrid[scanColumn][scanRow] = 0;
                    action(scanColumn, scanRow, std::int16_t{0});
                }
            } else {
                if (neighbours > 2 && neighbours < 4) {
                    cells.cellGrid[scanColumn][scanRow] = 1;
                    action(scanColumn, scanRow, std::int16_t{1});
                }
            }
        }
    }
}
