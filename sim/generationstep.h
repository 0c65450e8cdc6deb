#pragma once

// Included from cellstate.h. The step is split in two: the bit-parallel part
// that decides every cell's fate lives in generationstep.cpp, and only the walk
// over the changed cells is a template, so that the per-change action inlines
// into it.

#include <array>
#include <bit>
#include <cstdint>

namespace sim::detail {

// A column is handled as two words of 64 bits: rows 0 to 49 are bits 0 to 49
// of word 0, and rows 50 to 99 are bits 1 to 50 of word 1 (row 49 + bit).
// Each word holds its half of the column together with the neighbour rows on
// either side, so both halves run through one adder as two 64-bit lanes with
// nothing carried between them.
inline constexpr int kSecondWordRowOffset = 49;

struct ColumnChanges {
    std::array<std::uint64_t, 2> changed;
    std::array<std::uint64_t, 2> liveNext;
};

using FieldChanges = std::array<ColumnChanges, kFieldSize>;

// Copies the field proper into workGrid, shifted by one in both directions,
// and marks every cell of the field proper whose next value differs from its
// current one. Reads only columns and rows 0 to 99 of cellGrid and never
// writes the frame of workGrid.
void SnapshotAndFindChanges(const CellStore& cellGrid, CellStore& workGrid, FieldChanges& changes);

}  // namespace sim::detail

// Every fate is settled from the snapshot before the first store, so the
// action sees the cells before the reported one (and that one) with their new
// values and the cells after it with their old ones. The action must not
// write workGrid.
template <typename Action>
void CellState::StepGeneration(Action&& action) {
    sim::detail::FieldChanges changes;
    sim::detail::SnapshotAndFindChanges(cellGrid, workGrid, changes);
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
