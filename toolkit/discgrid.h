#pragma once

#include "toolkit/discraster.h"
#include "toolkit/picturebox.h"

#include <QImage>
#include <QtGlobal>
#include <cstdint>
#include <optional>
#include <vector>

// A picture box whose drawing is equal discs on a regular grid of places:
// place (i, j) is the square of `pitch` user units from (i * pitch,
// j * pitch), and its disc is centred in it with one radius for all, filled
// and outlined in one colour. Discs of two places never meet, and a disc
// covers the one drawn before it at its place exactly, so the colour of the
// last disc of each place is the whole picture: a table of colours is the
// box's persistent backing image, parts hidden by a clipping parent
// included. Drawing stores into the table; nothing is painted until the
// box's owner calls showChanges(), as the window's next frame begins, or the
// window system asks for a part of the box.
//
// On screen, and in image(), a disc is centred on the device pixel, or the
// pixel corner, nearest to its centre and shaped by DiscRaster from its
// radius and the grid's pitch in device pixels, so that at any pixel ratio
// all discs of a view have one round shape and neighbours stay apart.
class DiscGrid : public PictureBox {
    Q_OBJECT

public:
    explicit DiscGrid(QWidget* parent = nullptr);

    void setGrid(int columns, int rows, double pitch, double radius);

    void setFillColor(std::uint32_t color) { fillColor_ = color; }

    // The disc of place (column, row) in the fill colour, outline and all.
    // The place lies on the grid.
    void fillDisc(int column, int row) { fillDisc(column, row, fillColor_); }
    // The same in `color`, the fill colour left as it is.
    //
    // Two plain stores, the colour and the place's mark, and nothing read
    // but what a run of calls can keep in registers: the mark is a byte of
    // its own, not a bit of a shared word, and the index is taken from a
    // std::size_t, which a 32-bit colour store cannot alias.
    void fillDisc(int column, int row, std::uint32_t color) {
        Q_ASSERT(column >= 0 && column < columns_ && row >= 0 && row < rows_);
        const std::size_t place = placeIndex(column, row);
        colors_[place] = color;
        marks_[place] = Mark::kChanged;
    }

    // Wipes the drawing area to the background colour.
    void wipe();

    // The colour of the last disc drawn at a place, or the background's
    // since the last wipe.
    std::uint32_t placeColor(int column, int row) const {
        Q_ASSERT(column >= 0 && column < columns_ && row >= 0 && row < rows_);
        return colors_[placeIndex(column, row)];
    }

    // Whether a place was drawn on or wiped since changes were last shown:
    // what the window's repaint clock asks, so that drawing asks for no
    // frame itself.
    bool hasChanges() const;
    // Asks for a repaint of the changed places that are in sight, for the
    // repaint that is about to begin, and forgets the changes. Returns
    // whether there were any.
    bool showChanges();

    // The drawing area at device pixels, at the box's pixel ratio, as the
    // screen shows it once the changes are shown.
    QImage image() const;

protected:
    void paintDrawingArea(QPainter& painter, const QRect& target) override;

private:
    // Where a place's colour and mark are kept: column by column, each
    // column from its top row down.
    std::size_t placeIndex(int column, int row) const {
        return static_cast<std::size_t>(column) * placesPerColumn_ + static_cast<std::size_t>(row);
    }

    // Where the discs fall at device pixels, for the box's size and scale
    // at a pixel ratio.
    struct Raster {
        QSize area;  // the drawing area, in logical pixels
        qreal ratio = 0.0;
        double unitsAcross = 0.0;
        double unitsDown = 0.0;
        QSize pixels;  // the drawing area, in device pixels
        std::optional<DiscRaster> disc;
        std::vector<int> centreX;  // of each column's discs, in device pixels
        std::vector<int> centreY;  // of each row's
    };
    const Raster& raster(qreal ratio) const;
    // The places whose discs may reach into device pixels [first, last] on
    // one axis, as a half-open range.
    static std::pair<int, int> placesMeeting(const std::vector<int>& centres,
                                             const DiscRaster& disc, int first, int last);
    // Paints device pixels `pixels` of the drawing area into `image`, whose
    // top-left pixel is the area's pixel `origin`.
    void render(const Raster& r, QImage& image, const QPoint& origin, const QRect& pixels) const;
    // The image that the painter paints on, if a paint can render the
    // discs straight into it; otherwise none.
    static QImage* imageToRenderInto(const QPainter& painter);
    // Device pixels of the drawing area under `logical`, a part of it in
    // widget coordinates, and back: the logical pixels of the drawing area
    // that show device pixels `pixels` of it.
    QRectF devicePixelsUnder(const QRect& logical, qreal ratio) const;
    static QRect logicalAround(const QRect& pixels, qreal ratio);
    // The first and last row of a column with a change among rows [first,
    // end), or none.
    std::optional<std::pair<int, int>> changedRows(int column, int first, int end) const;

    // Whether a place changed since changes were last shown. An enumeration
    // with a byte beneath it, unlike a char, aliases nothing else, so its
    // stores leave the grid's other members where the compiler keeps them.
    enum class Mark : std::uint8_t { kShown, kChanged };

    int columns_ = 0;
    int rows_ = 0;
    std::size_t placesPerColumn_ = 0;  // rows_, as placeIndex counts by it
    double pitch_ = 0.0;
    double radius_ = 0.0;
    std::uint32_t fillColor_ = 0x00000000;
    // Column by column, rows 0 to rows_ - 1 of a column one after another.
    std::vector<std::uint32_t> colors_;
    std::vector<Mark> marks_;
    mutable Raster raster_;
    mutable QImage scratch_;
    // The centre pixel and colour of each disc of the row being rendered.
    mutable std::vector<std::pair<int, QRgb>> rowDiscs_;
    mutable std::vector<int> madeLines_;
};
