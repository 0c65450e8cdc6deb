// Presses on the board, through the window system's queue as a user's come:
// any button and modifier flips the cell under the point in either view, a
// double-click flips it twice, and the board's border takes no press; and a
// press outside the field proper, in the strip of column and row 100 along
// the board's far edges or (by a direct call of the press handler) anywhere
// off the board, changes no cell and no pixel of the board.

#include "tests/ui/shownwindow.h"
#include "toolkit/picturebox.h"
#include "ui/frmvivarium.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <tuple>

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
    press(cell, GetParam().button, GetParam().modifiers);
    EXPECT_EQ(valueOf(cell), 1);
    EXPECT_EQ(window.cells().pressCol, cell.column);
    EXPECT_EQ(window.cells().pressRow, cell.row);
    EXPECT_TRUE(screenShows(cell, kDarkBlue));

    press(cell, GetParam().button, GetParam().modifiers);
    EXPECT_EQ(valueOf(cell), 0);
    EXPECT_FALSE(discDrawn(cell));
    EXPECT_TRUE(screenShows(cell, kBlack));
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

std::string pressName(const testing::TestParamInfo<PressCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Window, AnyPress, testing::ValuesIn(kPresses), pressName);

using Editing = ShownWindow;

TEST_F(Editing, DoubleClickFlipsTheCellTwice) {
    const Cell cell{52, 44};
    QSignalSpy presses(window.picvivarium, &PictureBox::mouseDown);
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, windowPointOf(cell));
    EXPECT_EQ(presses.count(), 2);
    EXPECT_EQ(valueOf(cell), 0);
    EXPECT_EQ(window.cells().pressCol, cell.column);
    EXPECT_EQ(window.cells().pressRow, cell.row);
    EXPECT_FALSE(discDrawn(cell));
}

TEST_F(Editing, FrameCentreHoldsTheSameCellInBothViews) {
    const QPoint frameCentre =
        window.picCago->mapTo(&window, window.picCago->drawingRect().topLeft() + QPoint(248, 248));
    pressAt(frameCentre);
    EXPECT_EQ(valueOf({50, 50}), 1);
    QTest::mouseClick(window.cmdkakudai, Qt::LeftButton);
    EXPECT_TRUE(screenShows({50, 50}, kDarkBlue));
    pressAt(frameCentre);
    EXPECT_EQ(valueOf({50, 50}), 0);
    EXPECT_TRUE(screenShows({50, 50}, kBlack));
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
    ASSERT_TRUE(frameInner.contains(windowPointOf(cell)));
    press(cell);
    EXPECT_EQ(valueOf(cell), 1);
    EXPECT_EQ(window.cells().pressCol, cell.column);
    EXPECT_EQ(window.cells().pressRow, cell.row);
    EXPECT_TRUE(screenShows(cell, kDarkBlue));
}

const CellCase kCellCases[] = {
    {"WholeFirstCell", View::Whole, {0, 0}},
    {"WholeLastFieldCell", View::Whole, {99, 99}},
    {"WholeInnerCell", View::Whole, {37, 81}},
    {"MagnifiedFirstCell", View::Magnified, {0, 0}},
    {"MagnifiedLastFieldCell", View::Magnified, {99, 99}},
    {"MagnifiedInnerCell", View::Magnified, {37, 81}},
};

std::string cellCaseName(const testing::TestParamInfo<CellCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Window, PressInView, testing::ValuesIn(kCellCases), cellCaseName);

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
    bool reported;  // whether the board reports the press to the handler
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
        pressAt(window.picvivarium->mapTo(&window, point));
    } else {
        window.picvivarium_MouseDown(1, 0, static_cast<float>(point.x()),
                                     static_cast<float>(point.y()));
    }

    CellStore expected{};
    if (GetParam().flipped) {
        expected[GetParam().flipped->column][GetParam().flipped->row] = 1;
    }
    EXPECT_EQ(presses.count(), GetParam().reported ? 1 : 0);
    EXPECT_TRUE(window.cells().cellGrid == expected);
    const Cell pressed = GetParam().flipped.value_or(Cell{0, 0});
    EXPECT_EQ(window.cells().pressCol, pressed.column);
    EXPECT_EQ(window.cells().pressRow, pressed.row);
}

const EdgeCase kEdges[] = {
    {"WholeTopLeftBorder", View::Whole, 0, {0, 0}, false, std::nullopt},
    {"WholeLeftBorderInnerLine", View::Whole, 0, {1, 250}, false, std::nullopt},
    {"WholeFirstDrawingPixel", View::Whole, 0, {2, 2}, true, Cell{0, 0}},
    // The last pixel of the drawing area lies in the strip of column and row
    // 100: reported, and nothing flipped.
    {"WholeLastDrawingPixel", View::Whole, 0, {493, 493}, true, std::nullopt},
    {"WholeBottomRightBorder", View::Whole, 0, {494, 494}, false, std::nullopt},
    {"WholeBottomBorderOuterLine", View::Whole, 0, {250, 495}, false, std::nullopt},
    {"MagnifiedTopLeftBorder", View::Magnified, 0, {1, 1}, false, std::nullopt},
    {"MagnifiedFirstDrawingPixel", View::Magnified, 0, {2, 2}, true, Cell{0, 0}},
    {"MagnifiedLastDrawingPixel", View::Magnified, 3030, {1981, 1981}, true, std::nullopt},
    // A direct call can bring any point; only one that maps to 0 to 99 on
    // both axes flips a cell.
    {"DirectLastStripCell",
     View::Magnified,
     0,
     {1005, 1005},
     false,
     std::nullopt,
     Route::DirectCall},
    {"DirectPastTheStrip",
     View::Magnified,
     0,
     {1015, 1015},
     false,
     std::nullopt,
     Route::DirectCall},
    {"DirectColumnPastTheStrip",
     View::Magnified,
     0,
     {1015, 505},
     false,
     std::nullopt,
     Route::DirectCall},
    {"DirectRowPastTheStrip",
     View::Magnified,
     0,
     {505, 1015},
     false,
     std::nullopt,
     Route::DirectCall},
    {"DirectColumnBeforeTheField",
     View::Magnified,
     0,
     {-5, 505},
     false,
     std::nullopt,
     Route::DirectCall},
    {"DirectRowBeforeTheField",
     View::Magnified,
     0,
     {505, -5},
     false,
     std::nullopt,
     Route::DirectCall},
};

