#pragma once

#include "toolkit/discpainter.h"
#include "toolkit/discraster.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Drawing into an image, recorded and turned into pixels only when they are
// needed: to paint part of the image on screen, or to read it.
//
// A disc first goes into a log, which costs a few stores. When pixels or the
// drawn areas are asked for, the log is settled into tiles: each tile keeps,
// in drawing order, the discs drawn over it since its pixels were last made,
// and the wipe that came before them, if any; a tile whose pixels are asked
// for is then rasterised. A disc with the same centre and shape as an earlier
// one covers exactly that one's pixels, so the earlier one is dropped, in the
// log and in a tile alike, and only the later one is drawn, in its place in
// the order. A wipe drops everything before it. A full log is settled, and a
// full tile rasterised, there and then, so memory stays fixed however long
// the drawing goes on.
//
// Pixels once made are exactly those that drawing every shape straight away,
// in order, would have made: only the order in which pixels are written
// changes, tile by tile instead of shape by shape.
class TileRecorder {
public:
    static constexpr int kDiscsPerTile = 32;
    static constexpr int kLogSize = 32768;

    // Called with the pixels of each disc that goes into the tiles, clipped
    // to the image: what the drawing changes, as far as the screen goes.
    using Settled = std::function<void(const QRect&)>;
    // Colours come in the caller's own 32-bit form, which this turns into
    // pixels; they are compared as they come, for every disc, and turned
    // into pixels once for each pair of fill and outline.
    using ToPixel = QRgb (*)(std::uint32_t color);

    TileRecorder(Settled settled, ToPixel toPixel)
        : settled_(std::move(settled)), toPixel_(toPixel) {}

    // Starts on an image whose pixels are all current. The image must
    // outlive the recorder's use of it.
    void reset(QImage* image);

    // The shape of a disc of the radius, in device pixels, made on first use.
    // The caller keeps the index while the radius stays: asking for a new
    // radius may renumber the shapes.
    int shapeFor(double radius);
    const DiscRaster& shape(int index) const { return *shapes_[static_cast<std::size_t>(index)]; }

    void wipe(std::uint32_t color);

    // A disc of the shape centred on pixel (x, y), which meets the image.
    // Called for every disc drawn, so the common case is kept inline.
    void disc(int shape, int x, int y, std::uint32_t fill, std::uint32_t outline) {
        if (!fitsKept(x) || !fitsKept(y) || logged_ == kLogSize) {
            discOutOfLine(shape, x, y, fill, outline);
            return;
        }
        const Kept kept{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                        static_cast<std::uint8_t>(shape),
                        static_cast<std::uint8_t>(colorPair(fill, outline))};
        latest_[latestSlot(kept.footprint())] = static_cast<std::uint16_t>(logged_);
        log_[static_cast<std::size_t>(logged_++)] = kept;
    }

    // Moves the log into the tiles.
    void settle();

    // Makes the pixels under rect current.
    void rasterise(const QRect& rect);
    void rasteriseAll();

private:
    // A disc as the log and the tiles keep it: centre, shape, and the
    // fill and outline as one of the colour pairs in use.
    struct Kept {
        std::int16_t x;
        std::int16_t y;
        std::uint8_t shape;
        std::uint8_t colors;

        std::uint64_t footprint() const {
            return static_cast<std::uint16_t>(x) |
                   std::uint64_t{static_cast<std::uint16_t>(y)} << 16 | std::uint64_t{shape} << 32;
        }
    };
    struct Tile {
        std::uint16_t discs = 0;
        // Discs kept before the settling under way: only those can share a
        // footprint with one it brings, as the log has none twice.
        std::uint16_t earlierDiscs = 0;
        std::uint32_t settling = 0;
        bool wiped = false;
        QRgb wipePixel = 0;
    };
    struct ColorPair {
        std::uint32_t fill;
        std::uint32_t outline;
        QRgb fillPixel;
        QRgb outlinePixel;
    };
    // Whether a centre's coordinate fits in a kept disc.
    static bool fitsKept(int coordinate) {
        return static_cast<unsigned>(coordinate + 32768) <= 65535u;
    }
    static constexpr int kShapes = 16;
    static constexpr int kColorPairs = 256;
    static constexpr int kLatestBits = 14;

    static std::size_t latestSlot(std::uint64_t footprint) {
        return static_cast<std::size_t>((footprint * 0x9E3779B97F4A7C15u) >> (64 - kLatestBits));
    }

    // Drawing that turns shapes on and off takes turns between two pairs.
    int colorPair(std::uint32_t fill, std::uint32_t outline) {
        for (const int recent : recentColors_) {
            const ColorPair& pair = colorPairs_[static_cast<std::size_t>(recent)];
            if (pair.fill == fill && pair.outline == outline) {
                return recent;
            }
        }
        return findOrMakeColorPair(fill, outline);
    }
    int findOrMakeColorPair(std::uint32_t fill, std::uint32_t outline);
    void settleDisc(const Kept& disc);
    void keep(std::size_t tile, const Kept& disc);
    void discOutOfLine(int shape, int x, int y, std::uint32_t fill, std::uint32_t outline);
    void drawAtOnce(int shape, int x, int y, std::uint32_t fill, std::uint32_t outline);
    Disc toDisc(const Kept& kept) const;
    QRect bounds(const Kept& kept) const;
    void rasteriseTile(const ImagePixels& pixels, std::size_t index);
    ImagePixels pixels();

    Settled settled_;
    ToPixel toPixel_;
    QImage* image_ = nullptr;
    QRect imageRect_;
    int tileShift_ = 5;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<Tile> tiles_;
    std::unique_ptr<Kept[]> tileDiscs_;  // kDiscsPerTile slots a tile
    std::size_t slotTiles_ = 0;
    bool pending_ = false;  // some tile has work
    std::uint32_t settling_ = 0;

    std::unique_ptr<Kept[]> log_;
    int logged_ = 0;
    // For a footprint's slot, the last log entry that had a footprint of
    // that slot: an entry is dropped when the entry named there comes after
    // it and has the same footprint. Slots shared by footprints only let an
    // entry through that could have been dropped.
    std::unique_ptr<std::uint16_t[]> latest_;

    std::vector<std::unique_ptr<DiscRaster>> shapes_;
    std::vector<ColorPair> colorPairs_{ColorPair{0, 0, 0, 0}};
    int recentColors_[2] = {0, 0};
};
