// The zoom button between the magnified and the whole view, and panning the
// magnified board with the scroll bars' arrows and troughs.

#include "e2etest.h"

using namespace screen;

namespace {

// Strips where the hidden scroll bars were, clear of the frame.
constexpr QRect kBelowFrame{8, 500, 497, 13};
// Covers x 508 to 520 and y 0 to 496, the upright counterpart of the strip above.
constexpr QRect kRightOfFrame{508, 0, 13, 497};

// Every eighth cell each way, and the last: some always in sight.
Cells lattice() {
    // The loops stop at 96, so the corner cell (99, 99) is put in by hand. With 13 columns of 13
    // rows that makes 170 cells.
    Cells cells{{99, 99}};
    for (int column = 0; column < 100; column += 8) {
        for (int row = 0; row < 100; row += 8) {
            cells.insert({column, row});
        }
    }
    return cells;
}

// `after` is the absolute position expected once the press is done, not the distance moved, so a
// row holds only if all rows before it have run. Near an end the step is cut short: from 2565 a
// page of 505 would reach 3070, and the table expects 3030.
struct PanStep {
    const char* what;
    QPoint press;
    Pan after;
};

// One press each, in order, from the start position (1515, 1515): arrows
// step 40 frame units, troughs a page of 505, and neither leaves 0 to 3030.
const PanStep kPanSteps[] = {
    {"left arrow", bars::kLeftArrow, {1475, 1515}},
    {"right arrow", bars::kRightArrow, {1515, 1515}},
    {"up arrow", bars::kUpArrow, {1515, 1475}},
    {"down arrow", bars::kDownArrow, {1515, 1515}},
    {"left trough", bars::kLeftTrough, {1010, 1515}},
    {"left trough", bars::kLeftTrough, {505, 1515}},
    {"left trough", bars::kLeftTrough, {0, 1515}},
    {"left arrow at the left end", bars::kLeftArrow, {0, 1515}},
    {"upper trough", bars::kUpperTrough, {0, 1010}},
    {"upper trough", bars::kUpperTrough, {0, 505}},
    {"upper trough", bars::kUpperTrough, {0, 0}},
    {"up arrow at the top", bars::kUpArrow, {0, 0}},
    {"right trough", bars::kRightTrough, {505, 0}},
    {"right trough", bars::kRightTrough, {1010, 0}},
    {"right trough", bars::kRightTrough, {1515, 0}},
    {"right trough", bars::kRightTrough, {2020, 0}},
    {"right trough", bars::kRightTrough, {2525, 0}},
    {"right trough", bars::kRightTrough, {3030, 0}},
    {"right arrow at the right end", bars::kRightArrow, {3030, 0}},
    {"lower trough", bars::kLowerTrough, {3030, 505}},
    {"down arrow", bars::kDownArrow, {3030, 545}},
    {"lower trough", bars::kLowerTrough, {3030, 1050}},
    {"lower trough", bars::kLowerTrough, {3030, 1555}},
    {"lower trough", bars::kLowerTrough, {3030, 2060}},
    {"lower trough", bars::kLowerTrough, {3030, 2565}},
    {"lower trough", bars::kLowerTrough, {3030, 3030}},
    {"down arrow at the bottom", bars::kDownArrow, {3030, 3030}},
};

}  // namespace

using ZoomAndPan = E2eTest;

