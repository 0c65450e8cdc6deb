#include "toolkit/picturebox.h"

#include "toolkit/backingimage.h"
#include "toolkit/discpainter.h"
#include "toolkit/helddrawing.h"
#include "toolkit/repaintclock.h"
#include "toolkit/sunkenborder.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <algorithm>
#include <cmath>
#include <utility>

PictureBox::PictureBox(QWidget* parent)
    : QWidget(holderFor(parent)), container_(qobject_cast<PictureBox*>(parent)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

// A holder that is a child of the box goes after this, with the QObject.
PictureBox::~PictureBox() {
    held_ = nullptr;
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
    scaleChanged();
}

void PictureBox::setScaleHeight(double units) {
    scaleHeight_ = units;
    scaleChanged();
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

// Only a new size makes a new image. A new pixel ratio alone, as after a
// move to a screen of another density, keeps the image and its ratio: a
// fresh one would be blank, and everything drawn so far would be lost.
void PictureBox::makeImage() {
    const QSize area = drawingRect().size().expandedTo(QSize(0, 0));
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::lround(area.width() * ratio)),
                       static_cast<int>(std::lround(area.height() * ratio)));
    // The image of the size before is kept, so that a box switched between
    // two sizes reuses its memory instead of faulting in a new image each
    // time; what it holds is wiped below like a new one's.
    if (spare_.size() == pixels && spare_.devicePixelRatio() == ratio) {
        std::swap(image_, spare_);
    } else {
        spare_ = std::move(image_);
        image_ = makeBackingImage(pixels);
        image_.setDevicePixelRatio(ratio);
    }
    imageArea_ = area;
    imagePixels_ = image_.size();
    wipe();
    if (held_) {
        held_->dropHeld();
    }
    scaleChanged();
}

void PictureBox::scaleChanged() {
    // What is held was placed in the scale before.
    if (held_ && imageIsCurrent()) {
        drawHeldIn(image_.rect());
    }
    pixelsPerUnitX_ = image_.width() / unitsAcross();
    pixelsPerUnitY_ = image_.height() / unitsDown();
}

const QImage& PictureBox::image() const {
    if (!image_.isNull()) {
        // Reading makes the wiped rows and the held drawing real, which the
        // image shows anyway.
        auto* self = const_cast<PictureBox*>(this);
        self->makeRowsCurrent(0, imagePixels_.height() - 1);
        if (held_) {
            self->drawHeldIn(image_.rect());
        }
    }
    return image_;
}

// A wipe marks every row; a row is filled when something draws on it or its
// pixels are shown or read, so that a wipe of a large image costs only the
// rows that are needed.
void PictureBox::wipe() {
    rowsToWipe_.assign(static_cast<std::size_t>(imagePixels_.height()), 1);
    unwipedRows_ = imagePixels_.height();
    wipePixel_ = toRgb(backColor_);
}

void PictureBox::makeRowsCurrentOutOfLine(int top, int bottom) {
    const ImagePixels pixels{image_.bits(), image_.bytesPerLine()};
    top = std::max(top, 0);
    bottom = std::min(bottom, imagePixels_.height() - 1);
    for (int y = top; y <= bottom; ++y) {
        std::uint8_t& row = rowsToWipe_[static_cast<std::size_t>(y)];
        if (row != 0) {
            paintRect(pixels, QRect(0, y, imagePixels_.width(), 1), wipePixel_);
            row = 0;
            --unwipedRows_;
        }
    }
}

void PictureBox::cls() {
    ensureImage();
    if (held_) {
        held_->dropHeld();
    }
    wipe();
    unshown_ = image_.rect();
    requestFrame();
}

void PictureBox::circle(double x, double y, double radius, std::uint32_t outlineColor) {
    ensureImage();
    if (held_) {
        // Held shapes that this one covers were drawn before it.
        const double reach = std::abs(radius * pixelsPerUnitX_) + 1.0;
        const double centreX = x * pixelsPerUnitX_;
        const double centreY = y * pixelsPerUnitY_;
        const QRectF around(centreX - reach, centreY - reach, 2 * reach, 2 * reach);
        drawHeldIn(around.toAlignedRect() & image_.rect());
    }
    paintCircle(x, y, radius, fillColor_, outlineColor);
    requestFrame();
}

void PictureBox::drawHeldCircle(double x, double y, double radius, std::uint32_t fill,
                                std::uint32_t outline) {
    paintCircle(heldPixels_, x, y, radius, fill, outline);
}

void PictureBox::paintCircle(double x, double y, double radius, std::uint32_t fill,
                             std::uint32_t outline) {
    // bits() first: a copy of the image handed out before keeps its pixels.
    paintCircle(ImagePixels{image_.bits(), image_.bytesPerLine()}, x, y, radius, fill, outline);
}