std::string edgeName(const testing::TestParamInfo<EdgeCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Window, PressAtTheEdge, testing::ValuesIn(kEdges), edgeName);

struct OffFieldCase {
    const char* name;
    float x;  // board units
    float y;
    Route route;
};

void PrintTo(const OffFieldCase& press, std::ostream* out) {
    *out << press.name;
}

// Live cells beside the strip, so that a disc drawn over the strip or a
// wipe would show in the image.
const Cell kBesideTheStrip[] = {{99, 99}, {99, 50}, {50, 99}};

class PressOffTheField : public ShownWindow,
                         public testing::WithParamInterface<std::tuple<View, OffFieldCase>> {};

TEST_P(PressOffTheField, ChangesNoCellAndNoPixel) {
    const auto& [view, press] = GetParam();
    if (view == View::Whole) {
        QTest::mouseClick(window.cmdkakudai, Qt::LeftButton);
    } else {
        // The strip along the right and bottom edges in sight.
        window.hsbVivarium->setValue(3030);
        window.VScroll1->setValue(3030);
    }
    for (const Cell cell : kBesideTheStrip) {
        window.picvivarium_MouseDown(1, 0, 10.0f * cell.column + 5.0f, 10.0f * cell.row + 5.0f);
    }
    const CellState before = window.cells();
    const QImage imageBefore = window.picvivarium->image().copy();

    QSignalSpy presses(window.picvivarium, &PictureBox::mouseDown);
    if (press.route == Route::Queue) {
        const QPoint at = windowPointAt(press.x, press.y);
        const QRect frameInner(
            window.picCago->mapTo(&window, window.picCago->drawingRect().topLeft()),
            window.picCago->drawingRect().size());
        ASSERT_TRUE(frameInner.contains(at));
        pressAt(at);
        ASSERT_EQ(presses.count(), 1) << "the press did not reach the board";
        const QList<QVariant> reported = presses.takeFirst();
        ASSERT_GE(std::max(reported.at(2).toFloat(), reported.at(3).toFloat()), 1000.0f)
            << "the press did not land in the strip";
    } else {
        window.picvivarium_MouseDown(1, 0, press.x, press.y);
    }

    EXPECT_TRUE(window.cells().cellGrid == before.cellGrid);
    EXPECT_EQ(window.cells().pressCol, before.pressCol);
    EXPECT_EQ(window.cells().pressRow, before.pressRow);
    EXPECT_TRUE(window.picvivarium->image() == imageBefore);
    for (const Cell cell : kBesideTheStrip) {
        EXPECT_TRUE(discDrawn(cell)) << cell;
    }
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

const OffFieldCase kOffField[] = {
    // Real presses, at points whose pixels lie well inside the strip, and in
    // sight in both views.
    {"PressInTheColumnStrip", 1002.0f, 985.0f, Route::Queue},
    {"PressInTheRowStrip", 985.0f, 1008.0f, Route::Queue},
    {"PressInTheStripCorner", 1008.0f, 1002.0f, Route::Queue},
    // The handler called with the strip's first and last units.
    {"ColumnStripStart", 1000.0f, 505.0f, Route::DirectCall},
    {"ColumnStripEnd", 1009.99f, 505.0f, Route::DirectCall},
    {"RowStripStart", 505.0f, 1000.0f, Route::DirectCall},
    {"RowStripEnd", 505.0f, 1009.99f, Route::DirectCall},
    {"StripCornerStart", 1000.0f, 1000.0f, Route::DirectCall},
    {"StripCornerEnd", 1009.99f, 1009.99f, Route::DirectCall},
    // Points no press on the board gives, which no 16-bit index can hold.
    {"FarLeft", -4e5f, 505.0f, Route::DirectCall},
    {"FarRight", 4e5f, 505.0f, Route::DirectCall},
    {"FarAbove", 505.0f, -4e5f, Route::DirectCall},
    {"FarBelow", 505.0f, 4e5f, Route::DirectCall},
    {"ColumnNotANumber", kNaN, 505.0f, Route::DirectCall},
    {"RowNotANumber", 505.0f, kNaN, Route::DirectCall},
    {"ColumnPlusInfinity", kInfinity, 505.0f, Route::DirectCall},
    {"ColumnMinusInfinity", -kInfinity, 505.0f, Route::DirectCall},
    {"RowPlusInfinity", 505.0f, kInfinity, Route::DirectCall},
    {"RowMinusInfinity", 505.0f, -kInfinity, Route::DirectCall},
};

std::string offFieldName(const testing::TestParamInfo<PressOffTheField::ParamType>& info) {
    return std::string(std::get<0>(info.param) == View::Whole ? "Whole" : "Magnified") +
           std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Window, PressOffTheField,
                         testing::Combine(testing::Values(View::Magnified, View::Whole),
                                          testing::ValuesIn(kOffField)),
                         offFieldName);

}  // namespace
