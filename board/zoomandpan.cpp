#include "board/zoomandpan.h"

#include "board/boardcanvas.h"
#include "toolkit/picturebox.h"

#include <QPushButton>
#include <QScrollBar>

void ApplyScrollHorizontal(BoardView& view) {
    const auto value = static_cast<std::int16_t>(view.horizontalBar.value());
    view.board.setLeft(static_cast<std::int16_t>(-value));
}

void ApplyScrollVertical(BoardView& view) {
    const auto value = static_cast<std::int16_t>(view.verticalBar.value());
    view.board.setTop(static_cast<std::int16_t>(-value));
}

void ToggleZoom(BoardView& view, const CellState& cells) {
    PictureBox& board = view.board;
    if (view.zoomButton.text() == kEnlargeCaption) {
        board.setOuterHeight(kMagnifiedBoardSize);
        board.setOuterWidth(kMagnifiedBoardSize);
        board.setScaleHeight(kBoardUnits);
        board.setScaleWidth(kBoardUnits);
        view.horizontalBar.show();
        view.verticalBar.show();
        view.zoomButton.setText(kShrinkCaption);
        ApplyScrollHorizontal(view);
        ApplyScrollVertical(view);
    } else {
        view.zoomButton.setText(kEnlargeCaption);
        board.setOuterHeight(kWholeBoardSize);
        board.setOuterWidth(kWholeBoardSize);
        board.setScaleHeight(kBoardUnits);
        board.setScaleWidth(kBoardUnits);
        view.horizontalBar.hide();
        view.verticalBar.hide();
        board.setLeft(0);
        board.setTop(0);
    }
    RedrawCells(board, cells);
}
