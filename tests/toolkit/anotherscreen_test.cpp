// The picture box moved, with its window, to a screen of another pixel
// ratio. ctest runs it on two off-screen screens, of ratios 1 and 2.

#include "tests/support/screenpixels.h"
#include "toolkit/picturebox.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <optional>

namespace {

constexpr std::uint32_t kBlue = 0x800000;
constexpr QRgb kBlueRgb = PictureBox::toRgb(kBlue);
constexpr QRgb kBlackRgb = qRgb(0, 0, 0);

// Whether every pixel of the image is black.
bool AllBlack(const QImage& image) {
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
// another density, gave the box a new blank image and lost everything drawn.
// The image keeps its pixels and its ratio, and what is drawn next still
// covers what was drawn before.
TEST(AnotherScreen, BoxKeepsItsImageAndItsPixelRatio) {
    // A box twice the size of its frame's inner area, of 100 x 100 units, a
    // disc in sight and one hidden beyond the frame's edge.
    PictureBox frame;
    auto* const box = new PictureBox(&frame);
    frame.setGeometry(40, 40, 204, 204);
    box->setOuterWidth(404);
    box->setOuterHeight(404);
    box->setBackColor(0x000000);
    box->setFillColor(kBlue);
    box->setScaleWidth(100);
    box->setScaleHeight(100);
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
    const QPointF inSight(25, 25);
    const QPointF hidden(75, 75);
    for (const QPointF centre : {inSight, hidden}) {
        box->circle(centre.x(), centre.y(), 10, kBlue);
    }
    const QImage before = box->image().copy();
    const qreal ratio = before.devicePixelRatio();
    // Four logical pixels to a unit.
    const QPoint inSightOnBox = box->drawingRect().topLeft() + (inSight * 4).toPoint();

    frame.windowHandle()->setScreen(other);
    frame.move(other->geometry().topLeft() + QPoint(40, 40));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return frame.devicePixelRatioF() == other->devicePixelRatio(); }));

    EXPECT_TRUE(QTest::qWaitFor([&] { return ScreenPixel(*box, inSightOnBox) == kBlueRgb; }))
        << "the screen does not show the disc in sight";
    EXPECT_EQ(box->image().devicePixelRatio(), ratio);
    EXPECT_TRUE(box->image() == before) << "the image lost what was drawn before the move";
    box->setFillColor(0x000000);
    for (const QPointF centre : {inSight, hidden}) {
        box->circle(centre.x(), centre.y(), 10, 0x000000);
    }
    EXPECT_TRUE(AllBlack(box->image())) << "black discs over the blue ones left blue behind";
}

}  // namespace
