#pragma once

#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

// Collects the areas drawn during one event handler as a coarse grid of
// tiles, so that a handler drawing thousands of small shapes hands Qt one
// region of at most a few hundred rectangles instead of growing a QRegion
// one shape at a time, which costs time in proportion to its size per shape.
class DirtyTiles {
public:
    static constexpr int kTileSize = 16;

    void resize(QSize area);
    void mark(const QRect& rect);
    bool isEmpty() const { return marked_.isEmpty(); }

    // The marked tiles that meet `visible`, merged into horizontal runs, and
    // clears every mark.
    QRegion take(const QRect& visible);

private:
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint8_t> tiles_;
    QRect marked_;             // bounding box of the marked tiles, in tile units
    bool everything_ = false;  // every tile is marked
    std::vector<QRect> runs_;
};
