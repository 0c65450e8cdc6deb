// The board's drawing, read back pixel by pixel from its picture and
// from the screen, in the magnified and the whole view. ctest runs the suite
// at a device pixel ratio of 1 and again at 2 (QT_SCALE_FACTOR=2).

#include "board/boardcanvas.h"
#include "board/boardviews.h"
#include "sim/cellstate.h"
#include "tests/support/screenpixels.h"
#include "toolkit/discgrid.h"
#include "toolkit/discraster.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

inline std::ostream& operator<<(std::ostream& out, Cell cell) {
    return out << "(" << cell.column << ", " << cell.row << ")";
}

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kDarkBlue = qRgb(0, 0, 0x80);

// Columns and rows 0 to 100: the field, and the strip beyond it where no
// disc may show.
constexpr int kCellsPerAxis = kFieldSize + 1;

// A disc's centre is placed on the nearest pixel centre or corner, so its
// pixels may lie up to sqrt(2) / 2 device pixels off the exact circle either
// way.
constexpr double kCentreSnap = 0.71;

std::string describe(int x, int y) {
    return '(' + std::to_string(x) + ", " + std::to_string(y) + ')';
}

// What a board image shows, worked out from its pixels alone: the disc of
// cell (c, r) is to be the dark-blue pixels whose centres lie within 4 board
// units of (10c + 5, 10r + 5), without a hole and touching no other disc,
// and every disc the same shape.
struct Reading {
    std::vector<Cell> discs;  // the cells whose disc is there whole, in scan order
    std::vector<std::string> faults;
    // The fewest pixels between the boxes of two discs side by side or one
    // above the other; -1 without such a pair.
    int narrowestGap = -1;
};

Reading readBoard(const QImage& image) {
    Reading reading;
    // Takes the text lazily: a broken drawing can have millions of faults.
    const auto fault = [&reading](const auto& text) {
        if (reading.faults.size() < 10) {
            reading.faults.push_back(text());
        }
    };
    const int width = image.width();
    const int height = image.height();
    const double perUnit = width / kBoardUnits;
    const double radius = kDiscRadius * perUnit;
    const auto cellOf = [perUnit](int pixel) {
        return static_cast<int>(std::floor((pixel + 0.5) / perUnit / 10.0));
    };
    const auto centreOf = [perUnit](int index) { return (10.0 * index + 5.0) * perUnit; };
    const auto at = [width](int x, int y) { return static_cast<std::size_t>(y) * width + x; };

    // Which cell's disc each dark-blue pixel belongs to: the cell whose
    // square holds the pixel's centre.
    std::vector<int> owner(static_cast<std::size_t>(width) * height, -1);
    std::vector<bool> inked(kCellsPerAxis * kCellsPerAxis, false);
    std::vector<QRect> boxes(kCellsPerAxis * kCellsPerAxis);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x] | 0xFF000000u;
            if (pixel == kBlack) {
                continue;
            }
            if (pixel != kDarkBlue) {
                fault(
                    [&] { return "pixel " + describe(x, y) + " is neither black nor dark blue"; });
                continue;
            }
            const int column = cellOf(x);
            const int row = cellOf(y);
            if (std::hypot(x + 0.5 - centreOf(column), y + 0.5 - centreOf(row)) >
                radius + kCentreSnap) {
                fault([&] {
                    return "pixel " + describe(x, y) + " lies outside the disc of cell " +
                           describe(column, row);
                });
                continue;
            }
            const int cell = column * kCellsPerAxis + row;
            owner[at(x, y)] = cell;
            inked[cell] = true;
            boxes[cell] |= QRect(x, y, 1, 1);
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int here = owner[at(x, y)];
            if (here < 0) {
                continue;
            }
            const int neighbours[4][2] = {{x + 1, y}, {x - 1, y + 1}, {x, y + 1}, {x + 1, y + 1}};
            for (const auto& [nx, ny] : neighbours) {
                if (nx < 0 || nx >= width || ny >= height) {
                    continue;
                }
                const int there = owner[at(nx, ny)];
                if (there >= 0 && there != here) {
                    fault([&] {
                        return "the discs of cells " +
                               describe(here / kCellsPerAxis, here % kCellsPerAxis) + " and " +
                               describe(there / kCellsPerAxis, there % kCellsPerAxis) +
                               " touch at " + describe(x, y);
                    });
                }
            }
        }
    }
    // Where the full radius would square the discs off or make neighbours
    // meet, they are drawn with a smaller one.
    const double solid =
        DiscRaster(radius, static_cast<int>(std::floor(10.0 * perUnit))).radius() - kCentreSnap;
    for (int column = 0; column < kCellsPerAxis; ++column) {
        for (int row = 0; row < kCellsPerAxis; ++row) {
            const int cell = column * kCellsPerAxis + row;
            if (!inked[cell]) {
                continue;
            }
            const double cx = centreOf(column);
            const double cy = centreOf(row);
            bool whole = true;
            for (int y = static_cast<int>(cy - solid); y <= static_cast<int>(cy + solid); ++y) {
                for (int x = static_cast<int>(cx - solid); x <= static_cast<int>(cx + solid); ++x) {
                    if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > solid) {
                        continue;
                    }
                    if (x >= width || y >= height || owner[at(x, y)] != cell) {
                        fault([&] {
                            return "the disc of cell " + describe(column, row) + " misses pixel " +
                                   describe(x, y);
                        });
                        whole = false;
                    }
                }
            }
            if (whole) {
                reading.discs.push_back(
                    {static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)});
            }
        }
    }
    // The one shape: every disc's pixels, from its box's corner, as the
    // first disc's are.
    const auto shapeOf = [&](int cell) {
        const QRect box = boxes[static_cast<std::size_t>(cell)];
        std::vector<bool> shape;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                shape.push_back(owner[at(x, y)] == cell);
            }
        }
        return std::make_pair(box.size(), shape);
    };
    const auto indexOf = [](Cell cell) { return cell.column * kCellsPerAxis + cell.row; };
    if (!reading.discs.empty()) {
        const auto first = shapeOf(indexOf(reading.discs.front()));
        for (const Cell cell : reading.discs) {
            if (shapeOf(indexOf(cell)) != first) {
                fault([&] {
                    return "the disc of cell " + describe(cell.column, cell.row) +
                           " has another shape than that of cell " +
                           describe(reading.discs.front().column, reading.discs.front().row);
                });
            }
        }
    }
    for (int column = 0; column < kCellsPerAxis; ++column) {
        for (int row = 0; row < kCellsPerAxis; ++row) {
            const QRect& box = boxes[static_cast<std::size_t>(column * kCellsPerAxis + row)];
            const auto gap = [&](const QRect& next, int between) {
                if (!box.isNull() && !next.isNull() &&
                    (reading.narrowestGap < 0 || between < reading.narrowestGap)) {
                    reading.narrowestGap = between;
                }
            };
            if (column + 1 < kCellsPerAxis) {
                const QRect& right =
                    boxes[static_cast<std::size_t>((column + 1) * kCellsPerAxis + row)];
                gap(right, right.left() - box.right() - 1);
            }
            if (row + 1 < kCellsPerAxis) {
                const QRect& below =
                    boxes[static_cast<std::size_t>(column * kCellsPerAxis + row + 1)];
                gap(below, below.top() - box.bottom() - 1);
            }
        }
    }
    return reading;
}

