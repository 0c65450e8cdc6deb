#include "toolkit/discraster.h"

#include <algorithm>
#include <cmath>

namespace {

// Largest doubled offset u of the given parity with u * u <= limit, or -1.
int widestOffset(double limit, int parity) {
    if (limit < 0.0) {
        return -1;
    }
    int u = static_cast<int>(std::floor(std::sqrt(limit)));
    if ((u & 1) != parity) {
        --u;
    }
    while (u >= 0 && static_cast<double>(u) * u > limit) {
        u -= 2;
    }
    return u;
}

}  // namespace

// Pixel i's centre lies at the doubled offset u = 2i + 1 - halfX from the
// disc's centre, and u has the parity of halfX - 1; so i = (u + 1) / 2 +
// ((halfX - 1) >> 1) with the division rounding down, and the offsets kept
// per shape are (u + 1) >> 1.
void DiscRaster::rasterise(double radius) {
    radius_ = radius;
    const double outer = 4.0 * radius * radius;
    const double innerRadius = radius - 1.0;
    const double inner = innerRadius > 0.0 ? 4.0 * innerRadius * innerRadius : -1.0;
    const auto pixel = [](int doubled) { return (doubled + 1) >> 1; };
    for (int index = 0; index < 4; ++index) {
        const int parityX = index & 1;
        const int parityY = (index >> 1) & 1;
        Shape& shape = shapes_[index];
        shape.rows.clear();
        shape.box = Box{0, 0, -1, -1};
        const int reach = widestOffset(outer, parityY);
        int widest = -1;
        for (int v = -reach; v <= reach; v += 2) {
            const int outerHalf = widestOffset(outer - static_cast<double>(v) * v, parityX);
            if (outerHalf < 0) {
                continue;
            }
            const int innerHalf = widestOffset(inner - static_cast<double>(v) * v, parityX);
            // A row without inner pixels gets the empty span just past its
            // right end, so that the whole row counts as outline.
            const bool hasInner = innerHalf >= 0;
            shape.rows.push_back(Row{pixel(v), pixel(-outerHalf), pixel(outerHalf),
                                     pixel(hasInner ? -innerHalf : outerHalf + 2),
                                     pixel(hasInner ? innerHalf : outerHalf)});
            widest = std::max(widest, outerHalf);
        }
        if (!shape.rows.empty()) {
            shape.box =
                Box{pixel(-widest), shape.rows.front().y, pixel(widest), shape.rows.back().y};
        }
    }
}
