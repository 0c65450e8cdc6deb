#pragma once

#include "sim/cellstore.h"
#include "sim/generationstep.h"

#include <bit>
#include <cstdint>

// The field of cells and the work copy a generation step reads from.
//
// Both stores are 102 x 102 and addressed [column][row]. The field proper is
// columns and rows 0 to 99 of cellGrid; index 100 can be set with ToggleCell but
// takes no part in clearing or evolution, and index 101 is never written.
// workGrid holds the field shifted by one in both directions, so its column 0,
// column 101, row 0 and row 101 form a dead frame that is never written.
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

// Every fate is settled from the snapshot before the first store, so the
// action sees the cells before the reported one (and that one) with their new
// values and the cells after it with their old ones. The action must not
// write workGrid.
template <typename Action>
void CellState::StepGeneration(Action&& action) {
    sim::detail::FieldChanges changes;
    sim::detail::snapshotAndFindChanges(cellGrid, workGrid, changes);
    for (std::int16_t column = 0; column < kFieldSize; ++column) {
        const sim::detail::ColumnChanges& columnChanges = changes[column];
        for (int half = 0; half < 2; ++half) {
            for (std::uint64_t pending = columnChanges.changed[half]; pending != 0;
                 pending &= pending - 1) {
                const int bit = std::countr_zero(pending);
                const auto row =
                    static_cast<std::int16_t>(half * sim::detail::kSecondWordRowOffset + bit);
                const auto newValue =
                    static_cast<std::int16_t>((columnChanges.liveNext[half] >> bit) & 1U);
                cellGrid[column][row] = newValue;
                action(column, row, newValue);
            }
        }
    }
}