// Toggles the zoom twice to set up a field, pans by one arrow press, then toggles twice more. The
// pan comes before the second round so that a view that merely returns to its start position
// fails.
TEST_F(ZoomAndPan, ZoomingOutAndBackKeepsTheFieldAndThePanPosition) {
    const Cells field{{50, 50}, {45, 55}, {62, 38}, {5, 95}};
    ASSERT_TRUE(clickButtonAndWaitForNewCaption(kCmdKakudai));
    // The cells are set in the whole view, where each of them can be clicked without panning.
    ASSERT_TRUE(app->clickCells(boardFor(View::Whole), field));
    ASSERT_TRUE(boardShows(View::Whole, {}, field, kFrameInner));
    ASSERT_TRUE(clickButtonAndWaitForNewCaption(kCmdKakudai));
    ASSERT_TRUE(boardShows(View::Magnified, {}, field));
    // After two presses the button must carry the caption of the first shot again.
    EXPECT_TRUE(captionBecomes(firstShot, kCmdKakudai));
    ASSERT_TRUE(app->click(bars::kLeftArrow));
    // One press on the left arrow: 1515 - 40 = 1475 across, and nothing down.
    const Pan panned{1475, 1515};
    ASSERT_TRUE(boardShows(View::Magnified, panned, field));
    // The pointer still rests on the arrow after the click. It has to leave, or the arrow's
    // hovered look would get into the shot used for comparison below.
    ASSERT_TRUE(app->parkPointer());
    // The first 17 pixels of the lower strip, x 8 to 24.
    const QRect leftArrow(kBelowFrame.topLeft(), QSize(17, kBelowFrame.height()));
    // The vertical bar and the left arrow must look as they did at the start while the lower strip
    // as a whole differs. The difference then lies to the right of the arrow, where the thumb
    // moves.
    ASSERT_TRUE(app->waitFor([&](const QImage& client) {
        return sameRegion(client, firstShot, kRightOfFrame) &&
               sameRegion(client, firstShot, leftArrow) &&
               !sameRegion(client, firstShot, kBelowFrame);
    })) << "the horizontal thumb did not move, or the arrow stays hovered";
    // Taken only after the wait, so that it holds the moved thumb and no hovered arrow.
    const QImage barsBefore = app->lastShot();

    ASSERT_TRUE(clickButtonAndWaitForNewCaption(kCmdKakudai));
    EXPECT_TRUE(boardShows(View::Whole, {}, field, kFrameInner));
    const unsigned background = rgbAt(app->lastShot(), kWindowBackground.topLeft());
    // Both conditions are needed: a strip of one colour could still be a bar's colour, and a
    // matching first pixel says nothing of the rest.
    for (const QRect& strip : {kBelowFrame, kRightOfFrame}) {
        EXPECT_TRUE(isPlain(app->lastShot(), strip) &&
                    rgbAt(app->lastShot(), strip.topLeft()) == background)
            << "a scroll bar still shows; " << keepScreenshot(app->lastShot(), "whole");
    }

    // Zooming in again must restore the panned position and not the start position, in the board
    // and in both scroll bars alike.
    ASSERT_TRUE(clickButtonAndWaitForNewCaption(kCmdKakudai));
    EXPECT_TRUE(boardShows(View::Magnified, panned, field));
    EXPECT_TRUE(sameRegion(app->lastShot(), barsBefore, kBelowFrame) &&
                sameRegion(app->lastShot(), barsBefore, kRightOfFrame))
        << "the bars came back elsewhere; " << keepScreenshot(app->lastShot(), "magnified");
}

// Fills the board with the lattice in the whole view, then goes through kPanSteps in the magnified
// one, comparing the board after each press.
TEST_F(ZoomAndPan, ScrollBarPressesPanTheBoardWithinItsRange) {
    const Cells field = lattice();
    ASSERT_TRUE(clickButtonAndWaitForNewCaption(kCmdKakudai));
    ASSERT_TRUE(app->clickCells(boardFor(View::Whole), field));
    ASSERT_TRUE(boardShows(View::Whole, {}, field, kFrameInner));
    ASSERT_TRUE(clickButtonAndWaitForNewCaption(kCmdKakudai));
    ASSERT_TRUE(boardShows(View::Magnified, {}, field));

    // The steps build on each other, so the first failure ends the test; later rows would only
    // repeat it.
    for (const PanStep& step : kPanSteps) {
        ASSERT_TRUE(app->click(step.press));
        ASSERT_TRUE(boardShows(View::Magnified, step.after, field))
            << "after a press on the " << step.what << ", expected at (" << step.after.h << ", "
            << step.after.v << ")";
    }
}
