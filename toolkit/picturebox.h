#pragma once

#include "toolkit/discpainter.h"
#include "toolkit/discraster.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

class HeldDrawing;

// A drawing surface in the manner of a classic picture box: a sunken
// two-pixel border, a user scale over the drawing area inside it, a
// background and a fill colour, a wipe and a filled circle, and a persistent
// backing image of the whole drawing area from which the widget repaints
// itself, including parts that a clipping parent hides.
//
// Colours are 24-bit values packed as 0x00BBGGRR. Drawing goes into the
// backing image only; the screen shows it at the window's next frame (see
// RepaintClock), everything drawn before that frame began at once.
//
// The box's owner may keep drawing back from the image until the box needs
// its pixels (see HeldDrawing); the image read through image(), and the
// screen, are always what drawing it at once would have made.
//
// A picture box placed inside another is positioned and sized in the
// parent's scale and clipped to the parent's drawing area.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBorderWidth = 2;

    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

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

    // Drawing kept back by `held`, which must outlive the box or be taken
    // back with nullptr; a holder that is the box's child may leave it to
    // the box. One holder at a time.
    void holdDrawing(HeldDrawing* held) { held_ = held; }
    HeldDrawing* heldDrawing() const { return held_; }
    // For the holder, as it hands its drawing over: a circle with its own
    // fill, drawn into the image at once.
    void drawHeldCircle(double x, double y, double radius, std::uint32_t fill,
                        std::uint32_t outline);
    // For the holder, before it holds a shape: the image is made for the
    // box's size, as drawing would make it, and the next frame is to ask
    // the holder what to show. Called for every shape, so the common case
    // is inline.
    void aboutToHold() {
        ensureImage();
        requestFrame();
    }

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
    bool imageIsCurrent() const {
        return width() - 2 * kBorderWidth == imageArea_.width() &&
               height() - 2 * kBorderWidth == imageArea_.height() && !imagePixels_.isEmpty();
    }
    void ensureImage() {
        if (!imageIsCurrent()) {
            makeImage();
        }
    }
    void makeImage();
    void wipe();
    void makeRowsCurrent(int top, int bottom) {
        if (unwipedRows_ != 0) {
            makeRowsCurrentOutOfLine(top, bottom);
        }
    }
    void makeRowsCurrentOutOfLine(int top, int bottom);
    void scaleChanged();
    void paintCircle(double x, double y, double radius, std::uint32_t fill, std::uint32_t outline);
    void paintCircle(const ImagePixels& pixels, double x, double y, double radius,
                     std::uint32_t fill, std::uint32_t outline);
    QRectF unitsAround(const QRect& pixels) const;
    // The logical pixels that show any device pixel of `pixels`, or of the
    // area in units and a device pixel around it.
    QRect logicalAround(const QRect& pixels) const;
    QRect logicalAround(const QRectF& units) const;
    void drawHeldIn(const QRect& pixels);
    void requestFrame() {
        if (!frameRequested_) {
            requestFrameOutOfLine();
        }
    }
    void requestFrameOutOfLine();
    void frameBegins();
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
    QImage image_;
    QImage spare_;       // the image of the size before
    QSize imageArea_;    // the drawing area image_ was made for, in logical pixels
    QSize imagePixels_;  // image_'s size, kept for every shape; empty for no image
    // Rows of image_ that a wipe left to be filled, with wipePixel_.
    std::vector<std::uint8_t> rowsToWipe_;
    int unwipedRows_ = 0;
    QRgb wipePixel_ = 0;
    double pixelsPerUnitX_ = 0.0;  // in the user scale
    double pixelsPerUnitY_ = 0.0;
    // The shape of the last circle drawn, and its radius in device pixels.
    std::unique_ptr<DiscRaster> disc_;

    HeldDrawing* held_ = nullptr;
    ImagePixels heldPixels_;  // while the holder draws
    // Pixels drawn into the image since the last frame began, bounded.
    QRect unshown_;
    bool frameRequested_ = false;
    QPointer<QObject> clock_;
};
