// Every disc as the screen shows it, with a disc at every place of a board's
// grid (100 x 100 places, 10 units apart, radius 4, 1010 units across), in
// its 1010-unit frame: magnified (4040 frame units, the middle in sight) and
// whole (1010). Each disc in sight is a round dot (as wide as tall, mirror-
// symmetric, its corners cut), all of one shape, at least a pixel from its
// neighbours, a row's discs at one height and a column's at one left edge:
// after the board is painted whole, and again after scattered places are
// repainted on their own. The frame stands at places that begin on each
// quarter of a device pixel at fractional ratios. ctest runs the suite at
// device pixel ratios 1, 1.25, 1.5, 1.75 and 2.

#include "tests/support/screenpixels.h"
#include "toolkit/discgrid.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr std::uint32_t kBlue = 0x800000;

struct ViewCase {
    const char* name;
    double boardSize;  // in frame units
    double offset;     // of the board's left and top edges in its frame
};

const ViewCase kViews[] = {
    {"Magnified", 4040, -1515},
    {"Whole", 1010, 0},
};

void PrintTo(const ViewCase& view, std::ostream* out) {
    *out << view.name;
}

// The frame's top-left corner in its window, in logical pixels.
struct PlaceCase {
    const char* name;
    int left;
    int top;
};

const PlaceCase kPlaces[] = {
    {"At8x4", 8, 4},
    {"At9x7", 9, 7},
    {"At10x5", 10, 5},
    {"At11x6", 11, 6},
};

void PrintTo(const PlaceCase& place, std::ostream* out) {
    *out << place.name;
}

// One dot: the pixels of one connected patch of the disc colour (pixels
// that touch at a corner included), within its bounding box.
struct Dot {
    QRect box;
    std::vector<bool> mask;  // row by row across the box

    bool at(int x, int y) const {
        return mask[static_cast<std::size_t>((y - box.top()) * box.width() + x - box.left())];
    }
};

// The dots wholly inside `area` of the image, in the order their top-left
// pixels are met.
std::vector<Dot> dotsIn(const QImage& image, const QRect& area, QRgb color) {
    std::vector<bool> seen(static_cast<std::size_t>(area.width() * area.height()));
    const auto isDot = [&](int x, int y) {
        return area.contains(x, y) && (image.pixel(x, y) | 0xFF000000u) == color;
    };
    const auto seenAt = [&](int x, int y) {
        return seen[static_cast<std::size_t>((y - area.top()) * area.width() + x - area.left())];
    };
    std::vector<Dot> dots;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!isDot(x, y) || seenAt(x, y)) {
                continue;
            }
            std::vector<QPoint> pixels;
            std::vector<QPoint> todo{QPoint(x, y)};
            seenAt(x, y) = true;
            QRect box(x, y, 1, 1);
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                pixels.push_back(p);
                box |= QRect(p, QSize(1, 1));
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q = p + QPoint(dx, dy);
                        if (isDot(q.x(), q.y()) && !seenAt(q.x(), q.y())) {
                            seenAt(q.x(), q.y()) = true;
                            todo.push_back(q);
                        }
                    }
                }
            }
            // A dot that reaches the edge of the area may be cut by it.
            if (box.left() == area.left() || box.top() == area.top() ||
                box.right() == area.right() || box.bottom() == area.bottom()) {
                continue;
            }
            Dot dot{box, std::vector<bool>(static_cast<std::size_t>(box.width() * box.height()))};
            for (const QPoint& p : pixels) {
                dot.mask[static_cast<std::size_t>((p.y() - box.top()) * box.width() + p.x() -
                                                  box.left())] = true;
            }
            dots.push_back(std::move(dot));
        }
    }
    return dots;
}

// What is wrong with the dot's shape, or nothing.
std::string shapeFault(const Dot& dot) {
    const int width = dot.box.width();
    const int height = dot.box.height();
    if (width != height) {
        return "is not as wide as tall";
    }
    for (int y = dot.box.top(); y <= dot.box.bottom(); ++y) {
        for (int x = dot.box.left(); x <= dot.box.right(); ++x) {
            const int mirrorX = dot.box.left() + dot.box.right() - x;
            const int mirrorY = dot.box.top() + dot.box.bottom() - y;
            if (dot.at(x, y) != dot.at(mirrorX, y) || dot.at(x, y) != dot.at(x, mirrorY)) {
                return "is not mirror-symmetric";
            }
        }
    }
    if (dot.at(dot.box.left(), dot.box.top())) {
        return "has its corners filled";
    }
    return {};
}

std::string describe(const Dot& dot) {
    std::ostringstream out;
    out << dot.box.width() << " x " << dot.box.height() << " at (" << dot.box.left() << ", "
        << dot.box.top() << "):";
    for (int y = dot.box.top(); y <= dot.box.bottom(); ++y) {
        out << "\n  ";
        for (int x = dot.box.left(); x <= dot.box.right(); ++x) {
            out << (dot.at(x, y) ? '#' : '.');
        }
    }
    return out.str();
}

