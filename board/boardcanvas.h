#pragma once

#include "sim/cellstate.h"

#include <cstdint>

class PictureBox;

// The board: every live cell as a dark-blue disc on black, in board units
// (1010 x 1010 over the drawing area whatever the board's size on screen).
// Cell (c, r) owns units 10c to 10c + 10 across and 10r to 10r + 10 down.

inline constexpr double kBoardUnits = 1010.0;
inline constexpr int kCellUnits = 10;
inline constexpr double kDiscRadius = 4.0;

// The centre of the disc of column or row `index`, in board units, worked
// out in 16-bit arithmetic.
constexpr std::int16_t DiscCentre(std::int16_t index) {
    return static_cast<std::int16_t>(kCellUnits * index + kCellUnits / 2);
}

// 0x00BBGGRR from the classic 16-colour palette: 0 black, 1 dark blue.
std::uint32_t CellColor(std::int16_t value);

struct Cell {
    std::int16_t column;
    std::int16_t row;
    friend bool operator==(Cell, Cell) = default;
};

// What CellFromPoint gives for an axis on which the point is off the board.
inline constexpr std::int16_t kNoCell = -1;

// Column and row under a board point: on each axis 0 to 99 for a point in
// the field, 100 for one in the last 10 units (1000 to 1010), just outside
// the field proper, and kNoCell for one off the board: negative, 1010 or
// more, infinite or not a number.
Cell CellFromPoint(float x, float y);

// Draws the disc of one cell in the colour of the value it holds now: store
// the new value first, then draw.
void DrawCell(PictureBox& board, const CellState& cells, std::int16_t column, std::int16_t row);

// Wipes the board to black; the cells are not touched.
void ClearBoard(PictureBox& board);

// Wipes the board and draws every live cell of the field proper.
void RedrawCells(PictureBox& board, const CellState& cells);
