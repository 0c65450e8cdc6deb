#pragma once

#include <vector>

// Scanline spans of a filled circle, in device pixels, for one radius.
//
// Every disc is centred on a pixel centre: the one nearest to the circle's
// real centre. So all discs of one radius have one shape, mirror-symmetric in
// both directions, wherever they land; discs whose circles lie less than a
// pixel apart never share a pixel edge. A pixel belongs to the disc when its
// centre lies within the radius of the disc's centre.
class DiscRaster {
public:
    // One row of a disc: pixels [first, last] relative to its centre pixel.
    struct Row {
        int first;
        int last;
    };

    // The pixel whose centre is nearest to a device coordinate. Coordinates
    // beyond a billion pixels come to the pixel at that distance, where no
    // image reaches.
    static int centrePixel(double device) {
        constexpr double kFarthest = 1e9;
        const double near = device < -kFarthest  ? -kFarthest
                            : device > kFarthest ? kFarthest
                                                 : device;
        const auto whole = static_cast<int>(near);
        return whole - (near < whole ? 1 : 0);
    }

    explicit DiscRaster(double radius);

    // From the top row, at -reach(), to the bottom one, at reach().
    const std::vector<Row>& rows() const { return rows_; }
    // How far the disc reaches from its centre pixel in each direction;
    // -1 for a disc without pixels.
    int reach() const { return reach_; }

private:
    std::vector<Row> rows_;
    int reach_ = -1;
};
