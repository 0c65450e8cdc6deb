#pragma once

#include <vector>

// Scanline spans of a filled circle with a one-pixel outline, in device pixels.
//
// The centre is snapped to the half-pixel grid before rasterising, so a disc
// is mirror-symmetric and there are only four shapes per radius (centre on a
// pixel centre or on a pixel corner, in each direction). A pixel belongs to
// the disc when its centre lies within the radius; it belongs to the outline
// when it does not also lie within the radius less one pixel. Snapping also
// keeps circles whose edges are less than a pixel apart from sharing a pixel
// edge, which unsnapped centres do at some positions.
class DiscRaster {
public:
    // One row of a disc: outer pixels [outerFirst, outerLast], of which
    // [innerFirst, innerLast] are inside the outline (empty when innerFirst >
    // innerLast). Columns are relative to the disc's left-most possible pixel.
    struct Row {
        int y;
        int outerFirst;
        int outerLast;
        int innerFirst;
        int innerLast;
    };

    void setRadius(double radius) {
        if (radius != radius_) {
            rasterise(radius);
        }
    }
    double radius() const { return radius_; }

    // Rows of the disc centred at (halfX / 2, halfY / 2) device pixels, with
    // absolute pixel coordinates.
    template <typename RowAction>
    void forEachRow(int halfX, int halfY, RowAction&& action) const;

    // The smallest box of pixels, edges included, that holds the disc
    // centred at (halfX / 2, halfY / 2); right < left for a disc without
    // pixels.
    struct Box {
        int left;
        int top;
        int right;
        int bottom;
    };
    Box bounds(int halfX, int halfY) const {
        const int shape = shapeAt(halfX, halfY);
        const int x = reachX_[shape];
        const int y = reachY_[shape];
        if (x < 0) {
            return Box{0, 0, -1, -1};
        }
        return Box{(halfX - 1 - x) / 2, (halfY - 1 - y) / 2, (halfX - 1 + x) / 2,
                   (halfY - 1 + y) / 2};
    }

private:
    // Shape index: bit 0 set when the centre's x lies on a pixel corner,
    // bit 1 likewise for y.
    void rasterise(double radius);

    static int shapeAt(int halfX, int halfY) {
        return ((halfX & 1) == 0 ? 1 : 0) | ((halfY & 1) == 0 ? 2 : 0);
    }

    // Rows hold doubled offsets from the centre; the reaches are the largest
    // doubled offsets across and down, or -1 for a shape without rows.
    std::vector<Row> shapes_[4];
    int reachX_[4] = {-1, -1, -1, -1};
    int reachY_[4] = {-1, -1, -1, -1};
    double radius_ = -1.0;
};

template <typename RowAction>
void DiscRaster::forEachRow(int halfX, int halfY, RowAction&& action) const {
    // u = 2i + 1 - halfX is the doubled distance of pixel i's centre from the
    // disc centre; it has the parity of halfX - 1, so (u + halfX - 1) / 2 is exact.
    for (const Row& row : shapes_[shapeAt(halfX, halfY)]) {
        action(Row{(row.y + halfY - 1) / 2, (row.outerFirst + halfX - 1) / 2,
                   (row.outerLast + halfX - 1) / 2, (row.innerFirst + halfX - 1) / 2,
                   (row.innerLast + halfX - 1) / 2});
    }
}
