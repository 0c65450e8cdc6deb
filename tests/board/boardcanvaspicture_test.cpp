// The board as presses, generations, clears, switches of view and pans
// leave it, against a board painted from scratch with the cells as they
// stand: on screen, where it is in sight, and in its image. ctest runs it
// at device pixel ratios 1, 1.25, 1.5, 1.75 and 2.

#include "board/boardcanvas.h"
#include "board/boardviews.h"
#include "sim/cellstate.h"
#include "tests/support/screenpixels.h"
#include "toolkit/discgrid.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTest>

#include <cmath>
#include <random>
#include <string>

namespace {

struct FramedBoard {
    FramedBoard() : board(new DiscGrid(&frame)) {
        frame.setGeometry(40, 40, 500, 500);
        setUpBoard(*board);
    }

    void place(const BoardViewSettings& view, double left, double top) {
        placeBoardInFrame(frame, *board, view, left, top);
    }

    PictureBox frame;
    DiscGrid* const board;
};

// A pan offset that puts the board at a multiple of 4 logical pixels in its
// window, where a device pixel begins at each ratio, so that the screen can
// show the image pixel for pixel.
double alignedOffset(unsigned value) {
    double units = value % 3031;
    while (std::lround(units * 496 / 1010) % 4 != 0) {
        --units;
    }
    return -units;
}

class BoardPicture : public testing::TestWithParam<unsigned> {
protected:
    void SetUp() override {
        framed.place(kMagnifiedView, -1515, -1515);
        framed.frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&framed.frame));
    }

    // A board painted from scratch in the same view and place.
    QImage paintedFromScratch() {
        FramedBoard fresh;
        fresh.place(magnified ? kMagnifiedView : kWholeView, board.left(), board.top());
        RedrawCells(*fresh.board, cells);
        return fresh.board->image();
    }

    void takeRandomStep(std::mt19937& random) {
        const unsigned pick = random() % 100;
        if (pick < 55) {
            const auto column = static_cast<std::int16_t>(random() % kFieldSize);
            const auto row = static_cast<std::int16_t>(random() % kFieldSize);
            cells.ToggleCell(column, row);
            DrawCell(board, cells, column, row);
        } else if (pick < 85) {
            cells.StepGeneration([this](std::int16_t column, std::int16_t row, std::int16_t) {
                DrawCell(board, cells, column, row);
            });
        } else if (pick < 88) {
            ClearBoard(board);
            cells.ClearCells();
        } else if (pick < 93) {
            magnified = !magnified;
            const double offset = magnified ? alignedOffset(random()) : 0.0;
            framed.place(magnified ? kMagnifiedView : kWholeView, offset, offset);
            RedrawCells(board, cells);
        } else if (magnified) {
            board.setLeft(alignedOffset(random()));
            board.setTop(alignedOffset(random()));
        }
    }

    FramedBoard framed;
    DiscGrid& board = *framed.board;
    CellState cells;
    bool magnified = true;
};

TEST_P(BoardPicture, ShowsWhatPaintingItFromScratchShows) {
    std::mt19937 random(GetParam());
    // A soup in the middle, to give the generations something to change.
    for (int i = 0; i < 1500; ++i) {
        const auto column = static_cast<std::int16_t>(30 + random() % 40);
        const auto row = static_cast<std::int16_t>(30 + random() % 40);
        cells.ToggleCell(column, row);
        DrawCell(board, cells, column, row);
    }
    for (int step = 0; step < 400; ++step) {
        takeRandomStep(random);
        if (random() % 12 == 0) {
            board.showChanges();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            const QImage expected = paintedFromScratch();
            ASSERT_EQ(screenMismatchInSight(board, board.drawingRect(), expected), "")
                << "on screen at step " << step;
            ASSERT_TRUE(board.image() == expected) << "in the image at step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, BoardPicture, testing::Values(1u, 2u));

}  // namespace
