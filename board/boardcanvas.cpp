#include "board/boardcanvas.h"

#include "board/boardviews.h"

#include <cmath>

void setUpBoard(DiscGrid& board) {
    board.setBackColor(kBoardColor);
    board.setGrid(kFieldSize, kFieldSize, kCellUnits, kDiscRadius);
    board.setFillColor(kBoardFillColor);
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

void ClearBoard(DiscGrid& board) {
    board.wipe();
}

void RedrawCells(DiscGrid& board, const CellState& cells) {
    ClearBoard(board);
    board.setFillColor(CellColor(1));
    for (std::int16_t column = 0; column < kFieldSize; ++column) {
        for (std::int16_t row = 0; row < kFieldSize; ++row) {
            if (cells.cellGrid[column][row] == 1) {
                board.fillDisc(column, row);
            }
        }
    }
}
