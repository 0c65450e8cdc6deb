// START, STOP and clear, watched on the board and read back from the text box.

#include "e2etest.h"

#include <QRegularExpression>

using namespace screen;

namespace {

const Cells kStillBlock = cellsFromPicture(10, 10, "OO\nOO");
// Heading for the bottom-right corner, where it ends as a block after
// 15 generations (as Golly shows it on a bounded 100 x 100 field).
const Cells kGlider = cellsFromPicture(94, 94, ".O.\n..O\nOOO");
const Cells kCornerBlock = cellsFromPicture(98, 98, "OO\nOO");
constexpr int kGliderSettles = 15;
// The blinker's phase tells whether the board shows an even or an odd generation.
const Cells kBlinkerEven = cellsFromPicture(50, 49, "O\nO\nO");
const Cells kBlinkerOdd = cellsFromPicture(49, 50, "OOO");

Cells operator|(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// The generation count from Text1's "COUNT n", or -1.
int countIn(const std::optional<QString>& text) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^COUNT (\\d+)$")).match(text.value_or(QString()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

}  // namespace

class Run : public E2eTest {
protected:
    // Clicks START and waits until the button reads something else.
    ::testing::AssertionResult start() { return clickButtonAndWaitForNewCaption(kComStart); }
    // Clicks STOP and waits until the button reads START again.
    ::testing::AssertionResult stop() {
        if (!app->click(kComStart.center()) || !app->parkPointer()) {
            return ::testing::AssertionFailure() << app->error().toStdString();
        }
        return captionBecomes(firstShot, kComStart);
    }
};

TEST_F(Run, GliderEndsAsCornerBlockAndTheBoardShowsTheCountedGeneration) {
    ASSERT_TRUE(clickButtonAndWaitForNewCaption(kCmdKakudai));
    const Cells field = kStillBlock | kGlider | kBlinkerEven;
    ASSERT_TRUE(app->clickCells(boardFor(View::Whole), field));
    ASSERT_TRUE(boardShows(View::Whole, {}, field, kFrameInner));
    ASSERT_TRUE(app->typeIntoText1(QStringLiteral("hello")));
    ASSERT_EQ(app->readText1(), QStringLiteral("hello"));

    ASSERT_TRUE(start());
    const Cells settled = kStillBlock | kCornerBlock;
    const Board whole = boardFor(View::Whole);
    ASSERT_TRUE(app->waitFor([&](const QImage& client) {
        return boardMismatch(client, whole, settled | kBlinkerEven, kFrameInner).empty() ||
               boardMismatch(client, whole, settled | kBlinkerOdd, kFrameInner).empty();
    })) << "the glider never became the corner block; screenshot kept at "
        << keepScreenshot(app->lastShot(), "running");
    ASSERT_TRUE(stop());
    const int count = countIn(app->readText1());
    ASSERT_GE(count, kGliderSettles);
    EXPECT_TRUE(boardShows(View::Whole, {}, settled | (count % 2 == 0 ? kBlinkerEven : kBlinkerOdd),
                           kFrameInner))
        << "after " << count << " generations";

    // Counting goes on from there; only a clear resets it.
    const Cells shown = settled | (count % 2 == 0 ? kBlinkerEven : kBlinkerOdd);
    ASSERT_TRUE(start());
    ASSERT_TRUE(app->waitFor([&](const QImage& client) {
        return !boardMismatch(client, whole, shown, kFrameInner).empty();
    })) << "the blinker never turned";
    ASSERT_TRUE(stop());
    const int later = countIn(app->readText1());
    EXPECT_GT(later, count);
    EXPECT_TRUE(boardShows(View::Whole, {}, settled | (later % 2 == 0 ? kBlinkerEven : kBlinkerOdd),
                           kFrameInner))
        << "after " << later << " generations";

    ASSERT_TRUE(app->click(kCmdCls.center()));
    EXPECT_TRUE(boardShows(View::Whole, {}, {}, kFrameInner));
    EXPECT_EQ(app->readText1(), QString());
}

// The clear leaves the timer alone: the button goes on reading STOP, a cell
// pressed after the clear dies at a following tick, and the count starts
// again from the clear.
TEST_F(Run, ClearDuringARunEmptiesTheBoardAndTheRunGoesOn) {
    const Board magnified = boardFor(View::Magnified);
    ASSERT_TRUE(app->clickCells(magnified, kBlinkerEven));
    ASSERT_TRUE(boardShows(View::Magnified, {}, kBlinkerEven));
    ASSERT_TRUE(start());
    const QImage running = app->lastShot();

    ASSERT_TRUE(app->click(kCmdCls.center()));
    ASSERT_TRUE(boardShows(View::Magnified, {}, {}));
    ASSERT_TRUE(app->click(magnified.centrePixel({44, 44})));
    ASSERT_TRUE(app->parkPointer());
    EXPECT_TRUE(captionBecomes(running, kComStart)) << "the button no longer reads STOP";
    ASSERT_TRUE(stop());
    // The press reached the program before STOP did, so only a tick
    // between the two can have taken the cell away.
    EXPECT_TRUE(boardShows(View::Magnified, {}, {})) << "the cell pressed during the run lives";
    EXPECT_GE(countIn(app->readText1()), 1);
}
