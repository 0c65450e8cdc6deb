#include "toolkit/discraster.h"

#include <cmath>

namespace {

// Largest whole offset u >= 0 with u * u <= limit, or -1 when there is none.
int widestOffset(double limit) {
    if (limit < 0.0) {
        return -1;
    }
    auto u = static_cast<int>(std::floor(std::sqrt(limit)));
    while (u >= 0 && static_cast<double>(u) * u > limit) {
        --u;
    }
    while (static_cast<double>(u + 1) * (u + 1) <= limit) {
        ++u;
    }
    return u;
}

}  // namespace

DiscRaster::DiscRaster(double radius) {
    // Pixel (i, j) from the centre pixel has its centre at offset (i, j)
    // from the disc's centre, which lies on the centre pixel's centre.
    const double limit = radius * radius;
    reach_ = widestOffset(limit);
    for (int dy = -reach_; dy <= reach_; ++dy) {
        const int half = widestOffset(limit - static_cast<double>(dy) * dy);
        rows_.push_back(Row{-half, half});
    }
}
