#include "toolkit/discpainter.h"

#include <algorithm>
#include <cstring>

namespace {

// Fills count pixels from line, four to a store; a disc's rows are a few to a
// few dozen pixels long, where a general fill spends more on its set-up than
// on the stores. GCC and Clang map the vector type onto a SIMD register where
// the target has one.
inline void fillSpan(QRgb* line, int count, QRgb color) {
    using FourPixels = QRgb __attribute__((vector_size(16)));
    if (count >= 4) {
        const FourPixels pixels{color, color, color, color};
        QRgb* const end = line + count;
        for (; line + 4 <= end; line += 4) {
            std::memcpy(line, &pixels, sizeof pixels);
        }
        if (line != end) {
            std::memcpy(end - 4, &pixels, sizeof pixels);
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        line[i] = color;
    }
}

QRgb* lineAt(const ImagePixels& image, int y) {
    return reinterpret_cast<QRgb*>(image.bits + y * image.stride);
}

}  // namespace

void paintDisc(const ImagePixels& image, const Disc& disc, const QRect& clip) {
    // Offsets from the centre pixel that lie inside clip; the rows are the
    // disc's from its top, one for each offset from -reach to reach.
    const int reach = disc.raster->reach();
    const int left = std::max(-reach, clip.left() - disc.x);
    const int right = std::min(reach, clip.right() - disc.x);
    const int top = std::max(-reach, clip.top() - disc.y);
    const int bottom = std::min(reach, clip.bottom() - disc.y);
    if (left > right || top > bottom) {
        return;
    }
    const DiscRaster::Row* const rows = disc.raster->rows().data() + reach;
    for (int dy = top; dy <= bottom; ++dy) {
        const DiscRaster::Row& row = rows[dy];
        QRgb* const line = lineAt(image, disc.y + dy);
        const int first = std::max(row.first, left);
        const int last = std::min(row.last, right);
        if (first <= last) {
            fillSpan(line + (disc.x + first), last - first + 1, disc.color);
        }
    }
}

void paintRect(const ImagePixels& image, const QRect& rect, QRgb color) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        fillSpan(lineAt(image, y) + rect.left(), rect.width(), color);
    }
}
