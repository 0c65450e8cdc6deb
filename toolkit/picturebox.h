#pragma once

#include <QRect>
#include <QRgb>
#include <QWidget>
#include <cstdint>

// A container and drawing surface in the manner of a classic picture box: a
// sunken two-pixel border, a user scale over the drawing area inside it, a
// background colour, presses reported in the user scale, and other picture
// boxes placed inside it, positioned and sized in its scale and clipped to
// its drawing area.
//
// Colours are 24-bit values packed as 0x00BBGGRR. A plain box shows its
// background; a surface that shows more paints its drawing area itself
// (paintDrawingArea()).
class PictureBox : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBorderWidth = 2;

    explicit PictureBox(QWidget* parent = nullptr);

    void setBackColor(std::uint32_t color);
    std::uint32_t backColor() const { return backColor_; }

    // Units across and down the drawing area; the scale stays in units when
    // the box is resized.
    void setScaleWidth(double units);
    void setScaleHeight(double units);
    double unitsAcross() const;
    double unitsDown() const;

    // Place and outer size (border included) in the parent's scale.
    void setLeft(double units);
    void setTop(double units);
    void setOuterWidth(double units);
    void setOuterHeight(double units);
    double left() const { return left_; }
    double top() const { return top_; }
    double outerWidth() const { return outerWidth_; }
    double outerHeight() const { return outerHeight_; }

    // The drawing area inside the border, in widget coordinates.
    QRect drawingRect() const {
        return rect().adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth);
    }

    static constexpr QRgb toRgb(std::uint32_t color) {
        return qRgb(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                    static_cast<int>((color >> 16) & 0xFFu));
    }

    // The widget that holds and clips picture boxes placed inside this one.
    QWidget* clientArea();

signals:
    // A press inside the drawing area: button 1 left, 2 right, 4 middle (0
    // for any other); shift 1 Shift, 2 Ctrl, 4 Alt; the point in the user scale.
    void mouseDown(std::int16_t button, std::int16_t shift, float x, float y);

protected:
    // Paints `target`, a part of the drawing area in widget coordinates.
    virtual void paintDrawingArea(QPainter& painter, const QRect& target);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    static QWidget* holderFor(QWidget* parent);
    void placeInParent();
    void press(QMouseEvent* event);

    std::uint32_t backColor_ = 0x00C0C0C0;
    double scaleWidth_ = 0.0;  // 0: logical pixels
    double scaleHeight_ = 0.0;
    double left_ = 0.0;
    double top_ = 0.0;
    double outerWidth_ = 0.0;
    double outerHeight_ = 0.0;

    PictureBox* container_ = nullptr;
    QWidget* clientArea_ = nullptr;
};
