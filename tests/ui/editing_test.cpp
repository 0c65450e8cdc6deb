// Presses on the board, through the window system's queue as a user's come:
// any button and modifier flips the cell under the point in either view, a
// double-click flips it twice, and the board's border takes no press; and the
// press handler, called directly, flips nothing for a point beyond cells 0 to
// 100.

#include "tests/ui/shownwindow.h"
#include "toolkit/picturebox.h"
#include "ui/frmvivarium.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

#include <algorithm>
#include <optional>
#include <string>

namespace {

struct PressCase {
    const char* name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const PressCase& press, std::ostream* out) {
    *out << press.name;
}

class AnyPress : public ShownWindow, public testing::WithParamInterface<PressCase> {};

TEST_P(AnyPress, FlipsTheCellAndDrawsItsNewValue) {
    const Cell cell{47, 53};
    Press(cell, GetParam().button, GetParam().modifiers);
    EXPECT_EQ(ValueOf(cell), 1);
    EXPECT_EQ(window.cells().pressCol, cell.column);
    EXPECT_EQ(window.cells().pressRow, cell.row);
    EXPECT_TRUE(ScreenShows(cell, kDarkBlue));

    Press(cell, GetParam().button, GetParam().modifiers);
    EXPECT_EQ(ValueOf(cell), 0);
    EXPECT_FALSE(DiscDrawn(cell));
    EXPECT_TRUE(ScreenShows(cell, kBlack));
}

const PressCase kPresses[] = {
    {"Left", Qt::LeftButton, Qt::NoModifier},
    {"Right", Qt::RightButton, Qt::NoModifier},
    {"Middle", Qt::MiddleButton, Qt::NoModifier},
    {"ShiftLeft", Qt::LeftButton, Qt::ShiftModifier},
    {"CtrlLeft", Qt::LeftButton, Qt::ControlModifier},
    {"AltLeft", Qt::LeftButton, Qt::AltModifier},
    {"CtrlShiftAltRight", Qt::RightButton,
     Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier},
};

std::string PressName(const testing::TestParamInfo<PressCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Window, AnyPress, testing::ValuesIn(kPresses), PressName);

using Editing = ShownWindow;

TEST_F(Editing, DoubleClickFlipsTheCellTwice) {
    const Cell cell{52, 44};
    QSignalSpy presses(window.picvivarium, &PictureBox::mouseDown);
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, WindowPointOf(cell));
    EXPECT_EQ(presses.count(), 2);
    EXPECT_EQ(ValueOf(cell), 0);
    EXPECT_EQ(window.cells().pressCol, cell.column);
    EXPECT_EQ(window.cells().pressRow, cell.row);
    EXPECT_FALSE(DiscDrawn(cell));
}

TEST_F(Editing, FrameCentreHoldsTheSameCellInBothViews) {
    const QPoint frameCentre =
        window.picCago->mapTo(&window, window.picCago->drawingRect().topLeft() + QPoint(248, 248));
    PressAt(frameCentre);
    EXPECT_EQ(ValueOf({50, 50}), 1);
    QTest::mouseClick(window.cmdkakudai, Qt::LeftButton);
    EXPECT_TRUE(ScreenShows({50, 50}, kDarkBlue));
    PressAt(frameCentre);
    EXPECT_EQ(ValueOf({50, 50}), 0);
    EXPECT_TRUE(ScreenShows({50, 50}, kBlack));
}

enum class View { Magnified, Whole };

struct CellCase {
    const char* name;
    View view;
    Cell cell;
};

void PrintTo(const CellCase& press, std::ostream* out) {
    *out << press.name;
}

// A press at a cell's place flips that cell; in the magnified view the bars
// first bring it into the middle of the frame, as far as they go.
class PressInView : public ShownWindow, public testing::WithParamInterface<CellCase> {};

TEST_P(PressInView, FlipsTheCellUnderThePoint) {
    const Cell cell = GetParam().cell;
    if (GetParam().view == View::Whole) {
        QTest::mouseClick(window.cmdkakudai, Qt::LeftButton);
    } else {
        const auto centreOn = [](int index) {
            return std::clamp(4 * (10 * index + 5) - 505, 0, 3030);
        };
        window.hsbVivarium->setValue(centreOn(cell.column));
        window.VScroll1->setValue(centreOn(cell.row));
    }
    const QRect frameInner(window.picCago->mapTo(&window, window.picCago->drawingRect().topLeft()),
                           window.picCago->drawingRect().size());
    ASSERT_TRUE(frameInner.contains(WindowPointOf(cell)));
    Press(cell);
    EXPECT_EQ(ValueOf(cell), 1);
    EXPECT_EQ(window.cells().pressCol, cell.column);
    EXPECT_EQ(window.cells().pressRow, cell.row);
    EXPECT_TRUE(ScreenShows(cell, kDarkBlue));
}

