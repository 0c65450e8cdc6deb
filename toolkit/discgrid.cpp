#include "toolkit/discgrid.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

DiscGrid::DiscGrid(QWidget* parent) : PictureBox(parent) {}

void DiscGrid::setGrid(int columns, int rows, double pitch, double radius) {
    columns_ = columns;
    rows_ = rows;
    placesPerColumn_ = static_cast<std::size_t>(rows);
    pitch_ = pitch;
    radius_ = radius;
    const std::size_t places = static_cast<std::size_t>(columns) * placesPerColumn_;
    colors_.assign(places, backColor());
    marks_.assign(places, Mark::kShown);
    raster_ = Raster{};
    update();
}

void DiscGrid::wipe() {
    std::fill(colors_.begin(), colors_.end(), backColor());
    std::fill(marks_.begin(), marks_.end(), Mark::kChanged);
}

bool DiscGrid::hasChanges() const {
    // The window's repaint clock asks this between rounds of events, about
    // once a tick while a run goes on: memchr scans the marks a vector at a
    // time, where std::find goes byte by byte.
    return std::memchr(marks_.data(), static_cast<int>(Mark::kChanged), marks_.size()) != nullptr;
}

const DiscGrid::Raster& DiscGrid::raster(qreal ratio) const {
    const QSize area = drawingRect().size().expandedTo(QSize(0, 0));
    Raster& r = raster_;
    if (r.area == area && r.ratio == ratio && r.unitsAcross == unitsAcross() &&
        r.unitsDown == unitsDown()) {
        return r;
    }
    r.area = area;
    r.ratio = ratio;
    r.unitsAcross = unitsAcross();
    r.unitsDown = unitsDown();
    r.pixels = QSize(static_cast<int>(std::lround(area.width() * ratio)),
                     static_cast<int>(std::lround(area.height() * ratio)));
    const double perUnitX = r.pixels.width() / r.unitsAcross;
    const double perUnitY = r.pixels.height() / r.unitsDown;
    // One shape for every disc of the view: the radius in horizontal units,
    // and the nearest that two neighbours' centre pixels can come.
    const double pitchPixels = std::min(pitch_ * perUnitX, pitch_ * perUnitY);
    const int spacing = pitchPixels >= 1e9   ? 1'000'000'000
                        : pitchPixels >= 0.0 ? static_cast<int>(std::floor(pitchPixels))
                                             : 0;
    r.disc.emplace(radius_ * perUnitX, spacing);
    const auto centres = [&](int count, double perUnit) {
        std::vector<int> pixels(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            pixels[static_cast<std::size_t>(i)] =
                r.disc->anchorPixel((pitch_ * i + pitch_ / 2) * perUnit);
        }
        return pixels;
    };
    r.centreX = centres(columns_, perUnitX);
    r.centreY = centres(rows_, perUnitY);
    return r;
}

std::pair<int, int> DiscGrid::placesMeeting(const std::vector<int>& centres, const DiscRaster& disc,
                                            int first, int last) {
    const auto begin = std::lower_bound(centres.begin(), centres.end(), first - disc.last());
    const auto end = std::upper_bound(begin, centres.end(), last - disc.first());
    return {static_cast<int>(begin - centres.begin()), static_cast<int>(end - centres.begin())};
}

