#pragma once

#include "sim/cellstate.h"
#include "toolkit/discgrid.h"

#include <cstdint>

// The board: every live cell as a dark-blue disc on black, in board units
// over the drawing area whatever the board's size on screen. Cell (c, r)
// owns units 10c to 10c + 10 across and 10r to 10r + 10 down.

inline constexpr int kCellUnits = 10;
inline constexpr double kDiscRadius = 4.0;

// 1010 across and down: the field's 100 cells and the strip of column and
// row 100 beyond them.
inline constexpr double kBoardUnits = (kFieldSize + 1) * kCellUnits;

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

// Makes `board` the field's surface: black, with a place for the disc of
// each cell of the field proper, 10 units apart. Column or row 100, in the
// last 10 units, has no place: nothing is drawn there.
void setUpBoard(DiscGrid& board);

// The classic 16-colour palette, 0x00BBGGRR, which CellColor indexes by cell
// value.
inline constexpr std::uint32_t kClassicPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// 0 black, 1 dark blue.
constexpr std::uint32_t CellColor(std::int16_t value) {
    return kClassicPalette[value & 15];
}

// Draws the disc of one cell of the field proper (column and row 0 to 99) in
// the colour of the value it holds now: store the new value first, then draw.
inline void DrawCell(DiscGrid& board, const CellState& cells, std::int16_t column,
                     std::int16_t row) {
    Q_ASSERT(column >= 0 && column < kFieldSize && row >= 0 && row < kFieldSize);
    // Centred at (10 * column + 5, 10 * row + 5), radius kDiscRadius, filled
    // and outlined in the cell's colour. The colour goes with the disc, not
    // through the board's fill colour: a store fewer for each change of a
    // tick.
    board.fillDisc(column, row, CellColor(cells.cellGrid[column][row]));
}

// Wipes the board to black; the cells are not touched.
void ClearBoard(DiscGrid& board);

// Wipes the board and draws every live cell of the field proper.
void RedrawCells(DiscGrid& board, const CellState& cells);
