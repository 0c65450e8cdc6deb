#include "board/boardcanvas.h"

#include "board/boarddiscs.h"
#include "board/boardviews.h"
#include "toolkit/picturebox.h"

#include <cmath>

namespace {

void DrawDisc(PictureBox& board, std::int16_t column, std::int16_t row, std::uint32_t outline) {
    board.circle(DiscCentre(column), DiscCentre(row), kDiscRadius, outline);
}

}  // namespace

std::uint32_t CellColor(std::int16_t value) {
    return kClassicPalette[value & 15];
}

Cell CellFromPoint(float x, float y) {
    const auto index = [](float units) {
        // The range is checked before the conversion, which is undefined for
        // a value that does not fit; a NaN fails both comparisons.
        const double value = units;
        if (!(value >= 0.0 && value < kBoardUnits)) {
            return kNoCell;
        }
        return static_cast<std::int16_t>(std::floor(value / kCellUnits));
    };
    return Cell{index(x), index(y)};
}

void DrawCell(PictureBox& board, const CellState& cells, std::int16_t column, std::int16_t row) {
    const std::uint32_t color = CellColor(cells.cellGrid[column][row]);
    board.setFillColor(color);
    // The disc of a place of its own is held until the board needs it.
    if (static_cast<unsigned>(column) < BoardDiscs::kPlaces &&
        static_cast<unsigned>(row) < BoardDiscs::kPlaces) {
        BoardDiscs::of(board).hold(column, row, color);
    } else {
        DrawDisc(board, column, row, color);
    }
}

void ClearBoard(PictureBox& board) {
    board.cls();
}

void RedrawCells(PictureBox& board, const CellState& cells) {
    ClearBoard(board);
    const std::uint32_t live = CellColor(1);
    board.setFillColor(live);
    BoardDiscs& discs = BoardDiscs::of(board);
    for (std::int16_t column = 0; column < kFieldSize; ++column) {
        for (std::int16_t row = 0; row < kFieldSize; ++row) {
            if (cells.cellGrid[column][row] == 1) {
                discs.hold(column, row, live);
            }
        }
    }
}
