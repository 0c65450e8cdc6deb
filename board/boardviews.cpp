/*
 * Applies a view's size and scale to the board. The frame's scale is set before the board is sized
 * and placed, since those numbers count in frame units.
 */
#include "board/boardviews.h"

#include "toolkit/discgrid.h"
#include "toolkit/picturebox.h"

void fitBoardToView(DiscGrid& board, const BoardViewSettings& view) {
    board.setOuterHeight(view.boardSize);
    board.setOuterWidth(view.boardSize);
    board.setScaleHeight(view.scale);
    board.setScaleWidth(view.scale);
}

void placeBoardInFrame(PictureBox& frame, DiscGrid& board, const BoardViewSettings& view,
                       double left, double top) {
    frame.setScaleWidth(kFrameUnits);
    frame.setScaleHeight(kFrameUnits);
    fitBoardToView(board, view);
    board.setLeft(left);
    board.setTop(top);
}
