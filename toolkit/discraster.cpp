#include "toolkit/discraster.h"

#include <algorithm>
#include <cmath>

namespace {

// Largest whole n >= 0 with (n + shift)^2 <= limit, or -1 when there is none.
int widestOffset(double limit, double shift) {
    if (!(limit >= 0.0)) {
        return -1;
    }
    auto n = static_cast<int>(std::floor(std::sqrt(limit) - shift));
    n = std::max(n, -1);
    while (n >= 0 && (n + shift) * (n + shift) > limit) {
        --n;
    }
    while ((n + 1 + shift) * (n + 1 + shift) <= limit) {
        ++n;
    }
    return n;
}

struct Shape {
    std::vector<DiscRaster::Row> rows;
    int reach = 0;
};

// The pixels whose centres lie within sqrt(limit) of a pixel centre, or of a
// pixel corner: pixel (i, j) from the anchor has its centre at offset (i, j)
// from the dot's centre, or at (i + 1/2, j + 1/2).
Shape shapeFor(double limit, bool onCorner) {
    Shape shape;
    const double shift = onCorner ? 0.5 : 0.0;
    // The farthest row about a corner holds a pixel only where the pixel half
    // a pixel beside the middle lies within the radius.
    const int widest = widestOffset(onCorner ? limit - 0.25 : limit, shift);
    if (widest < 0) {
        return shape;
    }
    // About a corner, pixels -n - 1 and n lie n + 1/2 from it; about a
    // centre, pixels -n and n lie n from it.
    shape.reach = onCorner ? widest + 1 : widest;
    for (int i = -shape.reach; i <= widest; ++i) {
        const double dy = i + shift;
        const int half = widestOffset(limit - dy * dy, shift);
        shape.rows.push_back(onCorner ? DiscRaster::Row{-half - 1, half}
                                      : DiscRaster::Row{-half, half});
    }
    return shape;
}

// Round: its top row narrower than its widest, so its corners are cut. With
// a gap: no wider than the spacing less one pixel.
bool roundWithGap(const Shape& shape, int spacing) {
    if (shape.rows.empty()) {
        return false;
    }
    const auto width = [](const DiscRaster::Row& row) { return row.last - row.first + 1; };
    const int widest = width(shape.rows[shape.rows.size() / 2]);
    return width(shape.rows.front()) < widest && widest + 1 <= spacing;
}

}  // namespace

DiscRaster::DiscRaster(double radius, int spacing) {
    const double full = radius > 0.0 ? radius * radius : 0.0;
    const auto take = [&](Shape shape, bool onCorner, double limit) {
        rows_ = std::move(shape.rows);
        reach_ = shape.reach;
        onCorner_ = onCorner;
        radius_ = std::sqrt(limit);
    };
    const auto tryShape = [&](double limit, bool onCorner) {
        Shape shape = shapeFor(limit, onCorner);
        if (!roundWithGap(shape, spacing)) {
            return false;
        }
        take(std::move(shape), onCorner, limit);
        return true;
    };
    if (tryShape(full, false) || tryShape(full, true)) {
        return;
    }
    // A smaller radius changes the shape only where its square reaches a
    // whole number, about a centre, or an even number and a half, about a
    // corner. Squared radii of n + 1 about a corner and n + 1/2 about a
    // centre, n going down, meet every such shape, with no pixel centre
    // within half a squared unit of their circles. A shape narrow enough to
    // leave a gap has a squared radius under a quarter of the spacing's.
    const double widestGapped = static_cast<double>(spacing) * spacing / 4.0;
    for (auto n = static_cast<long long>(std::floor(std::min(full, widestGapped))); n >= 0; --n) {
        const auto whole = static_cast<double>(n);
        // About a corner, the pixels within a squared n + 1 are those within
        // n + 1/2, which must lie within the full radius.
        if ((whole + 0.5 <= full && tryShape(whole + 1.0, true)) || tryShape(whole + 0.5, false)) {
            return;
        }
    }
    take(shapeFor(0.0, false), false, 0.0);
}
