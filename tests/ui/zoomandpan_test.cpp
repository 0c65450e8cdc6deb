// The zoom button and the scroll bars, driven through the widgets: the whole
// view and back to the pan position the bars kept, and arrow and page steps
// that move the board by the bars' frame units.

#include "board/boardviews.h"
#include "tests/ui/shownwindow.h"
#include "toolkit/picturebox.h"
#include "ui/frmvivarium.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>
#include <string>

namespace {

class ZoomAndPan : public ShownWindow {
protected:
    // With no position given, the click lands at the button's centre. The same button serves both
    // directions, so a second call returns to the view before the first.
    void clickZoom() { QTest::mouseClick(window.cmdkakudai, Qt::LeftButton); }

    // The board's outer corner relative to the frame's inner corner.
    QPoint boardCorner() const {
        // mapTo() measures from the frame widget's own corner, border included, and needs the
        // frame to be an ancestor of the board. Taking off the top left of the drawing area makes
        // (0, 0) mean a board that is not panned.
        return window.picvivarium->mapTo(window.picCago, QPoint(0, 0)) -
               window.picCago->drawingRect().topLeft();
    }

    // Frame units to the frame's pixels: 1010 units over 496 pixels.
    static int framePixels(double units) {
        // lround() rounds halves away from zero, so a pan and its negative give mirrored pixels:
        // 400 units become 196 pixels and -400 become -196.
        return static_cast<int>(std::lround(units * 496.0 / 1010.0));
    }
};

// The magnified board's 1984 pixels stand for 4040 frame units, so 3030 is the farthest pan: it
// leaves the last 1010 units in the frame. The vertical 400 differs from it, so swapped axes would
// fail. Both pans are set before the presses because a press reaches the board only where the cell
// shows within the frame.
TEST_F(ZoomAndPan, WholeViewAndBackKeepsThePanPosition) {
    window.hsbVivarium->setValue(3030);
    window.VScroll1->setValue(400);
    const Cell live{95, 30};
    const Cell strip{100, 30};  // outside the field: a press there changes nothing
    press(live);
    press(strip);
    ASSERT_TRUE(discDrawn(live));
    ASSERT_FALSE(discDrawn(strip));
    ASSERT_EQ(valueOf(strip), 0);

    clickZoom();
    EXPECT_EQ(window.cmdkakudai->text(), kEnlargeCaption);
    // The bars are hidden but keep their values while the board itself goes to (0, 0). Those
    // values are the pan position that the second click has to restore.
    EXPECT_FALSE(window.hsbVivarium->isVisible());
    EXPECT_FALSE(window.VScroll1->isVisible());
    EXPECT_EQ(window.hsbVivarium->value(), 3030);
    EXPECT_EQ(window.VScroll1->value(), 400);
    EXPECT_EQ(window.picvivarium->left(), 0.0);
    EXPECT_EQ(window.picvivarium->top(), 0.0);
    EXPECT_EQ(window.picvivarium->outerWidth(), kWholeBoardSize);
    EXPECT_EQ(window.picvivarium->size(), QSize(496, 496));
    EXPECT_EQ(boardCorner(), QPoint(0, 0));
    EXPECT_TRUE(discDrawn(live));
    EXPECT_FALSE(discDrawn(strip));
    EXPECT_EQ(valueOf(strip), 0);
    EXPECT_TRUE(screenShows(live, kDarkBlue));

    clickZoom();
    EXPECT_EQ(window.cmdkakudai->text(), kShrinkCaption);
    EXPECT_TRUE(window.hsbVivarium->isVisible());
    EXPECT_TRUE(window.VScroll1->isVisible());
    EXPECT_EQ(window.hsbVivarium->value(), 3030);
    EXPECT_EQ(window.VScroll1->value(), 400);
    // The board moves against the bar: a bar at 3030 puts its left edge 3030 units left of the
    // frame's inner corner, which is -1488 pixels.
    EXPECT_EQ(window.picvivarium->left(), -3030.0);
    EXPECT_EQ(window.picvivarium->top(), -400.0);
    EXPECT_EQ(window.picvivarium->outerWidth(), kMagnifiedBoardSize);
    EXPECT_EQ(window.picvivarium->size(), QSize(1984, 1984));
    EXPECT_EQ(boardCorner(), QPoint(framePixels(-3030), framePixels(-400)));
    EXPECT_TRUE(discDrawn(live));
    EXPECT_FALSE(discDrawn(strip));
    EXPECT_TRUE(screenShows(live, kDarkBlue));
}

// Panning only moves the board: the discs already drawn show at their new
// place without a redraw.
TEST_F(ZoomAndPan, ArrowStepsMoveTheDiscsOnScreen) {
    const Cell cell{50, 50};
    press(cell);
    ASSERT_TRUE(screenShows(cell, kDarkBlue));
    const QPoint before = windowPointOf(cell);
    // Both bars start at 1515 and one arrow step adds 40. The expected shift is the difference of
    // two rounded positions, 764 - 744 = 20 pixels, since each board position is rounded by
    // itself.
    QTest::keyClick(window.hsbVivarium, Qt::Key_Right);
    QTest::keyClick(window.VScroll1, Qt::Key_Down);
    EXPECT_EQ(windowPointOf(cell), before - QPoint(framePixels(1555) - framePixels(1515),
                                                   framePixels(1555) - framePixels(1515)));
    EXPECT_TRUE(screenShows(cell, kDarkBlue));
    // This must follow the wait above, which lets the repaint happen. The old point now shows a
    // part of the board farther right and down, where no cell is live.
    EXPECT_EQ(onScreen(before), kBlack);
}

// A tick after a switch of view draws onto the resized board.
TEST_F(ZoomAndPan, RunGoesOnAcrossASwitchOfView) {
    // Three cells in a column turn into the row (49, 50) to (51, 50) on the first tick and back
    // into the column on the second, so two ticks restore the start.
    for (const Cell cell : {Cell{50, 49}, Cell{50, 50}, Cell{50, 51}}) {
        press(cell);
    }
    QTest::mouseClick(window.comStart, Qt::LeftButton);
    // The handler is called directly, so each tick comes at a known place in the test, one before
    // and one after the switch of view, without waiting for the timer.
    window.Timer1_Timer();
    clickZoom();
    window.Timer1_Timer();
    QTest::mouseClick(window.comStart, Qt::LeftButton);
    EXPECT_EQ(window.Text1->text(), QStringLiteral("COUNT 2"));
    for (const Cell cell : {Cell{50, 49}, Cell{50, 50}, Cell{50, 51}}) {
        EXPECT_TRUE(discDrawn(cell)) << cell;
    }
    // These ends of the row were live after the first tick, in the magnified view. The second tick
    // has to clear them on the board in its new size.
    EXPECT_FALSE(discDrawn({49, 50}));
    EXPECT_FALSE(discDrawn({51, 50}));
}

enum class Bar { Horizontal, Vertical };

// One key press on one bar: the value set beforehand, the key, and the value that bar and board
// must reach, in frame units.
struct StepCase {
    const char* name;
    Bar bar;
    int from;
    Qt::Key key;
    int to;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepCase. It makes a failure report the case's name.
void PrintTo(const StepCase& step, std::ostream* out) {
    *out << step.name;
}

// The fixture already descends from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BarSteps : public ZoomAndPan, public testing::WithParamInterface<StepCase> {
protected:
    QScrollBar* theBar() const {
        return GetParam().bar == Bar::Horizontal ? window.hsbVivarium : window.VScroll1;
    }

