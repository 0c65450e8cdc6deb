#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <ostream>
#include <set>
#include <string_view>

// Where the window's parts lie on the screen at 96 dpi, worked out from its
// layout in twips (15 to a pixel) and from the scales of the frame and the
// board. Everything is in client-area pixels unless it says otherwise.
namespace screen {

// 1560 and 510 twips from the screen's corner; 9210 x 7710 twips.
inline constexpr QPoint kClientOrigin{104, 34};
inline constexpr QSize kClientSize{614, 514};

inline constexpr QRect kComStart{544, 16, 57, 25};
inline constexpr QRect kCmdKakudai{544, 56, 57, 25};
inline constexpr QRect kCmdCls{544, 88, 57, 25};
inline constexpr QRect kText1{528, 128, 81, 18};
inline constexpr QRect kHsbVivarium{8, 496, 497, 17};
inline constexpr QRect kVScroll1{504, 0, 17, 497};

// The frame picCago at (8, 0), 500 x 500 with a 2-pixel border; its inner
// area (10, 2) to (505, 497) spans 1010 frame units each way.
inline constexpr QRect kPicCago{8, 0, 500, 500};
inline constexpr QRect kFrameInner{10, 2, 496, 496};
// The inner area less the strips that the scroll bars overlap (which of
// the two lies on top is the toolkit's affair).
inline constexpr QRect kFrameInnerClear{10, 2, 494, 494};
inline constexpr double kFrameUnits = 1010.0;

// A patch of plain window background beside the buttons.
inline constexpr QRect kWindowBackground{530, 160, 70, 300};

// Colours as the screen holds them (0xRRGGBB).
inline constexpr unsigned kBlack = 0x000000;
inline constexpr unsigned kDiscBlue = 0x000080;
inline constexpr unsigned kFrameGrey = 0xC0C0C0;

enum class View { Magnified, Whole };

// The values of hsbVivarium and VScroll1, in frame units.
struct Pan {
    int h = 1515;
    int v = 1515;
};

struct Cell {
    int column = 0;
    int row = 0;
    auto operator<=>(const Cell&) const = default;
};
using Cells = std::set<Cell>;

// Live cells of a small picture ('O' live, '.' dead) whose top-left corner
// is cell (column, row); rows are separated by '\n'.
Cells cellsFromPicture(int column, int row, std::string_view picture);

// The board as the frame shows it. Its drawing area, inside a 2-pixel
// border, spans 1010 x 1010 board units; cell (c, r) owns units 10c to
// 10c + 10 across and 10r to 10r + 10 down, its disc centred in them with a
// radius of 4 units.
struct Board {
    QRect outer;
    QRect drawing;

    double pixelsPerUnit() const { return drawing.width() / 1010.0; }
    double discRadius() const { return 4.0 * pixelsPerUnit(); }
    // The disc's centre, exact, and the pixel that holds it.
    QPointF discCentre(Cell cell) const;
    QPoint centrePixel(Cell cell) const;
    bool showsCentre(Cell cell) const { return kFrameInnerClear.contains(centrePixel(cell)); }
};

// Magnified: 4040 frame units (1984 px) a side at minus the bars' values,
// so 1515 puts it at (-744, -744) from the frame's inner corner. Whole:
// exactly the frame's inner area.
Board boardFor(View view, Pan pan = {});

// Where to press on the scroll bars: the arrows at each end, and the trough
// just beside each arrow, which lies clear of the thumb unless the bar is at
// that end already.
namespace bars {
inline constexpr QPoint kLeftArrow{14, 506};
inline constexpr QPoint kRightArrow{498, 506};
inline constexpr QPoint kLeftTrough{34, 506};
inline constexpr QPoint kRightTrough{478, 506};
inline constexpr QPoint kUpArrow{514, 6};
inline constexpr QPoint kDownArrow{514, 490};
inline constexpr QPoint kUpperTrough{514, 30};
inline constexpr QPoint kLowerTrough{514, 466};
}  // namespace bars

}  // namespace screen

// How a failed check shows a place or a size.
inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << "(" << point.x() << ", " << point.y() << ")";
}
inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " x " << size.height();
}
