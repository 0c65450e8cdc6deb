#pragma once

// What the screen shows of a window: its backing store after the last
// repaint. On the platforms the tests run on, that store is an image at the
// screen's device pixels.

#include <QImage>
#include <QPoint>

#include <optional>
#include <string>

class QWidget;

// The backing-store image of the widget's window, at device pixels; null
// where the store is not an image.
const QImage* screenImage(const QWidget& widget);

// The pixel, made opaque, that the screen shows at a logical point of the
// widget; none where the backing store is not an image.
std::optional<QRgb> screenPixel(const QWidget& widget, QPoint point);

// The first device pixel of `area` (in the widget's coordinates) in sight
// where the screen does not show `expected`, an image of that area at the
// screen's device pixels; empty where they all match.
std::string screenMismatchInSight(const QWidget& widget, const QRect& area, const QImage& expected);
