// A disc grid on screen and in its image, against a straightforward
// reference: each disc set pixel by pixel, where a pixel's centre lies
// within the radius of the centre of the device pixel, or the pixel corner,
// nearest to the disc's centre, into an image of the background colour; the
// radius and the kind of centre are those DiscRaster picks for the view
// (discgridshapes_test.cpp checks the shapes it gives). The grid sits in a
// frame that clips it, as a board in its frame, with a part of it in sight,
// its far corner or all of it. ctest runs the suite at device pixel ratios
// 1, 1.25, 1.5, 1.75 and 2.

#include "toolkit/discgrid.h"
#include "tests/support/screenpixels.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTest>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kBackground = 0x000000;
constexpr std::uint32_t kColors[] = {0x800000, 0x0000FF};

struct GridCase {
    const char* name;
    int columns;
    int rows;
    double pitch;
    double radius;
    double unitsAcross;
    double unitsDown;
    // The grid's outer size and place in its frame, of 1010 x 1010 units
    // over a 496 x 496 inner area. The places put the drawing area at a
    // multiple of 4 logical pixels in the window, where a device pixel
    // begins at each ratio, so that the screen can show the image pixel for
    // pixel.
    double width;
    double height;
    double left;
    double top;
};

void PrintTo(const GridCase& grid, std::ostream* out) {
    *out << grid.name;
}

const GridCase kGrids[] = {
    {"MagnifiedMiddleInSight", 100, 100, 10, 4, 1010, 1010, 4040, 4040, -1515, -1515},
    {"MagnifiedFarCornerInSight", 100, 100, 10, 4, 1010, 1010, 4040, 4040, -3030, -3030},
    {"WholeInSight", 100, 100, 10, 4, 1010, 1010, 1010, 1010, 0, 0},
    {"OddPlacesCutByTheEdges", 7, 5, 13, 5.5, 91, 65, 2300, 1900, -1018, -1189},
};

// The reference for the grid's colours at the image's size and ratio.
QImage reference(const GridCase& grid, const std::vector<std::uint32_t>& colors, QSize pixels) {
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(PictureBox::toRgb(kBackground));
    const double perUnitX = pixels.width() / grid.unitsAcross;
    const double perUnitY = pixels.height() / grid.unitsDown;
    const DiscRaster disc(grid.radius * perUnitX,
                          static_cast<int>(std::floor(grid.pitch * std::min(perUnitX, perUnitY))));
    const double radius = disc.radius();
    const int reach = static_cast<int>(std::ceil(radius)) + 1;
    // The disc's centre in device coordinates: a pixel's centre or corner.
    const auto centreAt = [&](double device) {
        return disc.onCorner() ? std::floor(device + 0.5) : std::floor(device) + 0.5;
    };
    for (int column = 0; column < grid.columns; ++column) {
        for (int row = 0; row < grid.rows; ++row) {
            const std::uint32_t color = colors[static_cast<std::size_t>(column * grid.rows + row)];
            if (color == kBackground) {
                continue;
            }
            const double centreX = centreAt((grid.pitch * column + grid.pitch / 2) * perUnitX);
            const double centreY = centreAt((grid.pitch * row + grid.pitch / 2) * perUnitY);
            for (int y = static_cast<int>(centreY) - reach; y <= centreY + reach; ++y) {
                for (int x = static_cast<int>(centreX) - reach; x <= centreX + reach; ++x) {
                    const double dx = x + 0.5 - centreX;
                    const double dy = y + 0.5 - centreY;
                    if (dx * dx + dy * dy <= radius * radius && image.rect().contains(x, y)) {
                        image.setPixel(x, y, PictureBox::toRgb(color));
                    }
                }
            }
        }
    }
    return image;
}

class DiscGridTest : public testing::TestWithParam<GridCase> {
protected:
    DiscGridTest() : frame(&window), grid(new DiscGrid(&frame)) {
        window.resize(520, 520);
        frame.setGeometry(8, 4, 500, 500);
        frame.setScaleWidth(1010);
        frame.setScaleHeight(1010);
        const GridCase& shape = GetParam();
        grid->setOuterWidth(shape.width);
        grid->setOuterHeight(shape.height);
        grid->setLeft(shape.left);
        grid->setTop(shape.top);
        grid->setScaleWidth(shape.unitsAcross);
        grid->setScaleHeight(shape.unitsDown);
        grid->setBackColor(kBackground);
        grid->setGrid(shape.columns, shape.rows, shape.pitch, shape.radius);
        colors.assign(static_cast<std::size_t>(shape.columns * shape.rows), kBackground);
    }

    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void draw(int column, int row, std::uint32_t color) {
        grid->setFillColor(color);
        grid->fillDisc(column, row);
        colors[static_cast<std::size_t>(column * GetParam().rows + row)] = color;
    }

