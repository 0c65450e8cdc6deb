/*
 * Draws a bordered box and converts between its pixels and its user scale both ways:
 * placeInParent() turns units of the holding box into pixels, and press() turns a press's pixels
 * into units of this box. Nested boxes are Qt children of the holder's client area, which clips
 * them, while container_ points at the holder itself for its scale. Place and size are worked out
 * only when one of their setters runs, so give the holder its size and scale before placing boxes
 * in it.
 */
#include "toolkit/picturebox.h"

#include "toolkit/sunkenborder.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

// container_ stays null under any parent that is not a picture box, and placeInParent() then takes
// units as pixels.
PictureBox::PictureBox(QWidget* parent)
    : QWidget(holderFor(parent)), container_(qobject_cast<PictureBox*>(parent)) {
    // Qt no longer clears the background, so the border and paintDrawingArea() between them must
    // cover every pixel asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

QWidget* PictureBox::clientArea() {
    // Made only for a box that holds others, so that presses on a plain
    // drawing surface reach it directly.
    if (!clientArea_) {
        clientArea_ = new QWidget(this);
        clientArea_->setGeometry(drawingRect());
        // A child made after its parent is already on screen stays hidden until it is shown.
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
    update();
}

void PictureBox::setScaleHeight(double units) {
    scaleHeight_ = units;
    update();
}

double PictureBox::unitsAcross() const {
    // With no positive scale set, one unit is one pixel and follows the box's size.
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

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = drawingRect();
    const QRegion& region = event->region();
    // The border is drawn only when the update reaches outside the drawing area.
    if (!area.contains(region.boundingRect())) {
        paintSunkenBorder(painter, rect(), palette());
    }
    for (const QRect& dirty : region) {
        const QRect target = dirty & area;
        if (!target.isEmpty()) {
            paintDrawingArea(painter, target);
        }
    }
}

void PictureBox::paintDrawingArea(QPainter& painter, const QRect& target) {
    painter.fillRect(target, QColor::fromRgb(toRgb(backColor_)));
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the clipping edge of nested boxes on the inside of the border.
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
    // Accepted even on the border, so the press does not travel on to the parent widget.
    event->accept();
    const QRect area = drawingRect();
    const QPointF point = event->position() - QPointF(area.topLeft());
    // Whatever passes has a width and height above zero, so the divisions below are sound.
    if (!(point.x() >= 0.0 && point.y() >= 0.0 && point.x() < area.width() &&
          point.y() < area.height())) {
        return;
    }
    // Rounding to single precision must not carry a point onto the far edge.
    const auto toUnits = [](double offset, int pixels, double units) {
        // In an area 200 pixels wide with a scale of 1010, a press at offset 100 gives 505.
        const float value = static_cast<float>(offset * units / pixels);
        // The cap is the largest float below the scale, about 1009.99994 for 1010.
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
    // The flags add up: Shift with Alt gives 5.
    const auto shift = static_cast<std::int16_t>((modifiers & Qt::ShiftModifier ? 1 : 0) |
                                                 (modifiers & Qt::ControlModifier ? 2 : 0) |
                                                 (modifiers & Qt::AltModifier ? 4 : 0));
    emit mouseDown(button, shift, x, y);
}
