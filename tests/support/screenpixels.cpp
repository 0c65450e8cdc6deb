/*
 * Reads back what a window has painted, from the image behind its backing store. Both pixel
 * functions get that image first, then map widget coordinates to the window and scale them by the
 * image's pixel ratio. Alpha is forced to opaque before colours are compared or returned, so only
 * red, green and blue count.
 */
#include "tests/support/screenpixels.h"

#include <QBackingStore>
#include <QWidget>

#include <cmath>

const QImage* screenImage(const QWidget& widget) {
    QBackingStore* const store = widget.window()->backingStore();
    return store != nullptr ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
}

std::optional<QRgb> screenPixel(const QWidget& widget, QPoint point) {
    const QImage* const screen = screenImage(widget);
    if (screen == nullptr) {
        return std::nullopt;
    }
    const QPoint inWindow = widget.mapTo(widget.window(), point);
    return screen->pixel((QPointF(inWindow) * screen->devicePixelRatio()).toPoint()) | 0xFF000000u;
}

std::string screenMismatchInSight(const QWidget& widget, const QRect& area,
                                  const QImage& expected) {
    const QImage* const screen = screenImage(widget);
    if (screen == nullptr) {
        return "the window's backing store is not an image";
    }
    // Moved to the area's own origin, because expected has its first pixel at the area's top-left
    // corner.
    const QRect inSight =
        (widget.visibleRegion().boundingRect() & area).translated(-area.topLeft());
    const QPoint origin = widget.mapTo(widget.window(), area.topLeft());
    const qreal ratio = screen->devicePixelRatio();
    const auto device = [ratio](int logical) {
        return static_cast<int>(std::lround(logical * ratio));
    };
    // QRect's bottom and right are the last pixels inside, hence the + 1: rows 0 to 9 at ratio 2
    // give device rows 0 to 19. With nothing in sight the loops do not run and the result is
    // empty.
    for (int y = device(inSight.top()); y < device(inSight.bottom() + 1); ++y) {
        for (int x = device(inSight.left()); x < device(inSight.right() + 1); ++x) {
            const QPoint onScreen(device(origin.x()) + x, device(origin.y()) + y);
            if ((screen->pixel(onScreen) | 0xFF000000u) != (expected.pixel(x, y) | 0xFF000000u)) {
                return "screen pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                       ") of the image differs";
            }
        }
    }
    return {};
}
