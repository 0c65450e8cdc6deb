#include "toolkit/tilerecorder.h"

#include <algorithm>

void TileRecorder::reset(QImage* image) {
    image_ = image;
    imageRect_ = image->rect();
    // About 30 tiles across, of whole powers of two of pixels for the
    // integer arithmetic: the tiles grow with the image, and so do shapes
    // drawn in a scale that spans it, so that a tile holds about as many of
    // them and a disc meets about as many tiles at any size. So few tiles
    // also keep what they hold small enough to stay in the caches: settling
    // a frame's drawing into them costs mostly the misses on tiles it has
    // not touched since the frame before.
    const int longest = std::max(imageRect_.width(), imageRect_.height());
    tileShift_ = 4;
    while (tileShift_ < 7 && (longest >> (tileShift_ + 1)) >= 30) {
        ++tileShift_;
    }
    const int size = 1 << tileShift_;
    columns_ = (imageRect_.width() + size - 1) >> tileShift_;
    rows_ = (imageRect_.height() + size - 1) >> tileShift_;
    const auto tiles = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    tiles_.assign(tiles, Tile{});
    if (tiles > slotTiles_) {
        // Left uninitialised, as is the log: a slot is written before it is
        // read, and pages that are never used are never touched.
        tileDiscs_.reset(new Kept[tiles * kDiscsPerTile]);
        slotTiles_ = tiles;
    }
    if (!log_) {
        log_.reset(new Kept[kLogSize]);
        latest_.reset(new std::uint16_t[std::size_t{1} << kLatestBits]());
    }
    logged_ = 0;
    pending_ = false;
}

int TileRecorder::shapeFor(double radius) {
    auto found = std::find_if(shapes_.begin(), shapes_.end(),
                              [radius](const auto& shape) { return shape->radius() == radius; });
    if (found == shapes_.end()) {
        if (shapes_.size() == kShapes) {
            // What is kept names its shape by index.
            settle();
            rasteriseAll();
            shapes_.clear();
        }
        shapes_.push_back(std::make_unique<DiscRaster>(radius));
        found = shapes_.end() - 1;
    }
    return static_cast<int>(found - shapes_.begin());
}

int TileRecorder::findOrMakeColorPair(std::uint32_t fill, std::uint32_t outline) {
    auto found = std::find_if(colorPairs_.begin(), colorPairs_.end(), [&](const ColorPair& pair) {
        return pair.fill == fill && pair.outline == outline;
    });
    if (found == colorPairs_.end()) {
        if (colorPairs_.size() == kColorPairs) {
            // What is kept names its colours by index.
            settle();
            rasteriseAll();
            colorPairs_.clear();
            recentColors_[0] = recentColors_[1] = 0;
        }
        colorPairs_.push_back(ColorPair{fill, outline, toPixel_(fill), toPixel_(outline)});
        found = colorPairs_.end() - 1;
    }
    const int index = static_cast<int>(found - colorPairs_.begin());
    recentColors_[1] = recentColors_[0];
    recentColors_[0] = index;
    return index;
}

void TileRecorder::wipe(std::uint32_t color) {
    logged_ = 0;
    const QRgb pixel = toPixel_(color);
    for (Tile& tile : tiles_) {
        tile = Tile{.wiped = true, .wipePixel = pixel};
    }
    pending_ = !tiles_.empty();
}

void TileRecorder::discOutOfLine(int shape, int x, int y, std::uint32_t fill,
                                 std::uint32_t outline) {
    if (!fitsKept(x) || !fitsKept(y)) {
        drawAtOnce(shape, x, y, fill, outline);
        return;
    }
    settle();
    disc(shape, x, y, fill, outline);
}

// A disc whose centre lies too far off the image for the log, which only a
// very large circle can reach: the pixels under it are made current and it
// is drawn into them.
void TileRecorder::drawAtOnce(int shape, int x, int y, std::uint32_t fill, std::uint32_t outline) {
    const Disc disc{shapes_[static_cast<std::size_t>(shape)].get(), x, y, toPixel_(fill),
                    toPixel_(outline)};
    const QRect box = disc.bounds() & imageRect_;
    settle();
    rasterise(box);
    paintDisc(pixels(), disc, box);
    settled_(box);
}

