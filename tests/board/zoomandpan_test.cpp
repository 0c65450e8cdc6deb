// What a click of the zoom button sets, read from the board's table of views,
// and where a bar's value puts the board's edge.

#include "board/zoomandpan.h"

#include <gtest/gtest.h>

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

std::string ZoomName(const testing::TestParamInfo<ZoomCase>& info) {
    return info.param.name;
}

TEST_P(ZoomClick, SetsTheViewsSizeScaleBarsAndCaption) {
    const BoardViewSettings view = ViewAfterZoomClick(GetParam().caption);
    EXPECT_EQ(view.boardSize, GetParam().boardSize);
    EXPECT_EQ(view.scale, 1010.0);
    EXPECT_EQ(view.barsShown, GetParam().barsShown);
    EXPECT_EQ(view.caption, GetParam().captionAfter);
}

INSTANTIATE_TEST_SUITE_P(Board, ZoomClick, testing::ValuesIn(kZooms), ZoomName);

TEST(BoardEdge, IsMinusTheBarsValue) {
    EXPECT_EQ(BoardEdgeAt(0), 0.0);
    EXPECT_EQ(BoardEdgeAt(1515), -1515.0);
    EXPECT_EQ(BoardEdgeAt(3030), -3030.0);
}

}  // namespace
