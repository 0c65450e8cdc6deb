#include "toolkit/picturebox.h"

#include <QtWidgets/qdrawutil.h>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__linux__)
#include <sys/mman.h>
#endif

PictureBox::PictureBox(QWidget* parent)
    : QWidget(holderFor(parent)), container_(qobject_cast<PictureBox*>(parent)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

QWidget* PictureBox::clientArea() {
    // Made only for a box that holds others, so that presses on a plain
    // drawing surface reach it directly.
    if (!clientArea_) {
        clientArea_ = new QWidget(this);
        clientArea_->setGeometry(drawingRect());
        clientArea_->show();
    }
    return clientArea_;
}

QWidget* PictureBox::holderFor(QWidget* parent) {
    if (auto* box = qobject_cast<PictureBox*>(parent)) {
        return box->clientArea();
    }
    return parent;
}

void PictureBox::setBackColor(std::uint32_t color) {
    backColor_ = color;
    update();
}

void PictureBox::setScaleWidth(double units) {
    scaleWidth_ = units;
    updatePixelsPerUnit();
}

void PictureBox::setScaleHeight(double units) {
    scaleHeight_ = units;
    updatePixelsPerUnit();
}

double PictureBox::unitsAcross() const {
    return scaleWidth_ > 0.0 ? scaleWidth_ : drawingRect().width();
}

double PictureBox::unitsDown() const {
    return scaleHeight_ > 0.0 ? scaleHeight_ : drawingRect().height();
}

void PictureBox::setLeft(double units) {
    left_ = units;
    placeInParent();
}

void PictureBox::setTop(double units) {
    top_ = units;
    placeInParent();
}

void PictureBox::setOuterWidth(double units) {
    outerWidth_ = units;
    placeInParent();
}

void PictureBox::setOuterHeight(double units) {
    outerHeight_ = units;
    placeInParent();
}

void PictureBox::placeInParent() {
    // Multiplying before dividing keeps whole results exact (1515 frame
    // units of a 496-pixel, 1010-unit frame are exactly 744 pixels).
    const double across = container_ ? container_->drawingRect().width() : 1.0;
    const double down = container_ ? container_->drawingRect().height() : 1.0;
    const double unitsX = container_ ? container_->unitsAcross() : 1.0;
    const double unitsY = container_ ? container_->unitsDown() : 1.0;
    setGeometry(static_cast<int>(std::lround(left_ * across / unitsX)),
                static_cast<int>(std::lround(top_ * down / unitsY)),
                static_cast<int>(std::lround(outerWidth_ * across / unitsX)),
                static_cast<int>(std::lround(outerHeight_ * down / unitsY)));
}

QRect PictureBox::drawingRect() const {
    return rect().adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth);
}

namespace {

// The rows of a disc lie a whole image row apart, so in a large image with
// ordinary 4 KiB pages each row of a disc is on a page of its own, and the
// discs of a tick, spread over the field, miss the TLB on most of their
// rows. On Linux a large image therefore goes into memory that the kernel
// may back with 2 MiB pages.
QImage backingImage(QSize pixels) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    const qsizetype stride = qsizetype{pixels.width()} * 4;
    const std::size_t bytes = static_cast<std::size_t>(stride) * pixels.height();
    if (bytes >= kHugePage) {
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        if (void* buffer = std::aligned_alloc(kHugePage, rounded)) {
            madvise(buffer, rounded, MADV_HUGEPAGE);
            return QImage(
                static_cast<uchar*>(buffer), pixels.width(), pixels.height(), stride,
                QImage::Format_RGB32, [](void* data) { std::free(data); }, buffer);
        }
    }
#endif
    return QImage(pixels, QImage::Format_RGB32);
}

}  // namespace

void PictureBox::ensureImage() {
    const QSize area = drawingRect().size().expandedTo(QSize(0, 0));
    // Only a new size makes a new image. A new pixel ratio alone, as after a
    // move to a screen of another density, keeps the image and its ratio:
    // a fresh one would be blank, and everything drawn so far would be lost.
    if (area == imageArea_ && !imagePixels_.isEmpty()) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::lround(area.width() * ratio)),
                       static_cast<int>(std::lround(area.height() * ratio)));
    image_ = backingImage(pixels);
    image_.setDevicePixelRatio(ratio);
    image_.fill(toRgb(backColor_));
    imageArea_ = area;
    imagePixels_ = image_.size();
    imageStride_ = image_.bytesPerLine();
    imageRatio_ = ratio;
    drawn_.resize(area);
    updatePixelsPerUnit();
}

void PictureBox::updatePixelsPerUnit() {
    pixelsPerUnitX_ = image_.width() / unitsAcross();
    pixelsPerUnitY_ = image_.height() / unitsDown();
}

void PictureBox::cls() {
    ensureImage();
    image_.fill(toRgb(backColor_));
    markDrawn(image_.rect());
}

namespace {

// Fills count pixels from line; a disc's rows are a few to a few dozen pixels
// long, where a general fill spends more on its set-up than on the stores.
inline void fillSpan(QRgb* line, int count, QRgb color) {
#if defined(__SSE2__)
    if (count >= 4) {
        const __m128i pixels = _mm_set1_epi32(static_cast<int>(color));
        QRgb* const end = line + count;
        for (; line + 4 <= end; line += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(line), pixels);
        }
        if (line != end) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(end - 4), pixels);
        }
        return;
    }
#endif
    for (int i = 0; i < count; ++i) {
        line[i] = color;
    }
}