std::vector<Cell> everyCellUpTo(int last) {
    std::vector<Cell> cells;
    for (std::int16_t column = 0; column <= last; ++column) {
        for (std::int16_t row = 0; row <= last; ++row) {
            cells.push_back({column, row});
        }
    }
    return cells;
}

struct ViewCase {
    const char* name;
    const BoardViewSettings* view;
    int drawingArea;   // logical pixels across and down
    int narrowestGap;  // device pixels between neighbouring discs, at least
};

const ViewCase kViews[] = {
    {"Magnified", &kMagnifiedView, 1980, 4},
    {"Whole", &kWholeView, 492, 1},
};

void PrintTo(const ViewCase& view, std::ostream* out) {
    *out << view.name;
}

std::string viewName(const testing::TestParamInfo<ViewCase>& info) {
    return info.param.name;
}

// The board inside a 500 x 500 pixel frame, sized and placed as the window
// has it in the view: the magnified board centred.
struct FramedBoard {
    explicit FramedBoard(const BoardViewSettings& view) : board(new DiscGrid(&frame)) {
        frame.setGeometry(40, 40, 500, 500);
        setUpBoard(*board);
        const double edge = centredEdge(view.boardSize);
        placeBoardInFrame(frame, *board, view, edge, edge);
    }

    PictureBox frame;
    DiscGrid* const board;
};

class BoardInFrame : public testing::TestWithParam<ViewCase> {
protected:
    void setAndDraw(const std::vector<Cell>& live) {
        for (const Cell cell : live) {
            cells.cellGrid[cell.column][cell.row] = 1;
            DrawCell(*board, cells, cell.column, cell.row);
        }
    }

