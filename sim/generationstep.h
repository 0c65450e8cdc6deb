#pragma once

// Included from cellstate.h; the step is a template so that the per-change
// action inlines into the scan.

template <typename Action>
void CellState::StepGeneration(Action&& action) {
    for (int column = 0; column < kFieldSize; ++column) {
        for (int row = 0; row < kFieldSize; ++row) {
            workGrid[column + 1][row + 1] = cellGrid[column][row];
        }
    }
    for (std::int16_t column = 0; column < kFieldSize; ++column) {
        for (std::int16_t row = 0; row < kFieldSize; ++row) {
            int neighbours = 0;
            for (int dc = -1; dc <= 1; ++dc) {
                for (int dr = -1; dr <= 1; ++dr) {
                    if ((dc != 0 || dr != 0) && workGrid[column + 1 + dc][row + 1 + dr] == 1) {
                        ++neighbours;
                    }
                }
            }
            if (workGrid[column + 1][row + 1] == 1) {
                if (neighbours < 2 || neighbours > 3) {
                    cellGrid[column][row] = 0;
                    action(column, row, std::int16_t{0});
                }
            } else if (neighbours == 3) {
                cellGrid[column][row] = 1;
                action(column, row, std::int16_t{1});
            }
        }
    }
}
