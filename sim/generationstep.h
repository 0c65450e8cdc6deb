#pragma once

// The generation step is split in two: the bit-parallel part that decides
// every cell's fate lives in generationstep.cpp, and only the walk over the
// changed cells is a template (CellState::StepGeneration), so that the
// per-change action inlines into it.

#include "sim/cellstore.h"

#include <array>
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
void snapshotAndFindChanges(const CellStore& cellGrid, CellStore& workGrid, FieldChanges& changes);

}  // namespace sim::detail
