#include "toolkit/picturebox.h"

#include "toolkit/backingimage.h"
#include "toolkit/sunkenborder.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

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

// Only a new size makes a new image. A new pixel ratio alone, as after a
// move to a screen of another density, keeps the image and its ratio: a
// fresh one would be blank, and everything drawn so far would be lost.
void PictureBox::makeImage() {
    const QSize area = drawingRect().size().expandedTo(QSize(0, 0));
    if (area == imageArea_ && !imagePixels_.isEmpty()) {
        return;
    }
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
    imagePixels_ = image_.rect();
    recorder_.reset(&image_);
    recorder_.wipe(backColor_);
    drawn_.resize(area, ratio);
    updatePixelsPerUnit();
}

void PictureBox::updatePixelsPerUnit() {
    pixelsPerUnitX_ = image_.width() / unitsAcross();
    pixelsPerUnitY_ = image_.height() / unitsDown();
    discRadius_ = -1.0;
}

const QImage& PictureBox::image() const {
    if (!image_.isNull()) {
        recorder_.settle();
        recorder_.rasteriseAll();
    }
    return image_;
}

void PictureBox::cls() {
    ensureImage();
    recorder_.wipe(backColor_);
    drawn_.mark(imagePixels_);
    requestRepaint(imagePixels_);
}

void PictureBox::circle(double x, double y, double radius, std::uint32_t outlineColor) {
    ensureImage();
    if (radius != discRadius_) {
        discRadius_ = radius;
        discShape_ = recorder_.shapeFor(radius * pixelsPerUnitX_);
        discReach_ = recorder_.shape(discShape_).reach();
    }
    const int centreX = DiscRaster::centrePixel(x * pixelsPerUnitX_);
    const int centreY = DiscRaster::centrePixel(y * pixelsPerUnitY_);
    const int reach = discReach_;
    if (centreX + reach < 0 || centreY + reach < 0 || centreX - reach > imagePixels_.right() ||
        centreY - reach > imagePixels_.bottom() || reach < 0) {
        return;
    }
    recorder_.disc(discShape_, centreX, centreY, fillColor_, outlineColor);
    if (!repaintRequested_) {
        requestRepaint(QRect(QPoint(centreX - reach, centreY - reach),
                             QPoint(centreX + reach, centreY + reach)) &
                       imagePixels_);
    }
}

void PictureBox::requestRepaint(const QRect& deviceRect) {
    if (!repaintRequested_) {
        // An update for the first shape only asks for the repaint; what is
        // drawn is handed over when it begins.
        repaintRequested_ = true;
        watchRepaints();
        update(drawn_.toLogical(deviceRect).translated(drawingRect().topLeft()));
    }
}

void PictureBox::watchRepaints() {
    QWidget* const window = this->window();
    QWindow* const handle = window->windowHandle();
    if (window == watchedWindow_ && handle == watchedHandle_) {
        return;
    }
    if (watchedWindow_) {
        watchedWindow_->removeEventFilter(this);
    }
    if (watchedHandle_) {
        watchedHandle_->removeEventFilter(this);
    }
    watchedWindow_ = window;
    watchedHandle_ = handle;
    window->installEventFilter(this);
    if (handle) {
        handle->installEventFilter(this);
    }
}

bool PictureBox::eventFilter(QObject* watched, QEvent* event) {
    // A window repaints on an update request to its widget, and on an expose
    // of its platform window, which paints the exposed part at once.
    const bool repaint = (watched == watchedWindow_ && event->type() == QEvent::UpdateRequest) ||
                         (watched == watchedHandle_ && event->type() == QEvent::Expose);
    if (repaint) {
        showDrawn();
    }
    return QWidget::eventFilter(watched, event);
}

void PictureBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window has its platform window once it is shown.
    watchRepaints();
}

void PictureBox::showDrawn() {
    repaintRequested_ = false;
    recorder_.settle();
    if (drawn_.isEmpty()) {
        return;
    }
    const QRect area = drawingRect();
    const QRect visible =
        visibleRegion().boundingRect().intersected(area).translated(-area.topLeft());
    const QRegion shown = drawn_.take(visible);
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
        recorder_.settle();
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
        recorder_.rasterise(source.toAlignedRect());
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
