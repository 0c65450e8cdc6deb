// The picture box draws circles into its image at once, leaves a wipe's rows
// to be filled as they are needed, and shows what was drawn at the next
// frame. Whatever the sequence of circles and wipes, the image read back and
// the screen after a repaint must be exactly what drawing each shape straight
// into an image makes. ctest runs the suite at device pixel ratios 1, 1.5
// and 2.

#include "tests/support/screenpixels.h"
#include "toolkit/discpainter.h"
#include "toolkit/discraster.h"
#include "toolkit/picturebox.h"
#include "toolkit/repaintclock.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kColors[] = {0x000000, 0x800000, 0x00C000, 0xFFFFFF, 0x3366CC};
constexpr std::uint32_t kBackColor = 0x000000;

// A canvas larger than the frame that clips it and placed so that it is
// hidden beyond every edge of the frame, with one unit of its user scale to
// a device pixel. Every place is a whole even number of logical pixels, so
// that the canvas lies on whole device pixels at a ratio of 1.5 too.
class Stage {
public:
    static constexpr int kFrameInner = 200;  // logical pixels
    static constexpr int kCanvasInner = 360;

    Stage() : canvas(new PictureBox(&frame)) {
        const int frameOuter = kFrameInner + 2 * PictureBox::kBorderWidth;
        frame.setGeometry(40, 40, frameOuter, frameOuter);
        frame.setScaleWidth(kFrameInner);  // frame units are logical pixels
        frame.setScaleHeight(kFrameInner);
        const int canvasOuter = kCanvasInner + 2 * PictureBox::kBorderWidth;
        canvas->setOuterWidth(canvasOuter);
        canvas->setOuterHeight(canvasOuter);
        canvas->setBackColor(kBackColor);
        pan(-80, -60);
        frame.show();
        canvas->cls();
        const QSize pixels = canvas->image().size();
        canvas->setScaleWidth(pixels.width());
        canvas->setScaleHeight(pixels.height());
    }

    void pan(int left, int top) {
        canvas->setLeft(left);
        canvas->setTop(top);
    }

    PictureBox frame;
    PictureBox* const canvas;
};

// The same drawing done straight into an image.
class Reference {
public:
    explicit Reference(QSize pixels) : image_(pixels, QImage::Format_RGB32) {
        image_.fill(PictureBox::toRgb(kBackColor));
    }

    void wipe() { image_.fill(PictureBox::toRgb(kBackColor)); }

    void circle(double x, double y, double radius, std::uint32_t fill, std::uint32_t outline) {
        const DiscRaster raster(radius);
        const Disc disc{&raster, DiscRaster::centrePixel(x), DiscRaster::centrePixel(y),
                        PictureBox::toRgb(fill), PictureBox::toRgb(outline)};
        paintDisc(ImagePixels{image_.bits(), image_.bytesPerLine()}, disc, image_.rect());
    }

    QRgb pixel(QPoint at) const { return image_.pixel(at) | 0xFF000000u; }
    QSize size() const { return image_.size(); }
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

std::string Describe(QPoint at) {
    return '(' + std::to_string(at.x()) + ", " + std::to_string(at.y()) + ')';
}

std::string ImageMismatch(const QImage& image, const Reference& reference) {
    if (image.size() != reference.size()) {
        return "the image has another size";
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPoint at(x, y);
            if ((image.pixel(at) | 0xFF000000u) != reference.pixel(at)) {
                return "image pixel " + Describe(at) + " differs";
            }
        }
    }
    return {};
}

// The canvas's drawing area in sight on the screen against the reference.
std::string ScreenMismatch(Stage& stage, const Reference& reference) {
    return ScreenMismatchInSight(*stage.canvas, stage.canvas->drawingRect(), reference.image());
}

// Lets the window repaint what was drawn, without waiting for the frame.
void Repaint(QWidget& window) {
    QCoreApplication::processEvents();
    RepaintClock::of(&window)->frameNow();
}