namespace {

// Fills count pixels from line, four to a store: a disc's rows are a few to a
// few dozen pixels long, where a general fill or copy spends more on its
// set-up than on the stores. GCC and Clang map the vector type onto a SIMD
// register where the target has one.
inline void fillSpan(QRgb* line, int count, QRgb color) {
    using FourPixels = QRgb __attribute__((vector_size(16)));
    if (count >= 4) {
        const FourPixels pixels{color, color, color, color};
        QRgb* const end = line + count;
        for (; line + 4 <= end; line += 4) {
            std::memcpy(line, &pixels, sizeof pixels);
        }
        if (line != end) {
            std::memcpy(end - 4, &pixels, sizeof pixels);
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        line[i] = color;
    }
}

}  // namespace

// Line by line, each line once: its background, then the row of the discs
// of one row of places that crosses it, if any. The squares of two rows of
// places never meet. A disc's rows above and below its centre mirror each
// other and neighbouring rows are often as wide, so a line whose span is as
// wide as one already made for the same row of places is a copy of it.
void DiscGrid::render(const Raster& r, QImage& image, const QPoint& origin,
                      const QRect& pixels) const {
    const QRect clip = pixels.translated(-origin);
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const QRgb background = toRgb(backColor());
    const DiscRaster& disc = *r.disc;
    // The disc's shape, rastered once for the view, row by row from its top.
    const DiscRaster::Row* const shape = disc.rows().data();
    const auto [firstColumn, endColumn] =
        placesMeeting(r.centreX, disc, pixels.left(), pixels.right());
    auto [row, endRow] = placesMeeting(r.centreY, disc, pixels.top(), pixels.bottom());
    int listedRow = -1;
    std::vector<std::pair<int, QRgb>>& discs = rowDiscs_;
    // For each half-width of a span, the line of the row of places being
    // made that has it, or -1.
    std::vector<int>& madeLines = madeLines_;
    const auto lineAt = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        QRgb* const line = lineAt(y);
        const int deviceY = y + origin.y();
        while (row < endRow && r.centreY[static_cast<std::size_t>(row)] + disc.last() < deviceY) {
            ++row;
        }
        if (row == endRow || r.centreY[static_cast<std::size_t>(row)] + disc.first() > deviceY) {
            fillSpan(line + clip.left(), clip.width(), background);
            continue;
        }
        const DiscRaster::Row& span =
            shape[deviceY - r.centreY[static_cast<std::size_t>(row)] - disc.first()];
        if (row != listedRow) {
            // The row's discs, for each of the lines it crosses.
            listedRow = row;
            madeLines.assign(static_cast<std::size_t>(disc.reach() + 1), -1);
            discs.clear();
            for (int column = firstColumn; column < endColumn; ++column) {
                const std::uint32_t color = placeColor(column, row);
                if (color != backColor()) {
                    discs.push_back(
                        {r.centreX[static_cast<std::size_t>(column)] - origin.x(), toRgb(color)});
                }
            }
        }
        int& made = madeLines[static_cast<std::size_t>(span.last)];
        if (made >= 0) {
            std::memcpy(line + clip.left(), lineAt(made) + clip.left(),
                        static_cast<std::size_t>(clip.width()) * sizeof(QRgb));
            continue;
        }
        made = y;
        fillSpan(line + clip.left(), clip.width(), background);
        for (const auto& [x, color] : discs) {
            const int first = std::max(x + span.first, clip.left());
            const int last = std::min(x + span.last, clip.right());
            if (first <= last) {
                fillSpan(line + first, last - first + 1, color);
            }
        }
    }
}

QImage DiscGrid::image() const {
    const Raster& r = raster(devicePixelRatioF());
    QImage image(r.pixels, QImage::Format_RGB32);
    if (!image.isNull()) {
        image.setDevicePixelRatio(r.ratio);
        render(r, image, QPoint(0, 0), image.rect());
    }
    return image;
}

// The scratch image goes to the screen pixel for pixel, through a painter
// map that is a whole translation in device pixels. A source rectangle at
// fractional device pixels, scaled onto a logical target, leaves it to the
// Qt release how its pixels are sampled: Qt 6.4 copies them one to one,
// Qt 6.8 at ratios 1.25 to 1.75 repeats a column or line of them here and
// there, and neighbouring discs came out a pixel apart in size and place.
void DiscGrid::paintDrawingArea(QPainter& painter, const QRect& target) {
    painter.save();
    painter.resetTransform();
    // Widget coordinates to the device's pixels: the widget's place in its
    // window and the pixel ratio of what is painted on, which can lag behind
    // the widget's own for a moment after a move to another screen.
    const QTransform toDevice = painter.deviceTransform();
    const Raster& r = raster(toDevice.m11());
    const QPointF areaOrigin = toDevice.map(QPointF(drawingRect().topLeft()));
    const QPoint origin(static_cast<int>(std::lround(areaOrigin.x())),
                        static_cast<int>(std::lround(areaOrigin.y())));
    // Every device pixel that the target touches; the painter's clip, the
    // part of the window being repainted, keeps what belongs to it.
    const QRect pixels = toDevice.mapRect(QRectF(target)).toAlignedRect().translated(-origin) &
                         QRect(QPoint(), r.pixels);
    if (pixels.isEmpty()) {
        painter.restore();
        PictureBox::paintDrawingArea(painter, target);
        return;
    }
    if (QImage* const device = imageToRenderInto(painter)) {
        // Straight into the window's image, part by part of what is being
        // repainted: a scratch image painted onto it would be a second pass
        // over every pixel, a copy line by line.
        const QRect inDevice = pixels.translated(origin) & device->rect();
        const QRegion clip = painter.paintEngine()->systemClip();
        const QRegion parts = clip.isEmpty() ? QRegion(inDevice) : clip & inDevice;
        for (const QRect& part : parts) {
            render(r, *device, -origin, part.translated(-origin));
        }
        painter.restore();
        return;
    }
    // Kept from paint to paint, grown as needed: a fresh image of a large
    // area costs its pages' faults every time.
    if (scratch_.width() < pixels.width() || scratch_.height() < pixels.height()) {
        scratch_ = QImage(pixels.size().expandedTo(scratch_.size()), QImage::Format_RGB32);
    }
    render(r, scratch_, pixels.topLeft(), pixels);
    const QPoint at = origin + pixels.topLeft();
    painter.setWorldTransform(QTransform::fromTranslate(at.x(), at.y()) * toDevice.inverted());
    painter.drawImage(QPoint(0, 0), scratch_, QRect(QPoint(0, 0), pixels.size()));
    painter.restore();
}