    // Every place a colour of its own, about half of them the background.
    void drawRandomly(unsigned seed) {
        std::mt19937 random(seed);
        for (int column = 0; column < GetParam().columns; ++column) {
            for (int row = 0; row < GetParam().rows; ++row) {
                const unsigned pick = random() % 4;
                draw(column, row, pick < 2 ? kBackground : kColors[pick - 2]);
            }
        }
    }

    // Shows the changes and lets the repaint they ask for happen.
    void showChanges() {
        grid->showChanges();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    QImage expected() const { return reference(GetParam(), colors, grid->image().size()); }

    std::string screenMismatch() const {
        return screenMismatchInSight(*grid, grid->drawingRect(), expected());
    }

    // The places whose discs are cut by the frame's right or bottom edge,
    // or lie just inside them.
    std::vector<std::pair<int, int>> placesAtTheFarEdgesOfSight() const {
        const QRect inSight = grid->visibleRegion().boundingRect() & grid->drawingRect();
        const double unitsPerPixelX = GetParam().unitsAcross / grid->drawingRect().width();
        const double unitsPerPixelY = GetParam().unitsDown / grid->drawingRect().height();
        const auto placeAt = [](double units, double pitch, int count) {
            return std::clamp(static_cast<int>(units / pitch), 0, count - 1);
        };
        const int lastColumn =
            placeAt((inSight.right() + 1 - grid->drawingRect().left()) * unitsPerPixelX,
                    GetParam().pitch, GetParam().columns);
        const int lastRow =
            placeAt((inSight.bottom() + 1 - grid->drawingRect().top()) * unitsPerPixelY,
                    GetParam().pitch, GetParam().rows);
        std::vector<std::pair<int, int>> places;
        for (int column = std::max(lastColumn - 1, 0); column <= lastColumn; ++column) {
            for (int row = 0; row < GetParam().rows; ++row) {
                places.emplace_back(column, row);
            }
        }
        for (int row = std::max(lastRow - 1, 0); row <= lastRow; ++row) {
            for (int column = 0; column < GetParam().columns; ++column) {
                places.emplace_back(column, row);
            }
        }
        return places;
    }

    std::vector<std::uint32_t> colors;
    QWidget window;
    PictureBox frame;
    DiscGrid* const grid;
};

std::string gridName(const testing::TestParamInfo<GridCase>& info) {
    return info.param.name;
}

TEST_P(DiscGridTest, ImageAndScreenShowEveryDiscAsTheReference) {
    drawRandomly(1);
    showChanges();
    EXPECT_TRUE(grid->image() == expected()) << "the image differs from the reference";
    EXPECT_EQ(screenMismatch(), "");
}

TEST_P(DiscGridTest, ChangesReachTheScreenWhenShownAndOnlyOnce) {
    drawRandomly(2);
    showChanges();
    ASSERT_EQ(screenMismatch(), "") << "before the changes";

    // One place alone, in sight in every case; then the places along the
    // far edges of sight, over whatever they showed; then a whole new
    // picture, over the old one.
    const QPoint middle = grid->mapFrom(&frame, frame.drawingRect().center());
    const int column = std::clamp(
        static_cast<int>((middle.x() - grid->drawingRect().left()) * GetParam().unitsAcross /
                         grid->drawingRect().width() / GetParam().pitch),
        0, GetParam().columns - 1);
    const int row = std::clamp(
        static_cast<int>((middle.y() - grid->drawingRect().top()) * GetParam().unitsDown /
                         grid->drawingRect().height() / GetParam().pitch),
        0, GetParam().rows - 1);
    draw(column, row,
         colors[static_cast<std::size_t>(column * GetParam().rows + row)] == kColors[0]
             ? kColors[1]
             : kColors[0]);
    showChanges();
    EXPECT_FALSE(grid->hasChanges()) << "a place is still marked changed after it was shown";
    EXPECT_EQ(screenMismatch(), "") << "after a change of one place";

    std::uint32_t next = kColors[0];
    for (const auto& [edgeColumn, edgeRow] : placesAtTheFarEdgesOfSight()) {
        draw(edgeColumn, edgeRow, next);
        next = next == kColors[0] ? kColors[1] : kColors[0];
    }
    showChanges();
    EXPECT_EQ(screenMismatch(), "") << "after changes along the far edges of sight";

    drawRandomly(3);
    showChanges();
    EXPECT_FALSE(grid->hasChanges());
    EXPECT_EQ(screenMismatch(), "") << "after a new picture";
}

TEST_P(DiscGridTest, WipeLeavesOnlyTheBackground) {
    drawRandomly(4);
    showChanges();
    grid->wipe();
    std::fill(colors.begin(), colors.end(), kBackground);
    showChanges();
    EXPECT_TRUE(grid->image() == expected()) << "the wiped image holds a disc";
    EXPECT_EQ(screenMismatch(), "") << "the screen holds a disc after the wipe";
}

INSTANTIATE_TEST_SUITE_P(Toolkit, DiscGridTest, testing::ValuesIn(kGrids), gridName);

}  // namespace
