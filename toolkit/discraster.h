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
    // innerLast).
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
        const Shape& shape = shapes_[shapeAt(halfX, halfY)];
        const int x = (halfX - 1) >> 1;
        const int y = (halfY - 1) >> 1;
        return Box{shape.box.left + x, shape.box.top + y, shape.box.right + x,
                   shape.box.bottom + y};
    }

private:
    // A disc's rows and box in pixels relative to its base pixel,
    // ((halfX - 1) >> 1, (halfY - 1) >> 1), for one of the four placements
    // of the centre.
    struct Shape {
        std::vector<Row> rows;
        Box box{0, 0, -1, -1};
    };

    void rasterise(double radius);

    // Bit 0 set when the centre's x lies on a pixel corner, bit 1 likewise
    // for y.
    static int shapeAt(int halfX, int halfY) {
        return ((halfX & 1) == 0 ? 1 : 0) | ((halfY & 1) == 0 ? 2 : 0);
    }

    Shape shapes_[4];
    double radius_ = -1.0;
};

template <typename RowAction>
void DiscRaster::forEachRow(int halfX, int halfY, RowAction&& action) const {
    const int x = (halfX - 1) >> 1;
    const int y = (halfY - 1) >> 1;
    for (const Row& row : shapes_[shapeAt(halfX, halfY)].rows) {
        action(Row{row.y + y, row.outerFirst + x, row.outerLast + x, row.innerFirst + x,
                   row.innerLast + x});
    }
}