// The painter's device, when the discs can be rendered into it as they
// would be painted onto it: a raster image that holds a pixel as QRgb does,
// its own and no other image's data, painted on with nothing but the
// system's clip (the part being repainted) and no blending that would change
// an opaque pixel. That is the window's backing store where Qt paints in
// software, as on X11 and Wayland; anything else, such as a widget grabbed
// into a pixmap, goes through drawImage.
QImage* DiscGrid::imageToRenderInto(const QPainter& painter) {
    QPaintEngine* const engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || painter.hasClipping() ||
        painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return nullptr;
    }
    QPaintDevice* const device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) {
        return nullptr;
    }
    auto* const image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        !image->isDetached()) {
        return nullptr;
    }
    return image;
}

QRectF DiscGrid::devicePixelsUnder(const QRect& logical, qreal ratio) const {
    const QPoint origin = drawingRect().topLeft();
    return QRectF((logical.x() - origin.x()) * ratio, (logical.y() - origin.y()) * ratio,
                  logical.width() * ratio, logical.height() * ratio);
}

QRect DiscGrid::logicalAround(const QRect& pixels, qreal ratio) {
    return QRect(QPoint(static_cast<int>(std::floor(pixels.left() / ratio)),
                        static_cast<int>(std::floor(pixels.top() / ratio))),
                 QPoint(static_cast<int>(std::ceil((pixels.right() + 1) / ratio)) - 1,
                        static_cast<int>(std::ceil((pixels.bottom() + 1) / ratio)) - 1));
}

std::optional<std::pair<int, int>> DiscGrid::changedRows(int column, int first, int end) const {
    const auto columnMarks = marks_.begin() + static_cast<std::ptrdiff_t>(placeIndex(column, 0));
    const auto begin = columnMarks + first;
    const auto stop = columnMarks + end;
    const auto firstChanged = std::find(begin, stop, Mark::kChanged);
    if (firstChanged == stop) {
        return std::nullopt;
    }
    const auto lastChanged = std::find(std::make_reverse_iterator(stop),
                                       std::make_reverse_iterator(firstChanged), Mark::kChanged);
    return std::pair{static_cast<int>(firstChanged - columnMarks),
                     static_cast<int>(lastChanged.base() - 1 - columnMarks)};
}

bool DiscGrid::showChanges() {
    if (!hasChanges()) {
        return false;
    }
    const QRect area = drawingRect();
    const QRect visible = isVisible() ? visibleRegion().boundingRect() & area : QRect();
    const Raster& r = raster(devicePixelRatioF());
    const DiscRaster& disc = *r.disc;
    if (!visible.isEmpty()) {
        const QRect inSight = devicePixelsUnder(visible, r.ratio).toAlignedRect();
        const auto [firstColumn, endColumn] =
            placesMeeting(r.centreX, disc, inSight.left(), inSight.right());
        const auto [firstRow, endRow] =
            placesMeeting(r.centreY, disc, inSight.top(), inSight.bottom());
        QRegion region;
        // Columns with changes at most one column apart share one area, from
        // the first changed row of any of them to the last: every area costs
        // a paint call and a request to the window system of its own, which
        // for thousands of discs cost more than painting the places between.
        int openFrom = 0;
        int openTo = -1;  // the last column of the area under way
        int top = 0;
        int bottom = -1;
        const auto close = [&] {
            if (top <= bottom) {
                const QRect pixels(
                    QPoint(r.centreX[static_cast<std::size_t>(openFrom)] + disc.first(),
                           r.centreY[static_cast<std::size_t>(top)] + disc.first()),
                    QPoint(r.centreX[static_cast<std::size_t>(openTo)] + disc.last(),
                           r.centreY[static_cast<std::size_t>(bottom)] + disc.last()));
                region += logicalAround(pixels, r.ratio).translated(area.topLeft()) & visible;
            }
            top = 0;
            bottom = -1;
        };
        for (int column = firstColumn; column < endColumn; ++column) {
            const auto rows = changedRows(column, firstRow, endRow);
            if (!rows) {
                continue;
            }
            const auto [first, last] = *rows;
            if (top <= bottom && column - openTo <= 2) {
                top = std::min(top, first);
                bottom = std::max(bottom, last);
            } else {
                close();
                openFrom = column;
                top = first;
                bottom = last;
            }
            openTo = column;
        }
        close();
        if (!region.isEmpty()) {
            update(region);
        }
    }
    std::fill(marks_.begin(), marks_.end(), Mark::kShown);
    return true;
}
