#pragma once

#include <array>
#include <cstdint>

// A store of cells addressed [column][row]: the field proper and a margin of
// two beyond it (CellState tells what each part holds).
inline constexpr int kStoreSize = 102;
inline constexpr int kFieldSize = 100;

using CellStore = std::array<std::array<std::int16_t, kStoreSize>, kStoreSize>;
