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
    // One rectangle for each row of tiles, from its first to its last marked
    // tile in sight, and one for rows above each other with the same span:
    // every rectangle costs a paint call and a request to the window system
    // of its own, which for a thousand small shapes cost more than painting
    // the gaps between them. Rectangles of their own rows, one to a row, are
    // the banded form that QRegion::setRects takes as it is.
    runs_.clear();
    const QRect inSight = visible & QRect(0, 0, columns_ * kTileSize, rows_ * kTileSize);
    if (!marked_.isEmpty() && !inSight.isEmpty()) {
        const int left = std::max(marked_.left(), inSight.left() / kTileSize);
        const int right = std::min(marked_.right(), inSight.right() / kTileSize);
        const int top = std::max(marked_.top(), inSight.top() / kTileSize);
        const int bottom = std::min(marked_.bottom(), inSight.bottom() / kTileSize);
        for (int row = top; row <= bottom; ++row) {
            const auto line = tiles_.begin() + row * columns_;
            int first = left;
            while (first <= right && !line[first]) {
                ++first;
            }
            if (first > right) {
                continue;
            }
            int last = right;
            while (!line[last]) {
                --last;
            }
            const QRect span = QRect(first * kTileSize, row * kTileSize,
                                     (last - first + 1) * kTileSize, kTileSize) &
                               inSight;
            QRect* const above = runs_.empty() ? nullptr : &runs_.back();
            if (above && above->left() == span.left() && above->right() == span.right() &&
                above->bottom() + 1 == span.top()) {
                above->setBottom(span.bottom());
            } else {
                runs_.push_back(span);
            }
        }
    }
    std::fill(tiles_.begin(), tiles_.end(), std::uint8_t{0});
    marked_ = QRect();
    everything_ = false;
    QRegion region;
    region.setRects(runs_.data(), static_cast<int>(runs_.size()));
    return region;
}
