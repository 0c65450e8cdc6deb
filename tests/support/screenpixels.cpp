#include "tests/support/screenpixels.h"

#include <QBackingStore>
#include <QWidget>

const QImage* ScreenImage(const QWidget& widget) {
    QBackingStore* const store = widget.window()->backingStore();
    return store != nullptr ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
}

std::optional<QRgb> ScreenPixel(const QWidget& widget, QPoint point) {
    const QImage* const screen = ScreenImage(widget);
    if (screen == nullptr) {
        return std::nullopt;
    }
    const QPoint inWindow = widget.mapTo(widget.window(), point);
    return screen->pixel((QPointF(inWindow) * screen->devicePixelRatio()).toPoint()) | 0xFF000000u;
}
