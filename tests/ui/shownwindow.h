#pragma once

// The main window shown off screen, with the ways a user reaches it: presses
// at a cell's place on the board and what the board and the screen show
// there. Presses go through the window system's queue, as real ones do, so
// the widget under the point takes them.

#include "board/boardcanvas.h"
#include "tests/support/screenpixels.h"
#include "toolkit/picturebox.h"
#include "toolkit/repaintclock.h"
#include "ui/frmvivarium.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>

inline std::ostream& operator<<(std::ostream& out, Cell cell) {
    return out << "(" << cell.column << ", " << cell.row << ")";
}

inline constexpr QRgb kBlack = qRgb(0, 0, 0);
inline constexpr QRgb kDarkBlue = qRgb(0, 0, 0x80);

class ShownWindow : public testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The window pixel that holds a board point (in board units). A cell's
    // centre pixel lies in its disc however small the disc is drawn.
    QPoint windowPointAt(double x, double y) const {
        const QRect area = window.picvivarium->drawingRect();
        const QPointF onBoard(area.left() + x * area.width() / kBoardUnits,
                              area.top() + y * area.height() / kBoardUnits);
        return window.picvivarium->mapTo(&window,
                                         QPoint(static_cast<int>(std::floor(onBoard.x())),
                                                static_cast<int>(std::floor(onBoard.y()))));
    }
    QPoint windowPointOf(Cell cell) const {
        return windowPointAt(10.0 * cell.column + 5.0, 10.0 * cell.row + 5.0);
    }

    void pressAt(QPoint windowPoint, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(window.windowHandle(), button, modifiers, windowPoint);
    }
    void press(Cell cell, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {}) {
        pressAt(windowPointOf(cell), button, modifiers);
    }

    std::int16_t valueOf(Cell cell) const { return window.cells().cellGrid[cell.column][cell.row]; }

    // Whether the board's picture holds a live cell's disc at the cell's
    // place; for a cell of the strip beyond the field, which has no place,
    // whether its image shows dark blue at the cell's centre.
    bool discDrawn(Cell cell) const {
        if (cell.column < kFieldSize && cell.row < kFieldSize) {
            return window.picvivarium->placeColor(cell.column, cell.row) == CellColor(1);
        }
        const QImage image = window.picvivarium->image();
        const double perUnit = image.width() / kBoardUnits;
        const QPoint centre(static_cast<int>((10.0 * cell.column + 5.0) * perUnit),
                            static_cast<int>((10.0 * cell.row + 5.0) * perUnit));
        return (image.pixel(centre) | 0xFF000000u) == kDarkBlue;
    }

    // The screen's pixel at a window point: what the window's backing store
    // holds after the last repaint.
    QRgb onScreen(QPoint windowPoint) {
        const std::optional<QRgb> pixel = screenPixel(window, windowPoint);
        if (!pixel) {
            ADD_FAILURE() << "the window's backing store is not an image";
            return 0;
        }
        return *pixel;
    }
    QRgb onScreen(Cell cell) { return onScreen(windowPointOf(cell)); }

    // The frame that follows a handler, at once: the count box shows the
    // count of the last tick from then on.
    void showFrame() { window.findChild<RepaintClock*>()->frameNow(); }

    // Waits for the repaint that follows a handler.
    bool screenShows(Cell cell, QRgb color) {
        return QTest::qWaitFor([&] { return onScreen(cell) == color; });
    }

    frmVivarium window;
};
