// The board keeps each place's last disc back until the picture box needs
// its pixels. Whatever the sequence of presses, generations, wipes, full
// redraws, switches of size and pans, the image read back and the screen
// after a repaint must be exactly what drawing each disc straight away
// makes. ctest runs the suite at device pixel ratios 1, 1.5 and 2.

#include "board/boardcanvas.h"
#include "board/zoomandpan.h"
#include "sim/cellstate.h"
#include "tests/support/screenpixels.h"
#include "toolkit/picturebox.h"
#include "toolkit/repaintclock.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace {

constexpr double kFrameSize = 500;  // logical pixels, border included

// The board in its frame, as the window holds it, and the same board drawn
// at once: a box of the same size that holds nothing back, never shown.
class Boards {
public:
    Boards() : board(new PictureBox(&frame)) {
        frame.setGeometry(30, 30, static_cast<int>(kFrameSize), static_cast<int>(kFrameSize));
        frame.setScaleWidth(kWholeBoardSize);
        frame.setScaleHeight(kWholeBoardSize);
        for (PictureBox* box : {board, &reference}) {
            box->setBackColor(CellColor(0));
            box->setFillColor(CellColor(1));
        }
        resize(kMagnifiedBoardSize);
        pan(372, 372);
        frame.show();
    }

    // As a switch of view does: the new size, the scale, and a full redraw.
    void resize(double frameUnits) {
        board->setOuterWidth(frameUnits);
        board->setOuterHeight(frameUnits);
        reference.resize(board->size());
        for (PictureBox* box : {board, &reference}) {
            box->setScaleWidth(kBoardUnits);
            box->setScaleHeight(kBoardUnits);
        }
    }
    // To even logical pixels, which are whole device pixels at a ratio of
    // 1.5 too: at an odd one the screen can show no image pixel for pixel.
    void pan(int left, int top) {
        const double perPixel = kWholeBoardSize / (kFrameSize - 2 * PictureBox::kBorderWidth);
        board->setLeft(-2 * left * perPixel);
        board->setTop(-2 * top * perPixel);
    }

    void drawCell(const CellState& cells, std::int16_t column, std::int16_t row) {
        DrawCell(*board, cells, column, row);
        const std::uint32_t color = CellColor(cells.cellGrid[column][row]);
        reference.setFillColor(color);
        reference.circle(10 * column + 5, 10 * row + 5, kDiscRadius, color);
    }
    void clear() {
        ClearBoard(*board);
        reference.cls();
    }
    void redraw(const CellState& cells) {
        RedrawCells(*board, cells);
        reference.cls();
        reference.setFillColor(CellColor(1));
        for (int column = 0; column < kFieldSize; ++column) {
            for (int row = 0; row < kFieldSize; ++row) {
                if (cells.cellGrid[column][row] == 1) {
                    reference.circle(10 * column + 5, 10 * row + 5, kDiscRadius, CellColor(1));
                }
            }
        }
    }

    PictureBox frame;
    PictureBox* const board;
    PictureBox reference;
};

std::string Mismatch(const QImage& image, const QImage& expected) {
    if (image.size() != expected.size()) {
        return "the image has another size";
    }
    for (int y = 0; y < image.height(); ++y) {
        if (std::memcmp(image.constScanLine(y), expected.constScanLine(y),
                        static_cast<std::size_t>(image.width()) * 4) != 0) {
            return "image row " + std::to_string(y) + " differs";
        }
    }
    return {};
}

// The board's drawing area in sight on the screen against the reference.
std::string ScreenMismatch(Boards& boards) {
    return ScreenMismatchInSight(*boards.board, boards.board->drawingRect(),
                                 boards.reference.image());
}

class HeldDiscs : public testing::TestWithParam<unsigned> {
protected:
    void SetUp() override { ASSERT_TRUE(QTest::qWaitForWindowExposed(&boards.frame)); }

    void Repaint() {
        QCoreApplication::processEvents();
        RepaintClock::of(&boards.frame)->frameNow();
    }

    Boards boards;
    CellState cells;
};

// A soup in a corner of the field that runs for a while, presses anywhere
// on the board's 101 x 101 places, and now and then a clear, a full redraw,
// a switch of size or a pan, which moves the sight over the board's edges
// and over the edges of its places.
TEST_P(HeldDiscs, ShowWhatDrawingStraightAwayShows) {
    std::mt19937 random(GetParam());
    const auto pick = [&](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    for (int column = 60; column < 90; ++column) {
        for (int row = 5; row < 35; ++row) {
            if (pick(3) == 0) {
                cells.ToggleCell(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
                boards.drawCell(cells, static_cast<std::int16_t>(column),
                                static_cast<std::int16_t>(row));
            }
        }
    }
    bool magnified = true;
    for (int step = 0; step < 1500 && !HasFailure(); ++step) {
        const int what = pick(100);
        if (what < 40) {
            cells.StepGeneration([&](std::int16_t column, std::int16_t row, std::int16_t) {
                boards.drawCell(cells, column, row);
            });
        } else if (what < 70) {
            const auto column = static_cast<std::int16_t>(pick(kFieldSize + 1));
            const auto row = static_cast<std::int16_t>(pick(kFieldSize + 1));
            cells.ToggleCell(column, row);
            boards.drawCell(cells, column, row);
        } else if (what < 72) {
            boards.clear();
            cells.ClearCells();
        } else if (what < 74) {
            boards.redraw(cells);
        } else if (what < 76) {
            magnified = !magnified;
            boards.resize(magnified ? kMagnifiedBoardSize : kWholeBoardSize);
            boards.pan(0, 0);
            boards.redraw(cells);
        } else if (what < 84) {
            if (magnified) {
                boards.pan(pick(745), pick(745));
            }
        } else if (what < 88) {
            EXPECT_EQ(Mismatch(boards.board->image(), boards.reference.image()), "")
                << "at step " << step;
        } else {
            Repaint();
            EXPECT_EQ(ScreenMismatch(boards), "") << "at step " << step;
        }
    }
    Repaint();
    EXPECT_EQ(ScreenMismatch(boards), "") << "at the end";
    EXPECT_EQ(Mismatch(boards.board->image(), boards.reference.image()), "") << "at the end";
}

INSTANTIATE_TEST_SUITE_P(Seeds, HeldDiscs, testing::Values(1u, 2u, 3u));

// With the sight at each even pixel of a stretch of pans, a disc at every
// place at once: the repaint shows those in sight, up to the sight's last
// pixel whether or not a place begins there.
TEST_F(HeldDiscs, ShowEveryPlaceUpToTheEdgesOfSight) {
    for (int pan = 0; pan < 120 && !HasFailure(); ++pan) {
        boards.pan(pan, pan);
        Repaint();
        for (std::int16_t column = 0; column <= kFieldSize; ++column) {
            for (std::int16_t row = 0; row <= kFieldSize; ++row) {
                cells.ToggleCell(column, row);
                boards.drawCell(cells, column, row);
            }
        }
        Repaint();
        EXPECT_EQ(ScreenMismatch(boards), "") << "with the sight from pixel " << 2 * pan;
    }
}

}  // namespace
