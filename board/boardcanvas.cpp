#include "board/boardcanvas.h"

#include "toolkit/picturebox.h"

#include <cmath>

namespace {

constexpr std::uint32_t kPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

void DrawDisc(PictureBox& board, std::int16_t column, std::int16_t row, std::uint32_t outline) {
    const auto x = static_cast<std::int16_t>(10 * column + 5);
    const auto y = static_cast<std::int16_t>(10 * row + 5);
    board.circle(x, y, kDiscRadius, outline);
}

}  // namespace

std::uint32_t CellColor(std::int16_t value) {
    return kPalette[value & 15];
}

Cell CellFromPoint(float x, float y) {
    const auto index = [](float units) {
        // The range is checked before the conversion, which is undefined for
        // a value that does not fit; a NaN fails both comparisons.
        const double value = units;
        if (!(value >= 0.0 && value < kBoardUnits)) {
            return kNoCell;
        }
        return static_cast<std::int16_t>(std::floor(value / 10.0));
    };
    return Cell{index(x), index(y)};
}

void DrawCell(PictureBox& board, const CellState& cells, std::int16_t column, std::int16_t row) {
    const std::uint32_t color = CellColor(cells.cellGrid[column][row]);
    board.setFillColor(color);
    DrawDisc(board, column, row, color);
}

void ClearBoard(PictureBox& board) {
    board.cls();
}

void RedrawCells(PictureBox& board, const CellState& cells) {
    ClearBoard(board);
    const std::uint32_t live = CellColor(1);
    board.setFillColor(live);
    for (std::int16_t column = 0; column < kFieldSize; ++column) {
        for (std::int16_t row = 0; row < kFieldSize; ++row) {
            if (cells.cellGrid[column][row] == 1) {
                DrawDisc(board, column, row, live);
            }
        }
    }
}