    // The screen's pixel at the centre of a cell's disc: what the window's
    // backing store holds after the last repaint.
    QRgb onScreen(Cell cell) {
        const QRect area = board->drawingRect();
        const double perUnit = area.width() / kBoardUnits;
        const QPointF onBoard(area.left() + (10.0 * cell.column + 5.0) * perUnit,
                              area.top() + (10.0 * cell.row + 5.0) * perUnit);
        // The pixel that holds the disc's centre, which every disc covers.
        const QPoint centre(static_cast<int>(std::floor(onBoard.x())),
                            static_cast<int>(std::floor(onBoard.y())));
        const std::optional<QRgb> pixel = screenPixel(*board, centre);
        if (!pixel) {
            ADD_FAILURE() << "the window's backing store is not an image";
            return 0;
        }
        return *pixel;
    }

    FramedBoard framed{*GetParam().view};
    PictureBox& frame = framed.frame;
    DiscGrid* const board = framed.board;
    CellState cells;
};

// The size in pixels that the readings of the view assume.
TEST_P(BoardInFrame, DrawingAreaHasTheViewsSize) {
    EXPECT_EQ(board->drawingRect().size(), QSize(GetParam().drawingArea, GetParam().drawingArea));
}

// Every cell of the field live: the densest board there is.
TEST_P(BoardInFrame, EveryDiscIsTheSameRoundDotInsideItsCellAndApartFromItsNeighbours) {
    setAndDraw(everyCellUpTo(kFieldSize - 1));
    const Reading reading = readBoard(board->image());
    EXPECT_EQ(reading.faults, std::vector<std::string>{});
    EXPECT_EQ(reading.discs, everyCellUpTo(kFieldSize - 1));
    EXPECT_GE(reading.narrowestGap, GetParam().narrowestGap);
}

TEST_P(BoardInFrame, BlackDiscOverABlueOneLeavesNoBlue) {
    setAndDraw(everyCellUpTo(kFieldSize - 1));
    for (const Cell cell : everyCellUpTo(kFieldSize - 1)) {
        cells.cellGrid[cell.column][cell.row] = 0;
        DrawCell(*board, cells, cell.column, cell.row);
    }
    const Reading reading = readBoard(board->image());
    EXPECT_EQ(reading.faults, std::vector<std::string>{});
    EXPECT_EQ(reading.discs, std::vector<Cell>{});
}

TEST_P(BoardInFrame, ClearBoardWipesEveryDisc) {
    setAndDraw({{0, 0}, {50, 50}, {99, 0}, {0, 99}, {99, 99}});
    ClearBoard(*board);
    const Reading reading = readBoard(board->image());
    EXPECT_EQ(reading.faults, std::vector<std::string>{});
    EXPECT_EQ(reading.discs, std::vector<Cell>{});
}

TEST_P(BoardInFrame, DiscsOutliveCoveringAndPanning) {
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const Cell inSight{50, 50};
    const Cell corner{5, 5};  // out of sight in the magnified view
    setAndDraw({inSight, corner});
    board->showChanges();
    EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen(inSight) == kDarkBlue; }));

    frame.hide();
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen(inSight) == kDarkBlue; }));

    board->setLeft(0);
    board->setTop(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen(corner) == kDarkBlue; }));
    EXPECT_EQ(readBoard(board->image()).discs, (std::vector<Cell>{corner, inSight}));
}

INSTANTIATE_TEST_SUITE_P(Board, BoardInFrame, testing::ValuesIn(kViews), viewName);

// The suites draw at ratios 1 and 2; the gaps hold at the ratios between and
// beyond too, worked out from where the disc grid puts a disc: on the pixel
// centre or corner nearest to its own, with the shape of its radius in
// pixels.
TEST(DiscGeometry, NeighbouringDiscsStayApartAtPixelRatiosOneToThree) {
    for (const ViewCase& view : kViews) {
        for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
            const double perUnit = std::lround(view.drawingArea * ratio) / kBoardUnits;
            const DiscRaster disc(kDiscRadius * perUnit,
                                  static_cast<int>(std::floor(10.0 * perUnit)));
            const auto centre = [&](int index) {
                return disc.anchorPixel((10.0 * index + 5.0) * perUnit);
            };
            int narrowest = view.drawingArea * 3;
            for (int index = 0; index + 1 < kFieldSize; ++index) {
                narrowest = std::min(narrowest, (centre(index + 1) + disc.first()) -
                                                    (centre(index) + disc.last()) - 1);
            }
            EXPECT_GE(narrowest, view.narrowestGap) << view.name << " view at ratio " << ratio;
        }
    }
}

struct FieldCase {
    const char* name;
    std::vector<Cell> live;  // of the field proper
};

void PrintTo(const FieldCase& field, std::ostream* out) {
    *out << field.name;
}

