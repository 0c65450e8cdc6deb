#pragma once

#include "toolkit/dirtytiles.h"
#include "toolkit/tilerecorder.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>

class QWindow;

// A drawing surface in the manner of a classic picture box: a sunken
// two-pixel border, a user scale over the drawing area inside it, a
// background and a fill colour, a wipe and a filled circle, and a persistent
// backing image of the whole drawing area from which the widget repaints
// itself, including parts that a clipping parent hides.
//
// Colours are 24-bit values packed as 0x00BBGGRR. Drawing goes into the
// backing image only; the screen follows once the current event handler has
// returned, for everything drawn in it at once: the box hands what it drew
// to the window's next repaint as that repaint begins, so a repaint never
// shows part of what one handler drew.
//
// Behind that, drawing is recorded per tile of the image and rasterised when
// the tile is painted on screen or the image is read (see TileRecorder), so
// drawing that is out of sight, or drawn over again before it is shown,
// costs little.
//
// A picture box placed inside another is positioned and sized in the
// parent's scale and clipped to the parent's drawing area.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBorderWidth = 2;

    explicit PictureBox(QWidget* parent = nullptr);

    void setBackColor(std::uint32_t color);
    std::uint32_t backColor() const { return backColor_; }
    void setFillColor(std::uint32_t color) { fillColor_ = color; }
    std::uint32_t fillColor() const { return fillColor_; }

    // Units across and down the drawing area; the scale stays in units when
    // the box is resized.
    void setScaleWidth(double units);
    void setScaleHeight(double units);
    double scaleWidth() const { return scaleWidth_; }
    double scaleHeight() const { return scaleHeight_; }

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

    // Wipes the drawing area to the background colour.
    void cls();

    // Filled circle: centre and radius in the user scale (the radius in
    // horizontal units), outline one pixel wide, filled with the fill colour.
    void circle(double x, double y, double radius, std::uint32_t outlineColor);

    // The backing image at device pixels, at the pixel ratio of the screen
    // the box had when the image was last made for a new size, holding
    // everything drawn so far. Before anything has been drawn it is null and
    // the drawing area shows the background colour.
    const QImage& image() const;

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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    static QWidget* holderFor(QWidget* parent);
    double unitsAcross() const;
    double unitsDown() const;
    void placeInParent();
    // Every shape asks for the image, so the check that it is current is
    // kept inline and cheap.
    void ensureImage() {
        if (width() - 2 * kBorderWidth != imageArea_.width() ||
            height() - 2 * kBorderWidth != imageArea_.height() || imagePixels_.isEmpty()) {
            makeImage();
        }
    }
    void makeImage();
    void updatePixelsPerUnit();
    void requestRepaint(const QRect& deviceRect);
    void watchRepaints();
    void showDrawn();
    void press(QMouseEvent* event);

    std::uint32_t backColor_ = 0x00C0C0C0;
    std::uint32_t fillColor_ = 0x00000000;
    double scaleWidth_ = 0.0;  // 0: logical pixels
    double scaleHeight_ = 0.0;
    double left_ = 0.0;
    double top_ = 0.0;
    double outerWidth_ = 0.0;
    double outerHeight_ = 0.0;

    PictureBox* container_ = nullptr;
    QWidget* clientArea_ = nullptr;
    // Reading the image rasterises what has been recorded, so both change
    // under the const image().
    mutable QImage image_;
    QImage spare_;  // the image of the size before
    mutable TileRecorder recorder_{[this](const QRect& pixels) { drawn_.mark(pixels); }, toRgb};
    // What image_ was made for and what it is, kept for the drawing, which
    // would otherwise ask the image for each on every shape.
    QSize imageArea_;  // the drawing area, in logical pixels
    QRect imagePixels_;
    double pixelsPerUnitX_ = 0.0;  // in the user scale
    double pixelsPerUnitY_ = 0.0;
    // The shape for the radius, in the user scale, of the last circle.
    double discRadius_ = -1.0;
    int discShape_ = 0;
    int discReach_ = -1;
    // Drawing that reached the tiles and is still to be handed to the screen.
    mutable DirtyTiles drawn_;
    bool repaintRequested_ = false;
    // The window whose repaints show what the box drew, and its platform
    // window, whose expose events repaint it too.
    QPointer<QWidget> watchedWindow_;
    QPointer<QWindow> watchedHandle_;
};
