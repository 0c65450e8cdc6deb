// Presses on the board flip cells, in both views, with any mouse button.

#include "e2etest.h"

using namespace screen;

namespace {

// One press to try: the view to be in, the cell to hit and the mouse button, numbered 1 for left,
// 2 for middle and 3 for right.
struct PressCase {
    const char* name;
    View view;
    Cell cell;
    int button;
};

// The magnified cells, 38 to 62, stay within what that view has in sight, and the whole view takes
// the field's two extreme corners. Only {37, 80} lies off the diagonal, so it alone would show a
// column and row swapped.
const PressCase kPressCases[] = {
    {"MagnifiedMiddleLeftButton", View::Magnified, {50, 50}, 1},
    {"MagnifiedTopLeftInSightRightButton", View::Magnified, {38, 38}, 3},
    {"MagnifiedBottomRightInSightMiddleButton", View::Magnified, {62, 62}, 2},
    {"WholeFirstCell", View::Whole, {0, 0}, 1},
    {"WholeLastCellRightButton", View::Whole, {99, 99}, 3},
    {"WholeOffCentreMiddleButton", View::Whole, {37, 80}, 2},
};

// Names the case in test listings.
void PrintTo(const PressCase& test, std::ostream* out) {
    *out << test.name;
}

}  // namespace

class Press : public E2eTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(Press, FlipsTheCellAndASecondPressGivesBackTheBoard) {
    const PressCase& press = GetParam();
    // The window starts magnified, so only the whole view needs a click on the zoom button first.
    if (press.view == View::Whole) {
        ASSERT_TRUE(clickButtonAndWaitForNewCaption(kCmdKakudai));
    }
    const Board board = boardFor(press.view);
    ASSERT_TRUE(boardShows(press.view, {}, {}));
    // Taken once the board is known to be empty, as the picture the second press has to bring
    // back.
    const QImage before = app->shot();

    ASSERT_TRUE(app->click(board.centrePixel(press.cell), press.button));
    ASSERT_TRUE(boardShows(press.view, {}, {press.cell}));
    ASSERT_TRUE(app->click(board.centrePixel(press.cell), press.button));
    ASSERT_TRUE(boardShows(press.view, {}, {}));
    EXPECT_TRUE(sameRegion(before, app->lastShot(), kFrameInner));
}

// The case's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(E2e, Press, ::testing::ValuesIn(kPressCases),
                         [](const auto& test) { return std::string(test.param.name); });

using BothViews = E2eTest;

// Each cell is pressed in one view and looked for in the other: the first goes from magnified to
// whole, the second back again. Both lie between 38 and 62, where the magnified view can show
// them.
TEST_F(BothViews, APressHitsTheSameCell) {
    const Cell first{45, 55};
    const Cell second{60, 40};
    ASSERT_TRUE(app->click(boardFor(View::Magnified).centrePixel(first)));
    ASSERT_TRUE(boardShows(View::Magnified, {}, {first}));

    ASSERT_TRUE(clickButtonAndWaitForNewCaption(kCmdKakudai));
    ASSERT_TRUE(boardShows(View::Whole, {}, {first}, kFrameInner));
    ASSERT_TRUE(app->click(boardFor(View::Whole).centrePixel(first)));
    ASSERT_TRUE(boardShows(View::Whole, {}, {}, kFrameInner));
    ASSERT_TRUE(app->click(boardFor(View::Whole).centrePixel(second)));
    ASSERT_TRUE(boardShows(View::Whole, {}, {second}, kFrameInner));

    ASSERT_TRUE(clickButtonAndWaitForNewCaption(kCmdKakudai));
    EXPECT_TRUE(boardShows(View::Magnified, {}, {second}));
}
