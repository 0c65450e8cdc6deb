#include "toolkit/sunkenborder.h"

#include <QPainter>
#include <QPalette>
#include <QRect>

namespace {

// One line of the border, two sides meeting in a corner: the row along the
// top or bottom and the column along the left or right, neither overlapping
// the other.
void fillCorner(QPainter& painter, const QRectF& row, const QRectF& column, const QColor& color) {
    painter.fillRect(row, color);
    painter.fillRect(column, color);
}

}  // namespace

void paintSunkenBorder(QPainter& painter, const QRect& rect, const QPalette& palette) {
    const qreal x = rect.x();
    const qreal y = rect.y();
    const qreal w = rect.width();
    const qreal h = rect.height();
    if (w < 2 || h < 2) {
        return;
    }
    // The outer line: dark along the top and left, light along the bottom
    // and right, which takes both the bottom-left and the top-right corner.
    fillCorner(painter, QRectF(x, y, w - 1, 1), QRectF(x, y + 1, 1, h - 2), palette.dark().color());
    fillCorner(painter, QRectF(x, y + h - 1, w, 1), QRectF(x + w - 1, y, 1, h - 1),
               palette.light().color());
    if (w <= 4 || h <= 4) {
        return;
    }
    // The inner line: shadow along the top and left, midlight along the
    // bottom and right.
    fillCorner(painter, QRectF(x + 1, y + 1, w - 3, 1), QRectF(x + 1, y + 2, 1, h - 4),
               palette.shadow().color());
    fillCorner(painter, QRectF(x + 1, y + h - 2, w - 2, 1), QRectF(x + w - 2, y + 1, 1, h - 3),
               palette.midlight().color());
}
