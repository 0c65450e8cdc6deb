#pragma once

#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

// The parts of a drawing area that were drawn on since they were last handed
// to the screen, as a coarse grid of tiles in logical pixels, so that
// thousands of small shapes come to one region of at most a few hundred
// rectangles instead of a QRegion grown one shape at a time, which costs time
// in proportion to its size per shape.
class DirtyTiles {
public:
    static constexpr int kTileSize = 16;

    // A drawing area of logical pixels, drawn in device pixels of the ratio.
    void resize(QSize area, qreal ratio);

    // The logical pixels that show any of the device pixels of rect.
    QRect toLogical(const QRect& deviceRect) const;

    void mark(const QRect& deviceRect);
    bool isEmpty() const { return marked_.isEmpty(); }

    // The marked tiles that meet `visible`, in few rectangles: each row's
    // from its first to its last marked tile. Clears every mark.
    QRegion take(const QRect& visible);

private:
    qreal ratio_ = 1.0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint8_t> tiles_;
    QRect marked_;             // bounding box of the marked tiles, in tile units
    bool everything_ = false;  // every tile is marked
    std::vector<QRect> runs_;
};
