#pragma once

#include <vector>

// Scanline spans of a filled round dot, in device pixels, for one radius and
// the smallest spacing of the dots' centres.
//
// A pixel belongs to the dot when its centre lies within the radius of the
// dot's centre. That centre lies on a pixel centre (the dot is an odd number
// of pixels across) or on a pixel corner (an even number); the one nearest to
// the circle's real centre, so all dots of one raster have one shape,
// mirror-symmetric in both directions, wherever they land. At small radii a
// filled circle of pixels can come out a filled square (3 × 3 pixels for any
// radius from √2 to 2 about a pixel centre, 5 × 5 from √8 to 3), and one
// nearly as wide as the spacing would meet its neighbour. So the shape is
// the first of these that is round (its top row narrower than its widest)
// and leaves at least one pixel between neighbours (as wide as the spacing
// less one, or narrower):
//
//   1. the full radius about a pixel centre;
//   2. the full radius about a pixel corner;
//   3. a smaller radius, the largest for which either is.
//
// Where none is, as for a radius under a pixel, the dot is its centre pixel.
class DiscRaster {
public:
    // One row of a dot: pixels [first, last] relative to its anchor pixel.
    struct Row {
        int first;
        int last;
    };

    DiscRaster(double radius, int spacing);

    // The pixel that a dot's rows count from, for the device coordinate of
    // its real centre: the pixel whose centre is nearest, or for a dot about
    // a pixel corner the one right of and below the nearest corner.
    // Coordinates beyond a billion pixels come to the pixel at that distance,
    // where no image reaches.
    int anchorPixel(double device) const {
        constexpr double kFarthest = 1e9;
        const double shifted = onCorner_ ? device + 0.5 : device;
        const double near = shifted < -kFarthest  ? -kFarthest
                            : shifted > kFarthest ? kFarthest
                                                  : shifted;
        const auto whole = static_cast<int>(near);
        return whole - (near < whole ? 1 : 0);
    }

    // From the top row, at first(), to the bottom one, at last().
    const std::vector<Row>& rows() const { return rows_; }
    // The offsets from the anchor pixel of the dot's first and last row, which
    // are also those of its leftmost and rightmost column.
    int first() const { return -reach_; }
    int last() const { return onCorner_ ? reach_ - 1 : reach_; }
    // How far the dot reaches from its anchor pixel in any direction.
    int reach() const { return reach_; }
    // Whether the dot's centre lies on a pixel corner, and the radius that
    // shaped it.
    bool onCorner() const { return onCorner_; }
    double radius() const { return radius_; }

private:
    std::vector<Row> rows_;
    int reach_ = 0;
    bool onCorner_ = false;
    double radius_ = 0.0;
};
