/*
 * Turns pictures into sets of cells and cells into client pixels. boardFor() places the board for
 * a view and a pan, and the methods of the Board it returns then scale board units within its
 * drawing area.
 */
#include "screengeometry.h"

#include <cmath>

namespace screen {

Cells cellsFromPicture(int column, int row, std::string_view picture) {
    Cells cells;
    int x = 0;
    for (const char character : picture) {
        if (character == '\n') {
            ++row;
            x = 0;
            continue;
        }
        if (character == 'O') {
            cells.insert({column + x, row});
        }
        ++x;
    }
    return cells;
}

QPointF Board::discCentre(Cell cell) const {
    // In the whole view 492 pixels hold 1010 units, so cell (0, 0) has its centre at 12 + 5 *
    // 0.487 = 14.4 across.
    const double perUnit = pixelsPerUnit();
    return {drawing.left() + (10.0 * cell.column + 5.0) * perUnit,
            drawing.top() + (10.0 * cell.row + 5.0) * perUnit};
}

QPoint Board::centrePixel(Cell cell) const {
    const QPointF centre = discCentre(cell);
    // Rounds down before the cast, since cells left of the frame have negative places: -722.2 lies
    // in pixel -723, where a cast alone gives -722.
    return {static_cast<int>(std::floor(centre.x())), static_cast<int>(std::floor(centre.y()))};
}

Board boardFor(View view, Pan pan) {
    constexpr int kBorder = 2;
    QRect outer = kFrameInner;
    if (view == View::Magnified) {
        const double pixelsPerFrameUnit = kFrameInner.width() / kFrameUnits;
        const auto offset = [&](int value) {
            return static_cast<int>(std::lround(-value * pixelsPerFrameUnit));
        };
        outer = QRect(kFrameInner.left() + offset(pan.h), kFrameInner.top() + offset(pan.v),
                      4 * kFrameInner.width(), 4 * kFrameInner.height());
    }
    return Board{outer, outer.adjusted(kBorder, kBorder, -kBorder, -kBorder)};
}

}  // namespace screen