// std::lround for the doubled centre coordinates, without a library call.
int roundHalfAway(double value) {
    const auto whole = static_cast<int>(value);
    const double rest = value - whole;
    return whole + (rest >= 0.5 ? 1 : 0) - (rest <= -0.5 ? 1 : 0);
}

}  // namespace

void PictureBox::circle(double x, double y, double radius, std::uint32_t outlineColor) {
    ensureImage();
    disc_.setRadius(radius * pixelsPerUnitX_);
    const int halfX = roundHalfAway(2.0 * x * pixelsPerUnitX_);
    const int halfY = roundHalfAway(2.0 * y * pixelsPerUnitY_);

    const DiscRaster::Box disc = disc_.bounds(halfX, halfY);
    const int lastColumn = imagePixels_.width() - 1;
    const int lastRow = imagePixels_.height() - 1;
    const QRect box(QPoint(std::max(disc.left, 0), std::max(disc.top, 0)),
                    QPoint(std::min(disc.right, lastColumn), std::min(disc.bottom, lastRow)));
    if (box.isEmpty()) {
        return;
    }
    // Only a disc across the image's edge needs its spans cut.
    const bool clipped = box.left() != disc.left || box.top() != disc.top ||
                         box.right() != disc.right || box.bottom() != disc.bottom;
    const QRgb outline = toRgb(outlineColor);
    const QRgb fill = toRgb(fillColor_);
    const qsizetype stride = imageStride_;
    uchar* const bits = image_.bits();
    disc_.forEachRow(halfX, halfY, [&](const DiscRaster::Row& row) {
        if (clipped && (row.y < box.top() || row.y > box.bottom())) {
            return;
        }
        QRgb* const line = reinterpret_cast<QRgb*>(bits + row.y * stride);
        const auto paint = [&](int first, int last, QRgb color) {
            if (clipped) {
                first = std::max(first, 0);
                last = std::min(last, lastColumn);
            }
            if (first <= last) {
                fillSpan(line + first, last - first + 1, color);
            }
        };
        if (outline == fill) {
            paint(row.outerFirst, row.outerLast, fill);
        } else {
            paint(row.outerFirst, row.innerFirst - 1, outline);
            paint(row.innerFirst, row.innerLast, fill);
            paint(row.innerLast + 1, row.outerLast, outline);
        }
    });
    markDrawn(box);
}

void PictureBox::markDrawn(const QRect& deviceRect) {
    const qreal ratio = imageRatio_;
    QRect logical = deviceRect;
    if (ratio != 1.0) {
        const auto first = [ratio](int pixel) {
            return static_cast<int>(std::floor(pixel / ratio));
        };
        const auto last = [ratio](int pixel) {
            return static_cast<int>(std::ceil((pixel + 1) / ratio)) - 1;
        };
        logical = QRect(QPoint(first(deviceRect.left()), first(deviceRect.top())),
                        QPoint(last(deviceRect.right()), last(deviceRect.bottom())));
    }
    drawn_.mark(logical);
    if (!flushPending_) {
        flushPending_ = true;
        QMetaObject::invokeMethod(this, &PictureBox::flushDrawn, Qt::QueuedConnection);
    }
}

void PictureBox::flushDrawn() {
    flushPending_ = false;
    const QRect area = drawingRect();
    const QRect visible =
        visibleRegion().boundingRect().intersected(area).translated(-area.topLeft());
    update(drawn_.take(visible).translated(area.topLeft()));
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = drawingRect();
    const QRegion& region = event->region();
    if (!area.contains(region.boundingRect())) {
        qDrawWinPanel(&painter, rect(), palette(), true);
    }
    if (!image_.isNull()) {
        ensureImage();
    }
    const qreal ratio = image_.isNull() ? 1.0 : image_.devicePixelRatio();
    for (const QRect& dirty : region) {
        const QRect target = dirty & area;
        if (target.isEmpty()) {
            continue;
        }
        if (image_.isNull()) {
            painter.fillRect(target, QColor::fromRgb(toRgb(backColor_)));
            continue;
        }
        const QRectF source((target.x() - area.x()) * ratio, (target.y() - area.y()) * ratio,
                            target.width() * ratio, target.height() * ratio);
        painter.drawImage(QRectF(target), image_, source);
    }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (clientArea_) {
        clientArea_->setGeometry(drawingRect());
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    press(event);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click is a press like any other.
    press(event);
}

void PictureBox::press(QMouseEvent* event) {
    event->accept();
    const QRect area = drawingRect();
    const QPointF point = event->position() - QPointF(area.topLeft());
    if (!(point.x() >= 0.0 && point.y() >= 0.0 && point.x() < area.width() &&
          point.y() < area.height())) {
        return;
    }
    // Rounding to single precision must not carry a point onto the far edge.
    const auto toUnits = [](double offset, int pixels, double units) {
        const float value = static_cast<float>(offset * units / pixels);
        return std::min(value, std::nextafter(static_cast<float>(units), 0.0f));
    };
    const float x = toUnits(point.x(), area.width(), unitsAcross());
    const float y = toUnits(point.y(), area.height(), unitsDown());

    std::int16_t button = 0;
    switch (event->button()) {
        case Qt::LeftButton:
            button = 1;
            break;
        case Qt::RightButton:
            button = 2;
            break;
        case Qt::MiddleButton:
            button = 4;
            break;
        default:
            break;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const auto shift = static_cast<std::int16_t>((modifiers & Qt::ShiftModifier ? 1 : 0) |
                                                 (modifiers & Qt::ControlModifier ? 2 : 0) |
                                                 (modifiers & Qt::AltModifier ? 4 : 0));
    emit mouseDown(button, shift, x, y);
}
