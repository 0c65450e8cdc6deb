#include "toolkit/dirtytiles.h"

#include <algorithm>
#include <cmath>

void DirtyTiles::resize(QSize area, qreal ratio) {
    ratio_ = ratio;
    columns_ = (area.width() + kTileSize - 1) / kTileSize;
    rows_ = (area.height() + kTileSize - 1) / kTileSize;
    tiles_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
    marked_ = QRect();
    everything_ = false;
}

QRect DirtyTiles::toLogical(const QRect& deviceRect) const {
    if (ratio_ == 1.0) {
        return deviceRect;
    }
    const qreal ratio = ratio_;
    const auto first = [ratio](int pixel) { return static_cast<int>(std::floor(pixel / ratio)); };
    const auto last = [ratio](int pixel) {
        return static_cast<int>(std::ceil((pixel + 1) / ratio)) - 1;
    };
    return QRect(QPoint(first(deviceRect.left()), first(deviceRect.top())),
                 QPoint(last(deviceRect.right()), last(deviceRect.bottom())));
}

void DirtyTiles::mark(const QRect& deviceRect) {
    // Called for every shape drawn, so plain integer work only; once a wipe
    // has marked every tile, further marks change nothing.
    const QRect rect = toLogical(deviceRect);
    if (everything_ || rect.isEmpty() || rect.right() < 0 || rect.bottom() < 0) {
        return;
    }
    const int left = std::max(rect.left(), 0) / kTileSize;
    const int top = std::max(rect.top(), 0) / kTileSize;
    const int right = std::min(rect.right() / kTileSize, columns_ - 1);
    const int bottom = std::min(rect.bottom() / kTileSize, rows_ - 1);
    if (left > right || top > bottom) {
        return;
    }
    for (int row = top; row <= bottom; ++row) {
        const auto first = tiles_.begin() + row * columns_;
        std::fill(first + left, first + right + 1, std::uint8_t{1});
    }
    if (marked_.isEmpty()) {
        marked_.setCoords(left, top, right, bottom);
    } else {
        marked_.setCoords(std::min(marked_.left(), left), std::min(marked_.top(), top),
                          std::max(marked_.right(), right), std::max(marked_.bottom(), bottom));
    }
    everything_ = left == 0 && top == 0 && right == columns_ - 1 && bottom == rows_ - 1;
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
                first[column] = 0;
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
    everything_ = false;
    QRegion region;
    region.setRects(runs_.data(), static_cast<int>(runs_.size()));
    return region;
}