class DiscGridShapes : public testing::TestWithParam<std::tuple<ViewCase, PlaceCase>> {
protected:
    DiscGridShapes() : frame(&window), grid(new DiscGrid(&frame)) {
        const auto& [view, place] = GetParam();
        window.resize(520, 520);
        frame.setGeometry(place.left, place.top, 500, 500);
        frame.setScaleWidth(1010);
        frame.setScaleHeight(1010);
        grid->setOuterWidth(view.boardSize);
        grid->setOuterHeight(view.boardSize);
        grid->setLeft(view.offset);
        grid->setTop(view.offset);
        grid->setScaleWidth(1010);
        grid->setScaleHeight(1010);
        grid->setBackColor(0x000000);
        grid->setGrid(100, 100, 10, 4);
        grid->setFillColor(kBlue);
    }

    // What is wrong with the discs on screen, or nothing.
    std::string screenFault() const;

    QWidget window;
    PictureBox frame;
    DiscGrid* const grid;
};

std::string viewAndPlaceName(const testing::TestParamInfo<DiscGridShapes::ParamType>& info) {
    return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

std::string DiscGridShapes::screenFault() const {
    const QImage* const screen = screenImage(*grid);
    if (screen == nullptr) {
        return "the window's backing store is not an image";
    }
    const qreal ratio = screen->devicePixelRatio();
    // The device pixels wholly within the part of the board in sight.
    const QRect inSight = grid->visibleRegion().boundingRect() & grid->drawingRect();
    const QRectF inWindow(QPointF(grid->mapTo(&window, inSight.topLeft())) * ratio,
                          QSizeF(inSight.size()) * ratio);
    const QRect area(QPoint(static_cast<int>(std::ceil(inWindow.left())),
                            static_cast<int>(std::ceil(inWindow.top()))),
                     QPoint(static_cast<int>(std::floor(inWindow.right())) - 1,
                            static_cast<int>(std::floor(inWindow.bottom())) - 1));
    const std::vector<Dot> dots = dotsIn(*screen, area, PictureBox::toRgb(kBlue));

    // Every place whose disc lies wholly within sight shows it.
    const double placePixels = grid->drawingRect().width() * ratio / 101.0;
    const double inSightPlaces = std::floor(area.width() / placePixels) - 1;
    if (static_cast<double>(dots.size()) < inSightPlaces * inSightPlaces) {
        return std::to_string(dots.size()) + " discs apart: some are missing or meet";
    }
    const Dot& first = dots.front();
    if (const std::string fault = shapeFault(first); !fault.empty()) {
        return "the disc " + fault + ": " + describe(first);
    }
    const double radius = 4.0 * placePixels / 10.0;
    if (first.box.width() < 2.0 * radius - 2.0) {
        return "a disc of radius " + std::to_string(radius) + " shrank to " + describe(first);
    }

    std::map<int, QRect> boxOfRow;
    std::map<int, QRect> boxOfColumn;
    const QPoint boardOrigin = grid->mapTo(&window, grid->drawingRect().topLeft());
    for (const Dot& dot : dots) {
        if (dot.box.size() != first.box.size() || dot.mask != first.mask) {
            return "two shapes: " + describe(first) + "\nand " + describe(dot);
        }
        const QPointF centre = QRectF(dot.box).center();
        const int column = static_cast<int>((centre.x() - boardOrigin.x() * ratio) / placePixels);
        const int row = static_cast<int>((centre.y() - boardOrigin.y() * ratio) / placePixels);
        const QRect& ofRow = boxOfRow.try_emplace(row, dot.box).first->second;
        if (ofRow.top() != dot.box.top()) {
            return "row " + std::to_string(row) + " uneven: " + describe(dot);
        }
        const QRect& ofColumn = boxOfColumn.try_emplace(column, dot.box).first->second;
        if (ofColumn.left() != dot.box.left()) {
            return "column " + std::to_string(column) + " uneven: " + describe(dot);
        }
    }
    // At least one background pixel between neighbouring rows and columns.
    for (const auto& [column, box] : boxOfColumn) {
        const auto before = boxOfColumn.find(column - 1);
        if (before != boxOfColumn.end() && box.left() - before->second.right() < 2) {
            return "columns " + std::to_string(column - 1) + " and " + std::to_string(column) +
                   " meet";
        }
    }
    for (const auto& [row, box] : boxOfRow) {
        const auto before = boxOfRow.find(row - 1);
        if (before != boxOfRow.end() && box.top() - before->second.bottom() < 2) {
            return "rows " + std::to_string(row - 1) + " and " + std::to_string(row) + " meet";
        }
    }
    return {};
}

TEST_P(DiscGridShapes, EveryDiscOnScreenRoundAlikeApartAndAligned) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int column = 0; column < 100; ++column) {
        for (int row = 0; row < 100; ++row) {
            grid->fillDisc(column, row);
        }
    }
    grid->showChanges();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(screenFault(), "") << "painted whole";

    // The same discs again at every third place of every third column: each
    // such column a repaint of its own, its edges anywhere in a device pixel.
    for (int column = 0; column < 100; column += 3) {
        for (int row = 0; row < 100; row += 3) {
            grid->fillDisc(column, row);
        }
    }
    grid->showChanges();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(screenFault(), "") << "after scattered places were repainted";
}

INSTANTIATE_TEST_SUITE_P(BoardViews, DiscGridShapes,
                         testing::Combine(testing::ValuesIn(kViews), testing::ValuesIn(kPlaces)),
                         viewAndPlaceName);

}  // namespace
