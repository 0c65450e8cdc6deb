#pragma once

#include "board/boardviews.h"
#include "sim/cellstate.h"

class PictureBox;
class QPushButton;
class QScrollBar;

// The two views of the board inside its frame, in frame units (1010 x 1010
// over the frame's inner area). Magnified, the board is 4040 x 4040 and the
// bars pan it; whole, it is 1010 x 1010 at (0, 0) and the bars are hidden.
// The view is the zoom button's caption, which names what it does next.

// The controls that make up the view: the board, the button whose caption
// is the view, and the bars that hold the pan position.
struct BoardView {
    PictureBox& board;
    QPushButton& zoomButton;
    QScrollBar& horizontalBar;
    QScrollBar& verticalBar;
};

// The two halves of ApplyScroll: each moves one edge of the board to minus
// its bar's value, and draws nothing.
void ApplyScrollHorizontal(BoardView& view);
void ApplyScrollVertical(BoardView& view);

// The board's size and scale and the bars of a view, in that order; the
// caption and the board's place are left as they are.
void ApplyViewSettings(BoardView& view, const BoardViewSettings& settings);

// Switches between the magnified and the whole view and redraws the field.
void ToggleZoom(BoardView& view, const CellState& cells);