const FieldCase kFields[] = {
    {"EmptyField", {}},
    {"GlidersInOppositeCorners",
     {{0, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {97, 98}, {98, 99}, {99, 97}, {99, 98}, {99, 99}}},
    {"FullField", everyCellUpTo(kFieldSize - 1)},
};

class RedrawCellsTest : public testing::TestWithParam<std::tuple<ViewCase, FieldCase>> {};

std::string viewAndFieldName(const testing::TestParamInfo<RedrawCellsTest::ParamType>& info) {
    return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

// Cells at index 100, outside the field proper, hold 1 and are not drawn.
// The board has just drawn a dead cell, as after a press that empties one,
// which leaves black as its fill colour.
TEST_P(RedrawCellsTest, DrawsEveryLiveFieldCellAndNothingElse) {
    const auto& [view, field] = GetParam();
    FramedBoard framed(*view.view);
    DiscGrid& board = *framed.board;
    DrawCell(board, CellState(), 0, 0);

    CellState cells;
    for (const Cell outside : {Cell{100, 3}, Cell{3, 100}, Cell{100, 100}}) {
        cells.ToggleCell(outside.column, outside.row);
    }
    for (const Cell cell : field.live) {
        cells.ToggleCell(cell.column, cell.row);
    }
    RedrawCells(board, cells);

    const Reading reading = readBoard(board.image());
    EXPECT_EQ(reading.faults, std::vector<std::string>{});
    EXPECT_EQ(reading.discs, field.live);
}

INSTANTIATE_TEST_SUITE_P(Board, RedrawCellsTest,
                         testing::Combine(testing::ValuesIn(kViews), testing::ValuesIn(kFields)),
                         viewAndFieldName);

struct PointCase {
    const char* name;
    float x;
    float y;
    Cell cell;
};

void PrintTo(const PointCase& point, std::ostream* out) {
    *out << point.name;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

const PointCase kPoints[] = {
    {"Origin", 0.0f, 0.0f, {0, 0}},
    {"JustInsideTheFirstCell", 9.99f, 9.99f, {0, 0}},
    {"StartOfTheSecondCell", 10.0f, 10.0f, {1, 1}},
    {"EndOfTheLastColumn", 999.9f, 0.0f, {99, 0}},
    {"StripBeyondTheLastColumn", 1000.0f, 500.0f, {100, 50}},
    {"StripBeyondTheLastRow", 500.0f, 1000.0f, {50, 100}},
    {"FarCornerOfTheBoard", 1009.9f, 1009.9f, {100, 100}},
    {"LastPointBeforeTheRightEdge", std::nextafter(1010.0f, 0.0f), 5.0f, {100, 0}},
    // Off the board: the axis gives no cell, whatever a conversion would make
    // of the value.
    {"JustLeftOfTheBoard", -0.01f, 5.0f, {kNoCell, 0}},
    {"RightEdgeOfTheBoard", 1010.0f, 5.0f, {kNoCell, 0}},
    {"BottomEdgeOfTheBoard", 5.0f, 1010.0f, {0, kNoCell}},
    {"FarLeftOfTheBoard", -4e5f, 5.0f, {kNoCell, 0}},
    {"FarRightOfTheBoard", 4e5f, 5.0f, {kNoCell, 0}},
    {"FarAboveTheBoard", 5.0f, -4e5f, {0, kNoCell}},
    {"FarBelowTheBoard", 5.0f, 4e5f, {0, kNoCell}},
    {"ColumnNotANumber", kNaN, 5.0f, {kNoCell, 0}},
    {"RowNotANumber", 5.0f, kNaN, {0, kNoCell}},
    {"ColumnPlusInfinity", kInfinity, 5.0f, {kNoCell, 0}},
    {"ColumnMinusInfinity", -kInfinity, 5.0f, {kNoCell, 0}},
    {"RowPlusInfinity", 5.0f, kInfinity, {0, kNoCell}},
    {"RowMinusInfinity", 5.0f, -kInfinity, {0, kNoCell}},
};

class CellFromPointTest : public testing::TestWithParam<PointCase> {};

std::string pointName(const testing::TestParamInfo<PointCase>& info) {
    return info.param.name;
}

TEST_P(CellFromPointTest, GivesTheCellWhoseSquareHoldsThePoint) {
    EXPECT_EQ(CellFromPoint(GetParam().x, GetParam().y), GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(Board, CellFromPointTest, testing::ValuesIn(kPoints), pointName);

TEST(CellColorTest, DeadIsBlackAndLiveIsDarkBlue) {
    EXPECT_EQ(CellColor(0), 0x000000u);
    EXPECT_EQ(CellColor(1), 0x800000u);
}

}  // namespace