void TileRecorder::settle() {
    if (logged_ == 0) {
        return;
    }
    ++settling_;
    const Kept* const log = log_.get();
    for (int index = 0; index < logged_; ++index) {
        const Kept& disc = log[index];
        const std::uint64_t footprint = disc.footprint();
        const int last = latest_[latestSlot(footprint)];
        if (last > index && last < logged_ && log[last].footprint() == footprint) {
            continue;
        }
        settleDisc(disc);
    }
    logged_ = 0;
}

QRect TileRecorder::bounds(const Kept& kept) const {
    const int reach = shapes_[kept.shape]->reach();
    return QRect(QPoint(std::max(kept.x - reach, 0), std::max(kept.y - reach, 0)),
                 QPoint(std::min(kept.x + reach, imageRect_.right()),
                        std::min(kept.y + reach, imageRect_.bottom())));
}

Disc TileRecorder::toDisc(const Kept& kept) const {
    const ColorPair& colors = colorPairs_[kept.colors];
    return Disc{shapes_[kept.shape].get(), kept.x, kept.y, colors.fillPixel, colors.outlinePixel};
}

void TileRecorder::settleDisc(const Kept& disc) {
    const QRect box = bounds(disc);
    const int left = box.left() >> tileShift_;
    const int right = box.right() >> tileShift_;
    const int top = box.top() >> tileShift_;
    const int bottom = box.bottom() >> tileShift_;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            keep(static_cast<std::size_t>(row * columns_ + column), disc);
        }
    }
    pending_ = true;
    settled_(box);
}

void TileRecorder::keep(std::size_t tile, const Kept& disc) {
    Tile& state = tiles_[tile];
    Kept* const kept = &tileDiscs_[tile * kDiscsPerTile];
    if (state.settling != settling_) {
        state.settling = settling_;
        state.earlierDiscs = state.discs;
    }
    const std::uint64_t footprint = disc.footprint();
    int count = state.discs;
    for (int i = 0; i < state.earlierDiscs; ++i) {
        if (kept[i].footprint() == footprint) {
            std::copy(kept + i + 1, kept + count, kept + i);
            --count;
            --state.earlierDiscs;
            break;
        }
    }
    if (count == kDiscsPerTile) {
        state.discs = static_cast<std::uint16_t>(count);
        rasteriseTile(pixels(), tile);
        state.settling = settling_;
        count = 0;
    }
    kept[count] = disc;
    state.discs = static_cast<std::uint16_t>(count + 1);
}

ImagePixels TileRecorder::pixels() {
    // bits() detaches the image from any copy handed out before, so that a
    // copy keeps the pixels it was taken with.
    return ImagePixels{image_->bits(), image_->bytesPerLine()};
}

void TileRecorder::rasteriseTile(const ImagePixels& pixels, std::size_t index) {
    Tile& tile = tiles_[index];
    const int column = static_cast<int>(index % static_cast<std::size_t>(columns_));
    const int row = static_cast<int>(index / static_cast<std::size_t>(columns_));
    const int size = 1 << tileShift_;
    const QRect clip(column * size, row * size, std::min(size, imageRect_.width() - column * size),
                     std::min(size, imageRect_.height() - row * size));
    if (tile.wiped) {
        paintRect(pixels, clip, tile.wipePixel);
    }
    const Kept* const kept = &tileDiscs_[index * kDiscsPerTile];
    for (int i = 0; i < tile.discs; ++i) {
        paintDisc(pixels, toDisc(kept[i]), clip);
    }
    tile = Tile{};
}

void TileRecorder::rasterise(const QRect& rect) {
    const QRect area = rect & imageRect_;
    if (!pending_ || area.isEmpty()) {
        return;
    }
    const ImagePixels image = pixels();
    for (int row = area.top() >> tileShift_; row <= area.bottom() >> tileShift_; ++row) {
        for (int column = area.left() >> tileShift_; column <= area.right() >> tileShift_;
             ++column) {
            const auto index = static_cast<std::size_t>(row * columns_ + column);
            if (tiles_[index].wiped || tiles_[index].discs != 0) {
                rasteriseTile(image, index);
            }
        }
    }
}

void TileRecorder::rasteriseAll() {
    if (!pending_) {
        return;
    }
    rasterise(imageRect_);
    pending_ = false;
}
