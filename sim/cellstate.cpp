/*
 * Edits cellGrid directly and leaves workGrid alone, since each generation step takes a fresh
 * snapshot of the field.
 */
#include "sim/cellstate.h"

void CellState::ClearCells() {
    for (int column = 0; column < kFieldSize; ++column) {
        for (int row = 0; row < kFieldSize; ++row) {
            cellGrid[column][row] = 0;
        }
    }
}

void CellState::ToggleCell(std::int16_t column, std::int16_t row) {
    std::int16_t& cell = cellGrid[column][row];
    cell = cell == 1 ? 0 : 1;
}