    // The board's edge that the bar moves, in frame units and in pixels,
    // and the other edge, which must stay.
    void expectBoardAt(int value) const {
        const bool horizontal = GetParam().bar == Bar::Horizontal;
        const PictureBox& board = *window.picvivarium;
        EXPECT_EQ(horizontal ? board.left() : board.top(), -value);
        // The bar not under test keeps its starting value of 1515, which is exactly one and a half
        // frames: 1.5 * 496 = 744 pixels.
        EXPECT_EQ(horizontal ? board.top() : board.left(), -1515.0);
        const QPoint corner = boardCorner();
        EXPECT_EQ(horizontal ? corner.x() : corner.y(), framePixels(-value));
        EXPECT_EQ(horizontal ? corner.y() : corner.x(), -744);
    }
};

TEST_P(BarSteps, KeyStepsTheBarAndTheBoardAlike) {
    // Setting the value moves the board too, so in the cases where from equals to, the check shows
    // that the key leaves both where they were.
    theBar()->setValue(GetParam().from);
    theBar()->setFocus();
    QTest::keyClick(theBar(), GetParam().key);
    EXPECT_EQ(theBar()->value(), GetParam().to);
    expectBoardAt(GetParam().to);
}

// An arrow steps 40 and a page 505, held within 0 to 3030: 1515 + 505 = 2020, while 2800 + 505 =
// 3305 stops at 3030 and 300 - 505 stops at 0.
const StepCase kSteps[] = {
    {"RightArrow", Bar::Horizontal, 1515, Qt::Key_Right, 1555},
    {"LeftArrow", Bar::Horizontal, 1515, Qt::Key_Left, 1475},
    {"PageDownOnTheHorizontalBar", Bar::Horizontal, 1515, Qt::Key_PageDown, 2020},
    {"PageUpOnTheHorizontalBar", Bar::Horizontal, 1515, Qt::Key_PageUp, 1010},
    {"LeftArrowStopsAtZero", Bar::Horizontal, 20, Qt::Key_Left, 0},
    {"RightArrowStopsAtTheEnd", Bar::Horizontal, 3030, Qt::Key_Right, 3030},
    {"PageDownStopsAtTheEnd", Bar::Horizontal, 2800, Qt::Key_PageDown, 3030},
    {"DownArrow", Bar::Vertical, 1515, Qt::Key_Down, 1555},
    {"UpArrowStopsAtZero", Bar::Vertical, 0, Qt::Key_Up, 0},
    {"PageDown", Bar::Vertical, 1515, Qt::Key_PageDown, 2020},
    {"PageUpStopsAtZero", Bar::Vertical, 300, Qt::Key_PageUp, 0},
    {"DownArrowStopsAtTheEnd", Bar::Vertical, 3000, Qt::Key_Down, 3030},
};

// GoogleTest accepts only letters, digits and underscores here, and each name must be unique
// within the suite.
std::string stepName(const testing::TestParamInfo<StepCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Window, BarSteps, testing::ValuesIn(kSteps), stepName);

}  // namespace
