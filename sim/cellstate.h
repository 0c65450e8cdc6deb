#pragma once

#include <array>
#include <cstdint>

// The field of cells and the work copy a generation step reads from.
//
// Both stores are 102 x 102 and addressed [column][row]. The field proper is
// columns and rows 0 to 99 of cellGrid; index 100 can be set by a press but
// takes no part in clearing or evolution, and index 101 is never written.
// workGrid holds the field shifted by one in both directions, so its column 0,
// column 101, row 0 and row 101 form a dead frame that is never written.
inline constexpr int kStoreSize = 102;
inline constexpr int kFieldSize = 100;

using CellStore = std::array<std::array<std::int16_t, kStoreSize>, kStoreSize>;

struct CellState {
    CellStore cellGrid{};
    CellStore workGrid{};
    std::int16_t pressCol = 0;
    std::int16_t pressRow = 0;
    std::int16_t generationCount = 0;

    // Sets every cell of the field proper to 0; index 100 keeps its value.
    void ClearCells();

    // Flips one cell: 1 becomes 0, any other value becomes 1.
    // Precondition: 0 <= column, row <= 101.
    void ToggleCell(std::int16_t column, std::int16_t row);

    // One synchronous B3/S23 generation of the field proper, in place.
    // action(column, row, newValue) runs for each cell that changes, in scan
    // order (columns outer, rows inner), right after the new value is stored.
    template <typename Action>
    void StepGeneration(Action&& action);
};

#include "sim/generationstep.h"
