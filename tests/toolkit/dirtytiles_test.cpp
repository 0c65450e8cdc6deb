// Which parts of a drawing area go to the screen after shapes are drawn:
// every logical pixel that shows a drawn device pixel must be in the region
// handed over, in whole tiles of 16 logical pixels and nothing beyond the
// area in sight.

#include "toolkit/dirtytiles.h"

#include <gtest/gtest.h>
#include <QRegion>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct MarkCase {
    const char* name;
    qreal ratio;
    std::vector<QRect> drawn;  // device pixels
    QRect visible;             // logical pixels
    std::vector<QRect> shown;  // the region handed over, as its rectangles
};

void PrintTo(const MarkCase& mark, std::ostream* out) {
    *out << mark.name;
}

std::string CaseName(const testing::TestParamInfo<MarkCase>& info) {
    return info.param.name;
}

QRegion RegionOf(const std::vector<QRect>& rects) {
    QRegion region;
    for (const QRect& rect : rects) {
        region += rect;
    }
    return region;
}

std::string Describe(const QRegion& region) {
    std::string text;
    for (const QRect& rect : region) {
        text += '(' + std::to_string(rect.x()) + ", " + std::to_string(rect.y()) + ", " +
                std::to_string(rect.width()) + " x " + std::to_string(rect.height()) + ") ";
    }
    return text.empty() ? "nothing" : text;
}

// A drawing area of 100 x 60 logical pixels: tiles 0 to 6 across, the last
// one 4 pixels wide, and 0 to 3 down.
constexpr QSize kArea(100, 60);
constexpr QRect kWholeArea(0, 0, 100, 60);

const MarkCase kMarks[] = {
    {"NothingDrawn", 1.0, {}, kWholeArea, {}},
    {"ShapeInsideOneTile", 1.0, {QRect(3, 4, 5, 5)}, kWholeArea, {QRect(0, 0, 16, 16)}},
    {"ShapeEndingOnATilesLastColumn", 1.0, {QRect(10, 2, 6, 4)}, kWholeArea, {QRect(0, 0, 16, 16)}},
    {"ShapeEndingOnTheNextTilesFirstColumn",
     1.0,
     {QRect(10, 2, 7, 4)},
     kWholeArea,
     {QRect(0, 0, 32, 16)}},
    {"ShapeEndingOnTheNextTilesFirstRow",
     1.0,
     {QRect(2, 10, 4, 7)},
     kWholeArea,
     {QRect(0, 0, 16, 32)}},
    {"ShapeStartingOnATilesFirstPixel",
     1.0,
     {QRect(16, 32, 1, 1)},
     kWholeArea,
     {QRect(16, 32, 16, 16)}},
    {"ShapeAcrossFourTiles", 1.0, {QRect(30, 14, 4, 4)}, kWholeArea, {QRect(16, 0, 32, 32)}},
    {"ShapesInOneRowOfTilesComeAsOneSpan",
     1.0,
     {QRect(1, 1, 2, 2), QRect(17, 1, 2, 2), QRect(65, 1, 2, 2)},
     kWholeArea,
     {QRect(0, 0, 80, 16)}},
    {"RowsOfTilesKeepTheirOwnSpans",
     1.0,
     {QRect(1, 1, 2, 2), QRect(50, 20, 2, 2)},
     kWholeArea,
     {QRect(0, 0, 16, 16), QRect(48, 16, 16, 16)}},
    {"LastNarrowTileIsCutAtTheAreasEdge",
     1.0,
     {QRect(97, 50, 3, 10)},
     kWholeArea,
     {QRect(96, 48, 4, 12)}},
    {"ShapeBeyondTheAreaIsCut",
     1.0,
     {QRect(-5, -5, 8, 8), QRect(95, 55, 20, 20)},
     kWholeArea,
     {QRect(0, 0, 16, 16), QRect(80, 48, 20, 12)}},
    {"OnlyWhatIsInSight",
     1.0,
     {QRect(3, 3, 2, 2), QRect(40, 40, 2, 2)},
     QRect(20, 20, 60, 40),
     {QRect(32, 32, 16, 16)}},
    {"PartOfATileInSight", 1.0, {QRect(3, 3, 2, 2)}, QRect(10, 12, 50, 40), {QRect(10, 12, 6, 4)}},
    // At a ratio of 2, device pixels 30 and 31 are logical pixel 15, and 32
    // is logical pixel 16.
    {"RatioTwoShapeEndingOnATilesLastPixel",
     2.0,
     {QRect(20, 0, 12, 2)},
     kWholeArea,
     {QRect(0, 0, 16, 16)}},
    {"RatioTwoShapeReachingTheNextTile",
     2.0,
     {QRect(20, 0, 13, 2)},
     kWholeArea,
     {QRect(0, 0, 32, 16)}},
    // At a ratio of 1.5, logical pixel 15 is device pixels 22.5 to 24, and 16
    // is 24 to 25.5: device pixel 22 shows on logical pixels 14 and 15.
    {"RatioOneAndAHalfPixelOnTwoLogicalPixels",
     1.5,
     {QRect(22, 30, 1, 1)},
     kWholeArea,
     {QRect(0, 16, 16, 16)}},
    {"RatioOneAndAHalfShapeEndingOnATilesLastPixel",
     1.5,
     {QRect(12, 0, 12, 2)},
     kWholeArea,
     {QRect(0, 0, 16, 16)}},
    {"RatioOneAndAHalfShapeReachingTheNextTile",
     1.5,
     {QRect(12, 0, 13, 2)},
     kWholeArea,
     {QRect(0, 0, 32, 16)}},
    {"EverythingOnceTheWholeAreaIsDrawn",
     1.0,
     {QRect(0, 0, 100, 60), QRect(3, 3, 1, 1)},
     kWholeArea,
     {kWholeArea}},
};

class DirtyTilesTest : public testing::TestWithParam<MarkCase> {};

TEST_P(DirtyTilesTest, HandsOverEveryTileThatShowsADrawnPixelAndThenNothing) {
    const MarkCase& mark = GetParam();
    DirtyTiles tiles;
    tiles.resize(kArea, mark.ratio);
    for (const QRect& drawn : mark.drawn) {
        tiles.mark(drawn);
    }
    const QRegion shown = tiles.take(mark.visible);
    const QRegion expected = RegionOf(mark.shown);
    EXPECT_TRUE((shown ^ expected).isEmpty())
        << "handed over " << Describe(shown) << "instead of " << Describe(expected);
    EXPECT_TRUE(tiles.isEmpty());
    EXPECT_TRUE(tiles.take(mark.visible).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Toolkit, DirtyTilesTest, testing::ValuesIn(kMarks), CaseName);

}  // namespace
