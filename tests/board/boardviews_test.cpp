// What a click of the zoom button sets, read from the board's table of views,
// where a bar's value puts the board's edge, and where a view puts the board
// in its frame.

#include "board/boardviews.h"
#include "toolkit/discgrid.h"
#include "toolkit/picturebox.h"

#include <gtest/gtest.h>
#include <QRect>

namespace {

struct ZoomCase {
    const char* name;
    QString caption;  // before the click
    double boardSize;
    bool barsShown;
    QString captionAfter;
};

void PrintTo(const ZoomCase& zoom, std::ostream* out) {
    *out << zoom.name;
}

const ZoomCase kZooms[] = {
    {"FromTheWholeFieldMagnifies", QStringLiteral("拡大する"), 4040, true,
     QStringLiteral("縮小する")},
    {"FromTheMagnifiedBoardShowsTheWholeField", QStringLiteral("縮小する"), 1010, false,
     QStringLiteral("拡大する")},
    {"FromAnyOtherCaptionShowsTheWholeField", QStringLiteral("拡大"), 1010, false,
     QStringLiteral("拡大する")},
};

class ZoomClick : public testing::TestWithParam<ZoomCase> {};

std::string zoomName(const testing::TestParamInfo<ZoomCase>& info) {
    return info.param.name;
}

TEST_P(ZoomClick, SetsTheViewsSizeScaleBarsAndCaption) {
    const BoardViewSettings view = viewAfterZoomClick(GetParam().caption);
    EXPECT_EQ(view.boardSize, GetParam().boardSize);
    EXPECT_EQ(view.scale, 1010.0);
    EXPECT_EQ(view.barsShown, GetParam().barsShown);
    EXPECT_EQ(view.caption, GetParam().captionAfter);
}

INSTANTIATE_TEST_SUITE_P(Board, ZoomClick, testing::ValuesIn(kZooms), zoomName);

TEST(BoardEdge, IsMinusTheBarsValue) {
    EXPECT_EQ(boardEdgeAt(0), 0.0);
    EXPECT_EQ(boardEdgeAt(1515), -1515.0);
    EXPECT_EQ(boardEdgeAt(3030), -3030.0);
}

struct PlacementCase {
    const char* name;
    const BoardViewSettings* view;
    double left;  // frame units
    double top;
    QRect place;  // in pixels, in the frame's inner area
};

void PrintTo(const PlacementCase& placement, std::ostream* out) {
    *out << placement.name;
}

// A 500 x 500 pixel frame has 496 x 496 inside its border, so a frame unit is
// 496 / 1010 pixels and a magnified board 1984 pixels across.
const PlacementCase kPlacements[] = {
    {"MagnifiedCentred", &kMagnifiedView, -1515, -1515, QRect(-744, -744, 1984, 1984)},
    {"MagnifiedAtTheNearCorner", &kMagnifiedView, 0, 0, QRect(0, 0, 1984, 1984)},
    {"MagnifiedPannedOnOneAxisOnly", &kMagnifiedView, -3030, 0, QRect(-1488, 0, 1984, 1984)},
    {"WholeFillsTheFrame", &kWholeView, 0, 0, QRect(0, 0, 496, 496)},
};

class BoardPlacement : public testing::TestWithParam<PlacementCase> {};

std::string placementName(const testing::TestParamInfo<PlacementCase>& info) {
    return info.param.name;
}

// The window's frame, the board tests' and the draw benchmark's are all
// placed by this one helper: a frame without its units, a board of the wrong
// size or scale, or a corner on the wrong axis shows every cell elsewhere.
TEST_P(BoardPlacement, PutsTheBoardWhereTheViewAndTheCornerSay) {
    PictureBox frame;
    frame.setGeometry(40, 40, 500, 500);
    auto* const board = new DiscGrid(&frame);
    placeBoardInFrame(frame, *board, *GetParam().view, GetParam().left, GetParam().top);
    EXPECT_EQ(board->geometry(), GetParam().place);
    EXPECT_EQ(frame.unitsAcross(), 1010.0);
    EXPECT_EQ(frame.unitsDown(), 1010.0);
    EXPECT_EQ(board->unitsAcross(), 1010.0);
    EXPECT_EQ(board->unitsDown(), 1010.0);
}

INSTANTIATE_TEST_SUITE_P(Board, BoardPlacement, testing::ValuesIn(kPlacements), placementName);

// The zoom switch refits the board and leaves its corner to the bars.
TEST(BoardPlacement, RefittingForTheOtherViewKeepsTheCorner) {
    PictureBox frame;
    frame.setGeometry(40, 40, 500, 500);
    auto* const board = new DiscGrid(&frame);
    placeBoardInFrame(frame, *board, kMagnifiedView, -1515, -1515);
    fitBoardToView(*board, kWholeView);
    EXPECT_EQ(board->geometry(), QRect(-744, -744, 496, 496));
    fitBoardToView(*board, kMagnifiedView);
    EXPECT_EQ(board->geometry(), QRect(-744, -744, 1984, 1984));
}

}  // namespace