const CellCase kCellCases[] = {
    {"WholeFirstCell", View::Whole, {0, 0}},
    {"WholeLastFieldCell", View::Whole, {99, 99}},
    {"WholeStripCorner", View::Whole, {100, 100}},
    {"WholeInnerCell", View::Whole, {37, 81}},
    {"MagnifiedFirstCell", View::Magnified, {0, 0}},
    {"MagnifiedLastFieldCell", View::Magnified, {99, 99}},
    {"MagnifiedStripCorner", View::Magnified, {100, 100}},
    {"MagnifiedInnerCell", View::Magnified, {37, 81}},
};

std::string CellCaseName(const testing::TestParamInfo<CellCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Window, PressInView, testing::ValuesIn(kCellCases), CellCaseName);

// How the press reaches the handler: through the window system's queue, or
// by a direct call, which can bring points that no press on the board gives.
enum class Route { Queue, DirectCall };

struct EdgeCase {
    const char* name;
    View view;
    int bars;  // both bars' value in the magnified view
    // In the board widget's pixels, its 2-pixel border included; in board
    // units for a direct call.
    QPoint point;
    std::optional<Cell> flipped;
    Route route = Route::Queue;
};

void PrintTo(const EdgeCase& edge, std::ostream* out) {
    *out << edge.name;
}

class PressAtTheEdge : public ShownWindow, public testing::WithParamInterface<EdgeCase> {};

TEST_P(PressAtTheEdge, FlipsOnlyInsideTheDrawingArea) {
    if (GetParam().view == View::Whole) {
        QTest::mouseClick(window.cmdkakudai, Qt::LeftButton);
    } else {
        window.hsbVivarium->setValue(GetParam().bars);
        window.VScroll1->setValue(GetParam().bars);
    }
    QSignalSpy presses(window.picvivarium, &PictureBox::mouseDown);
    const QPoint point = GetParam().point;
    if (GetParam().route == Route::Queue) {
        PressAt(window.picvivarium->mapTo(&window, point));
    } else {
        window.picvivarium_MouseDown(1, 0, static_cast<float>(point.x()),
                                     static_cast<float>(point.y()));
    }

    CellStore expected{};
    if (GetParam().flipped) {
        expected[GetParam().flipped->column][GetParam().flipped->row] = 1;
    }
    EXPECT_EQ(presses.count(), GetParam().flipped && GetParam().route == Route::Queue ? 1 : 0);
    EXPECT_TRUE(window.cells().cellGrid == expected);
    const Cell pressed = GetParam().flipped.value_or(Cell{0, 0});
    EXPECT_EQ(window.cells().pressCol, pressed.column);
    EXPECT_EQ(window.cells().pressRow, pressed.row);
}

const EdgeCase kEdges[] = {
    {"WholeTopLeftBorder", View::Whole, 0, {0, 0}, std::nullopt},
    {"WholeLeftBorderInnerLine", View::Whole, 0, {1, 250}, std::nullopt},
    {"WholeFirstDrawingPixel", View::Whole, 0, {2, 2}, Cell{0, 0}},
    {"WholeLastDrawingPixel", View::Whole, 0, {493, 493}, Cell{100, 100}},
    {"WholeBottomRightBorder", View::Whole, 0, {494, 494}, std::nullopt},
    {"WholeBottomBorderOuterLine", View::Whole, 0, {250, 495}, std::nullopt},
    {"MagnifiedTopLeftBorder", View::Magnified, 0, {1, 1}, std::nullopt},
    {"MagnifiedFirstDrawingPixel", View::Magnified, 0, {2, 2}, Cell{0, 0}},
    {"MagnifiedLastDrawingPixel", View::Magnified, 3030, {1981, 1981}, Cell{100, 100}},
    // A direct call can bring any point; only one that maps to 0 to 100 on
    // both axes flips a cell.
    {"DirectLastStripCell", View::Magnified, 0, {1005, 1005}, Cell{100, 100}, Route::DirectCall},
    {"DirectPastTheStrip", View::Magnified, 0, {1015, 1015}, std::nullopt, Route::DirectCall},
    {"DirectColumnPastTheStrip", View::Magnified, 0, {1015, 505}, std::nullopt, Route::DirectCall},
    {"DirectRowPastTheStrip", View::Magnified, 0, {505, 1015}, std::nullopt, Route::DirectCall},
    {"DirectColumnBeforeTheField", View::Magnified, 0, {-5, 505}, std::nullopt, Route::DirectCall},
    {"DirectRowBeforeTheField", View::Magnified, 0, {505, -5}, std::nullopt, Route::DirectCall},
};

std::string EdgeName(const testing::TestParamInfo<EdgeCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Window, PressAtTheEdge, testing::ValuesIn(kEdges), EdgeName);

}  // namespace
