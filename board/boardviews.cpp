#include "board/boardviews.h"

#include "toolkit/discgrid.h"
#include "toolkit/picturebox.h"

void FitBoardToView(DiscGrid& board, const BoardViewSettings& view) {
    board.setOuterHeight(view.boardSize);
    board.setOuterWidth(view.boardSize);
    board.setScaleHeight(view.scale);
    board.setScaleWidth(view.scale);
}

void PlaceBoardInFrame(PictureBox& frame, DiscGrid& board, const BoardViewSettings& view,
                       double left, double top) {
    frame.setScaleWidth(kFrameUnits);
    frame.setScaleHeight(kFrameUnits);
    FitBoardToView(board, view);
    board.setLeft(left);
    board.setTop(top);
}
