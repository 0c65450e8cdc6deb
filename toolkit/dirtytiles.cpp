#include "toolkit/dirtytiles.h"

#include <algorithm>

void DirtyTiles::resize(QSize area) {
    columns_ = (area.width() + kTileSize - 1) / kTileSize;
    rows_ = (area.height() + kTileSize - 1) / kTileSize;
    tiles_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), false);
    marked_ = QRect();
}

void DirtyTiles::mark(const QRect& rect) {
    const QRect tiles = QRect(QPoint(rect.left() / kTileSize, rect.top() / kTileSize),
                              QPoint(rect.right() / kTileSize, rect.bottom() / kTileSize)) &
                        QRect(0, 0, columns_, rows_);
    if (rect.isEmpty() || tiles.isEmpty()) {
        return;
    }
    for (int row = tiles.top(); row <= tiles.bottom(); ++row) {
        const auto first = tiles_.begin() + row * columns_;
        std::fill(first + tiles.left(), first + tiles.right() + 1, true);
    }
    marked_ |= tiles;
}

QRegion DirtyTiles::take(const QRect& visible) {
    // Rows of equal height, runs sorted by x and never touching: the banded
    // form that QRegion::setRects takes as it is.
    runs_.clear();
    for (int row = marked_.top(); row <= marked_.bottom() && !marked_.isEmpty(); ++row) {
        const auto first = tiles_.begin() + row * columns_;
        int column = marked_.left();
        while (column <= marked_.right()) {
            if (!first[column]) {
                ++column;
                continue;
            }
            const int start = column;
            while (column <= marked_.right() && first[column]) {
                first[column] = false;
                ++column;
            }
            const QRect run =
                QRect(start * kTileSize, row * kTileSize, (column - start) * kTileSize, kTileSize) &
                visible;
            if (!run.isEmpty()) {
                runs_.push_back(run);
            }
        }
    }
    marked_ = QRect();
    QRegion region;
    region.setRects(runs_.data(), static_cast<int>(runs_.size()));
    return region;
}
