/*
 * Pans the board by moving it against the bars' values and switches it between the two views. The
 * zoom button's caption is the only record of the current view, so each switch sets it along with
 * the sizes, then places the board and redraws the cells.
 */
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

void ApplyViewSettings(BoardView& view, const BoardViewSettings& settings) {
    view.board.setOuterHeight(settings.boardSize);
    view.board.setOuterWidth(settings.boardSize);
    view.board.setScaleHeight(settings.scale);
    view.board.setScaleWidth(settings.scale);
    view.horizontalBar.setVisible(settings.barsShown);
    view.verticalBar.setVisible(settings.barsShown);
}

void ToggleZoom(BoardView& view, const CellState& cells) {
    if (view.zoomButton.text() == kWholeView.caption) {
        ApplyViewSettings(view, kMagnifiedView);
        view.zoomButton.setText(kMagnifiedView.caption);
        // The whole view left the board at (0, 0), so its place is taken from the bars again: a
        // value of 1500 puts the edge at -1500.
        ApplyScrollHorizontal(view);
        ApplyScrollVertical(view);
    } else {
        view.zoomButton.setText(kWholeView.caption);
        ApplyViewSettings(view, kWholeView);
        view.board.setLeft(0);
        view.board.setTop(0);
    }
    RedrawCells(view.board, cells);
}
