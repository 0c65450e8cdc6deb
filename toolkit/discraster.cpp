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

void DiscRaster::rasterise(double radius) {
    radius_ = radius;
    const double outer = 4.0 * radius * radius;
    const double innerRadius = radius - 1.0;
    const double inner = innerRadius > 0.0 ? 4.0 * innerRadius * innerRadius : -1.0;
    for (int shape = 0; shape < 4; ++shape) {
        const int parityX = shape & 1;
        const int parityY = (shape >> 1) & 1;
        std::vector<Row>& rows = shapes_[shape];
        rows.clear();
        reachX_[shape] = -1;
        reachY_[shape] = -1;
        const int reach = widestOffset(outer, parityY);
        for (int v = -reach; v <= reach; v += 2) {
            const int outerHalf = widestOffset(outer - static_cast<double>(v) * v, parityX);
            if (outerHalf < 0) {
                continue;
            }
            const int innerHalf = widestOffset(inner - static_cast<double>(v) * v, parityX);
            // A row without inner pixels gets the empty span just past its
            // right end, so that the whole row counts as outline.
            const bool hasInner = innerHalf >= 0;
            rows.push_back(Row{v, -outerHalf, outerHalf, hasInner ? -innerHalf : outerHalf + 2,
                               hasInner ? innerHalf : outerHalf});
            reachX_[shape] = std::max(reachX_[shape], outerHalf);
            reachY_[shape] = std::max(reachY_[shape], v < 0 ? -v : v);
        }
    }
}