class Recording : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QTest::qWaitForWindowExposed(&stage.frame)); }

    void Circle(double x, double y, double radius, std::uint32_t outline) {
        stage.canvas->circle(x, y, radius, outline);
        reference.circle(x, y, radius, fill, outline);
    }
    void SetFill(std::uint32_t color) {
        fill = color;
        stage.canvas->setFillColor(color);
    }
    void Wipe() {
        stage.canvas->cls();
        reference.wipe();
    }

    // The image, read now, and the screen after a repaint.
    void ExpectSameAsReference(const std::string& when) {
        EXPECT_EQ(ImageMismatch(stage.canvas->image(), reference), "") << when;
        Repaint(stage.frame);
        EXPECT_EQ(ScreenMismatch(stage, reference), "") << when;
    }

    Stage stage;
    Reference reference{stage.canvas->image().size()};
    std::uint32_t fill = 0x000000;
};

// Circles of a few shapes at a few places, which draw over one another again
// and again, and circles anywhere, of any size, across every edge; wipes,
// new fill colours and pans between them; and the image or the screen read
// back at random moments, which fills part of what a wipe left.
class RandomRecording : public Recording, public testing::WithParamInterface<unsigned> {};

TEST_P(RandomRecording, ShowsWhatDrawingStraightAwayShows) {
    std::mt19937 random(GetParam());
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const auto pick = [&](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    const QSize size = reference.size();
    // A few places close enough for their discs to overlap, and a few across
    // the edges.
    std::vector<QPointF> places;
    for (int i = 0; i < 12; ++i) {
        places.emplace_back(uniform(40, 140), uniform(40, 140));
    }
    for (int i = 0; i < 8; ++i) {
        places.emplace_back(uniform(-20, size.width() + 20), pick(2) * size.height());
        places.emplace_back(pick(2) * size.width(), uniform(-20, size.height() + 20));
    }
    const int placeCount = static_cast<int>(places.size());
    const double radii[] = {0.0, 1.95, 4.3, 7.84, 15.6};
    for (int step = 0; step < 6000 && !HasFailure(); ++step) {
        const int what = pick(200);
        if (what < 150) {
            const bool again = pick(3) != 0;
            const QPointF at =
                again ? places[static_cast<std::size_t>(pick(placeCount))]
                      : QPointF(uniform(-60, size.width() + 60), uniform(-60, size.height() + 60));
            const double radius = pick(4) != 0 ? radii[pick(5)] : uniform(0.0, 45.0);
            const std::uint32_t outline = pick(4) != 0 ? fill : kColors[pick(5)];
            Circle(at.x(), at.y(), radius, outline);
        } else if (what < 180) {
            SetFill(kColors[pick(5)]);
        } else if (what < 182) {
            Wipe();
        } else if (what < 188) {
            // Even logical pixels, from showing the canvas's left or top edge
            // to showing its right or bottom one.
            const int span = Stage::kCanvasInner - Stage::kFrameInner;
            stage.pan(-2 * pick(span / 2 + 1), -2 * pick(span / 2 + 1));
        } else if (what < 192) {
            EXPECT_EQ(ImageMismatch(stage.canvas->image(), reference), "") << "at step " << step;
        } else {
            Repaint(stage.frame);
            EXPECT_EQ(ScreenMismatch(stage, reference), "") << "at step " << step;
        }
    }
    ExpectSameAsReference("at the end");
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRecording, testing::Values(1u, 2u, 3u, 4u));

TEST_F(Recording, MoreDiscsThanTheRecordHoldsAtOnce) {
    std::mt19937 random(7);
    const QSize size = reference.size();
    std::uniform_real_distribution<double> x(0.0, size.width());
    std::uniform_real_distribution<double> y(0.0, size.height());
    for (int i = 0; i < 50000; ++i) {
        SetFill(kColors[i % 3]);
        Circle(x(random), y(random), 3.5 + i % 4, fill);
    }
    ExpectSameAsReference("after 50000 discs");
}

TEST_F(Recording, MoreShapesAndColoursThanItKeepsTrackOf) {
    for (int i = 0; i < 600; ++i) {
        SetFill(0x010203u * static_cast<std::uint32_t>(i));
        Circle(10.0 + i % 40 * 9.0, 12.0 + i / 40 * 11.0, 2.0 + i % 37 * 0.5,
               0x030201u * static_cast<std::uint32_t>(i));
    }
    ExpectSameAsReference("after 600 shapes in 600 colour pairs");
}

TEST_F(Recording, CircleCentredFarOffTheImage) {
    SetFill(0x800000);
    Circle(-40000.0, 100.5, 40060.0, 0xFFFFFF);
    Circle(120.0, 80.0, 30.0, fill);
    ExpectSameAsReference("after a circle centred 40000 pixels off the image");
}

}  // namespace
