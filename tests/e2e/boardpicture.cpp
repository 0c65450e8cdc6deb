/*
 * Judges a screenshot of the client area pixel by pixel. boardMismatch goes over the area's pixels
 * for colours that don't belong, with withinLiveDisc deciding where blue is allowed, and then over
 * the live cells for missing discs. Both passes feed one capped report, which stays empty on a
 * match. The other helpers each answer one question about a region, and looksPainted combines
 * them.
 */
#include "boardpicture.h"

#include <QColor>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace screen {
namespace {

constexpr int kMaxReported = 6;

// Places are 10 units wide, so a pixel centre 347 units in falls in column 34. Columns 33 to 35
// are tried, and the rows likewise, since the extra pixel of reach may carry a disc over the edge
// of its place.
bool withinLiveDisc(const Board& board, const Cells& live, QPoint pixel) {
    const double perUnit = board.pixelsPerUnit();
    const double unitsX = (pixel.x() + 0.5 - board.drawing.left()) / perUnit;
    const double unitsY = (pixel.y() + 0.5 - board.drawing.top()) / perUnit;
    const int column = static_cast<int>(std::floor(unitsX / 10.0));
    const int row = static_cast<int>(std::floor(unitsY / 10.0));
    const double reach = board.discRadius() + 1.0;
    for (int c = column - 1; c <= column + 1; ++c) {
        for (int r = row - 1; r <= row + 1; ++r) {
            if (!live.contains({c, r})) {
                continue;
            }
            const QPointF centre = board.discCentre({c, r});
            if (std::hypot(pixel.x() + 0.5 - centre.x(), pixel.y() + 0.5 - centre.y()) <= reach) {
                return true;
            }
        }
    }
    return false;
}

std::string hex(unsigned rgb) {
    // Holds '#', six digits and the closing zero, which is enough because rgbAt keeps only 24
    // bits.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", rgb);
    return text;
}

}  // namespace

unsigned rgbAt(const QImage& client, QPoint pixel) {
    return client.pixel(pixel) & 0xFFFFFFu;
}

std::string boardMismatch(const QImage& client, const Board& board, const Cells& live,
                          const QRect& area) {
    std::ostringstream problems;
    int reported = 0;
    const auto report = [&](const std::string& what, QPoint at) {
        // Counts past the limit as well: nine problems give six entries and then "and 3 more".
        if (reported++ < kMaxReported) {
            problems << what << " at (" << at.x() << ", " << at.y() << "); ";
        }
    };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint pixel(x, y);
            const unsigned rgb = rgbAt(client, pixel);
            // Tested before the pixel's place, so grey is reported on the board and its border
            // too. A border pixel of any other colour passes.
            if (rgb == kFrameGrey) {
                report("frame grey", pixel);
            } else if (board.drawing.contains(pixel)) {
                if (rgb == kDiscBlue ? !withinLiveDisc(board, live, pixel) : rgb != kBlack) {
                    report(hex(rgb) + " off every live disc", pixel);
                }
            } else if (!board.outer.contains(pixel)) {
                report("no board", pixel);
            }
        }
    }
    // The scan above accepts black anywhere in the drawing area, so a missing disc shows up only
    // here.
    for (const Cell& cell : live) {
        const QPoint centre = board.centrePixel(cell);
        if (area.contains(centre) && rgbAt(client, centre) != kDiscBlue) {
            report("no disc for cell (" + std::to_string(cell.column) + ", " +
                       std::to_string(cell.row) + "), " + hex(rgbAt(client, centre)),
                   centre);
        }
    }
    if (reported > kMaxReported) {
        problems << "and " << reported - kMaxReported << " more";
    }
    return problems.str();
}

int darkPixels(const QImage& client, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += qGray(client.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return count;
}

bool sameRegion(const QImage& a, const QImage& b, const QRect& area) {
    return a.copy(area) == b.copy(area);
}

bool isPlain(const QImage& client, const QRect& area) {
    const QRgb first = client.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (client.pixel(x, y) != first) {
                return false;
            }
        }
    }
    return true;
}

bool looksPainted(const QImage& client) {
    // Once isPlain has held, one corner pixel speaks for the whole background.
    return isPlain(client, kWindowBackground) &&
           rgbAt(client, kWindowBackground.topLeft()) != 0xFFFFFF &&
           rgbAt(client, kFrameInner.center()) != 0xFFFFFF &&
           darkPixels(client, kComStart.adjusted(3, 3, -3, -3)) > 0;
}

}  // namespace screen
