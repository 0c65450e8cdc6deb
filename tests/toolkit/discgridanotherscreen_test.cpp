// The picture box moved, with its window, to a screen of another pixel
// ratio. ctest runs it on two off-screen screens, of ratios 1 and 2.

#include "tests/support/screenpixels.h"
#include "toolkit/discgrid.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <optional>
#include <utility>

namespace {

constexpr std::uint32_t kBlue = 0x800000;
constexpr QRgb kBlueRgb = PictureBox::toRgb(kBlue);
constexpr QRgb kBlackRgb = qRgb(0, 0, 0);

// Whether every pixel of the image is black.
bool allBlack(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) | 0xFF000000u) != kBlackRgb) {
                return false;
            }
        }
    }
    return true;
}

// Regression: a new pixel ratio, as when the window moves to a screen of
// another density, once gave the box a new blank image and lost everything
// drawn. The discs drawn before the move show at the new ratio, and what is
// drawn next still covers them.
TEST(AnotherScreen, BoxKeepsItsDiscsAtTheNewPixelRatio) {
    // A box twice the size of its frame's inner area, of 100 x 100 units, a
    // disc in sight and one hidden beyond the frame's edge.
    PictureBox frame;
    auto* const box = new DiscGrid(&frame);
    frame.setGeometry(40, 40, 204, 204);
    box->setOuterWidth(404);
    box->setOuterHeight(404);
    box->setBackColor(0x000000);
    box->setFillColor(kBlue);
    box->setScaleWidth(100);
    box->setScaleHeight(100);
    box->setGrid(2, 2, 50, 10);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QScreen* other = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() != frame.devicePixelRatioF()) {
            other = screen;
        }
    }
    if (other == nullptr) {
        GTEST_SKIP() << "needs screens of two pixel ratios, as twoscreens.json sets up";
    }
    // The places at (25, 25) and (75, 75); four logical pixels to a unit.
    box->fillDisc(0, 0);
    box->fillDisc(1, 1);
    box->showChanges();
    const QPoint inSightOnBox = box->drawingRect().topLeft() + QPoint(100, 100);
    const auto discCentres = [&] {
        const QImage image = box->image();
        const qreal perUnit = image.width() / 100.0;
        return std::pair{image.pixel((QPointF(25, 25) * perUnit).toPoint()),
                         image.pixel((QPointF(75, 75) * perUnit).toPoint())};
    };

    frame.windowHandle()->setScreen(other);
    frame.move(other->geometry().topLeft() + QPoint(40, 40));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return frame.devicePixelRatioF() == other->devicePixelRatio(); }));
    // A platform may keep the window's size in device pixels across the move,
    // as Qt 6.8's off-screen one does, which halves it in logical pixels.
    frame.resize(204, 204);

    EXPECT_TRUE(QTest::qWaitFor([&] { return screenPixel(*box, inSightOnBox) == kBlueRgb; }))
        << "the screen does not show the disc in sight";
    EXPECT_EQ(box->image().devicePixelRatio(), other->devicePixelRatio());
    const auto [inSightPixel, hiddenPixel] = discCentres();
    EXPECT_EQ(inSightPixel | 0xFF000000u, kBlueRgb) << "the disc in sight is gone";
    EXPECT_EQ(hiddenPixel | 0xFF000000u, kBlueRgb) << "the hidden disc is gone";
    box->setFillColor(0x000000);
    box->fillDisc(0, 0);
    box->fillDisc(1, 1);
    EXPECT_TRUE(allBlack(box->image())) << "black discs over the blue ones left blue behind";
}

}  // namespace