void PictureBox::paintCircle(const ImagePixels& pixels, double x, double y, double radius,
                             std::uint32_t fill, std::uint32_t outline) {
    const double pixelRadius = radius * pixelsPerUnitX_;
    if (!disc_ || disc_->radius() != pixelRadius) {
        disc_ = std::make_unique<DiscRaster>(pixelRadius);
    }
    const Disc disc{disc_.get(), DiscRaster::centrePixel(x * pixelsPerUnitX_),
                    DiscRaster::centrePixel(y * pixelsPerUnitY_), toRgb(fill), toRgb(outline)};
    const int reach = disc_->reach();
    const QRect box(QPoint(std::max(disc.x - reach, 0), std::max(disc.y - reach, 0)),
                    QPoint(std::min(disc.x + reach, imagePixels_.width() - 1),
                           std::min(disc.y + reach, imagePixels_.height() - 1)));
    if (reach < 0 || box.isEmpty()) {
        return;
    }
    makeRowsCurrent(box.top(), box.bottom());
    paintDisc(pixels, disc, box);
    unshown_ |= box;
}

// Held shapes lie within a device pixel of their areas, so the areas that
// may hold a shape meeting `pixels` reach a pixel beyond them.
QRectF PictureBox::unitsAround(const QRect& pixels) const {
    return QRectF((pixels.left() - 1) / pixelsPerUnitX_, (pixels.top() - 1) / pixelsPerUnitY_,
                  (pixels.width() + 2) / pixelsPerUnitX_, (pixels.height() + 2) / pixelsPerUnitY_);
}

QRect PictureBox::logicalAround(const QRectF& units) const {
    const QRectF pixels(units.left() * pixelsPerUnitX_ - 1, units.top() * pixelsPerUnitY_ - 1,
                        units.width() * pixelsPerUnitX_ + 2, units.height() * pixelsPerUnitY_ + 2);
    return logicalAround(pixels.toAlignedRect());
}

QRect PictureBox::logicalAround(const QRect& pixels) const {
    const qreal ratio = image_.devicePixelRatio();
    return QRect(QPoint(static_cast<int>(std::floor(pixels.left() / ratio)),
                        static_cast<int>(std::floor(pixels.top() / ratio))),
                 QPoint(static_cast<int>(std::ceil((pixels.right() + 1) / ratio)) - 1,
                        static_cast<int>(std::ceil((pixels.bottom() + 1) / ratio)) - 1));
}

void PictureBox::drawHeldIn(const QRect& pixels) {
    if (!pixels.isEmpty()) {
        // Nothing reads or copies the image while the holder draws.
        heldPixels_ = ImagePixels{image_.bits(), image_.bytesPerLine()};
        held_->drawHeld(*this, unitsAround(pixels));
    }
}

void PictureBox::requestFrameOutOfLine() {
    // Until the next frame begins, or the box shows: a box off screen is
    // painted whole when it shows.
    frameRequested_ = true;
    if (!clock_) {
        RepaintClock* clock = RepaintClock::of(this);
        connect(clock, &RepaintClock::frameBegins, this, &PictureBox::frameBegins);
        clock_ = clock;
    }
    if (!isVisible()) {
        return;
    }
    // Only asks for the frame; what it is to show is handed over as it begins.
    const QRect visible = visibleRegion().boundingRect() & drawingRect();
    if (!visible.isEmpty()) {
        update(QRect(visible.topLeft(), QSize(1, 1)));
    }
}

void PictureBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    frameRequested_ = false;
}

void PictureBox::frameBegins() {
    // Nothing drawn since the frame before; what panning brings into sight
    // is painted, and handed over, as it comes.
    if (!frameRequested_) {
        return;
    }
    frameRequested_ = false;
    const QRect area = drawingRect();
    const QRect visible = (visibleRegion().boundingRect() & area).translated(-area.topLeft());
    if (!imageIsCurrent() || visible.isEmpty()) {
        unshown_ = QRect();
        return;
    }
    QRegion shown;
    if (!unshown_.isEmpty()) {
        shown += logicalAround(unshown_) & visible;
        unshown_ = QRect();
    }
    if (held_) {
        const qreal ratio = image_.devicePixelRatio();
        const QRectF inSight(
            visible.x() * ratio / pixelsPerUnitX_, visible.y() * ratio / pixelsPerUnitY_,
            visible.width() * ratio / pixelsPerUnitX_, visible.height() * ratio / pixelsPerUnitY_);
        held_->forEachHeldArea(
            inSight, [&](const QRectF& units) { shown += logicalAround(units) & visible; });
    }
    if (!shown.isEmpty()) {
        update(shown.translated(area.topLeft()));
    }
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = drawingRect();
    const QRegion& region = event->region();
    if (!area.contains(region.boundingRect())) {
        paintSunkenBorder(painter, rect(), palette());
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
        const QRect pixels = source.toAlignedRect() & image_.rect();
        makeRowsCurrent(pixels.top(), pixels.bottom());
        if (held_) {
            drawHeldIn(pixels);
        }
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
