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

    void setRadius(double radius);
    double radius() const { return radius_; }

    // Rows of the disc centred at (halfX / 2, halfY / 2) device pixels, with
    // absolute pixel coordinates.
    template <typename RowAction>
    void forEachRow(int halfX, int halfY, RowAction&& action) const;

private:
    // Shape index: bit 0 set when the centre's x lies on a pixel corner,
    // bit 1 likewise for y. Rows hold doubled offsets from the centre.
    std::vector<Row> shapes_[4];
    double radius_ = -1.0;
};

template <typename RowAction>
void DiscRaster::forEachRow(int halfX, int halfY, RowAction&& action) const {
    // u = 2i + 1 - halfX is the doubled distance of pixel i's centre from the
    // disc centre; it has the parity of halfX - 1, so (u + halfX - 1) / 2 is exact.
    const int shape = ((halfX & 1) == 0 ? 1 : 0) | ((halfY & 1) == 0 ? 2 : 0);
    for (const Row& row : shapes_[shape]) {
        action(Row{(row.y + halfY - 1) / 2, (row.outerFirst + halfX - 1) / 2,
                   (row.outerLast + halfX - 1) / 2, (row.innerFirst + halfX - 1) / 2,
                   (row.innerLast + halfX - 1) / 2});
    }
}
