#include "board/zoomandpan.h"

#include "board/boardcanvas.h"
#include "toolkit/picturebox.h"

#include <QPushButton>
#include <QScrollBar>

void ApplyScrollHorizontal(BoardView& view) {
    const auto value = static_cast<std::int16_t>(view.hsbVivarium.value());
    view.picvivarium.setLeft(static_cast<std::int16_t>(-value));
}

void ApplyScrollVertical(BoardView& view) {
    const auto value = static_cast<std::int16_t>(view.VScroll1.value());
    view.picvivarium.setTop(static_cast<std::int16_t>(-value));
}

void ToggleZoom(BoardView& view, const CellState& cells) {
    PictureBox& board = view.picvivarium;
    if (view.cmdkakudai.text() == kEnlargeCaption) {
        board.setOuterHeight(kMagnifiedBoardSize);
        board.setOuterWidth(kMagnifiedBoardSize);
        board.setScaleHeight(kBoardUnits);
        board.setScaleWidth(kBoardUnits);
        view.hsbVivarium.show();
        view.VScroll1.show();
        view.cmdkakudai.setText(kShrinkCaption);
        ApplyScrollHorizontal(view);
        ApplyScrollVertical(view);
    } else {
        view.cmdkakudai.setText(kEnlargeCaption);
        board.setOuterHeight(kWholeBoardSize);
        board.setOuterWidth(kWholeBoardSize);
        board.setScaleHeight(kBoardUnits);
        board.setScaleWidth(kBoardUnits);
        view.hsbVivarium.hide();
        view.VScroll1.hide();
        board.setLeft(0);
        board.setTop(0);
    }
    RedrawCells(board, cells);
}
