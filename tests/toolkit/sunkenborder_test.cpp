// The sunken border of a picture box: at a device pixel ratio of 1 the
// classic panel pixel for pixel, and on screen, at every ratio ctest runs
// the suite at (1, 1.25, 1.5 and 2), a frame's and a board's border whole,
// each of their four lines a ratio's worth of device pixels wide, with no
// pixel between them or the drawing areas that the lines do not paint.

#include "toolkit/sunkenborder.h"
#include "toolkit/picturebox.h"

#include <QtWidgets/qdrawutil.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct SizeCase {
    const char* name;
    QSize size;
};

void PrintTo(const SizeCase& size, std::ostream* out) {
    *out << size.name;
}

class SunkenBorder : public testing::TestWithParam<SizeCase> {};

// Painted over a colour that neither draws, so that a pixel one of them
// leaves alone differs too.
QImage painted(QSize size, const std::function<void(QPainter&, const QRect&)>& paint) {
    QImage image(size + QSize(4, 4), QImage::Format_RGB32);
    image.fill(qRgb(0x12, 0x34, 0x56));
    QPainter painter(&image);
    paint(painter, QRect(QPoint(2, 2), size));
    return image;
}

TEST_P(SunkenBorder, IsTheClassicPanelAtPixelRatioOne) {
    const QPalette palette = QApplication::palette();
    const QSize size = GetParam().size;
    const QImage classic = painted(size, [&](QPainter& painter, const QRect& rect) {
        qDrawWinPanel(&painter, rect, palette, true);
    });
    const QImage ours = painted(size, [&](QPainter& painter, const QRect& rect) {
        paintSunkenBorder(painter, rect, palette);
    });
    EXPECT_TRUE(ours == classic);
}

const SizeCase kSizes[] = {
    {"Board", {40, 30}},
    {"JustWideEnoughForTheInnerLine", {5, 5}},
    {"TooNarrowForTheInnerLine", {4, 9}},
    {"TooNarrowForAnyLine", {1, 6}},
};

std::string sizeName(const testing::TestParamInfo<SizeCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Toolkit, SunkenBorder, testing::ValuesIn(kSizes), sizeName);

// The device pixels along one line across the window, as runs of one colour.
struct ColorRun {
    QRgb color;
    int length;
};

std::string hex(QRgb color) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%06X", color & 0xFFFFFFu);
    return buffer;
}

std::string describe(const std::vector<ColorRun>& runs) {
    std::string text;
    for (const ColorRun& run : runs) {
        text += hex(run.color) + " x" + std::to_string(run.length) + " ";
    }
    return text;
}

struct LayoutCase {
    const char* name;
    int inset;  // logical pixels between the frame's drawing area and the board
};

void PrintTo(const LayoutCase& layout, std::ostream* out) {
    *out << layout.name;
}

// A grey frame on a window, with a board inside it in another colour than
// black, so that a pixel left as the backing store had it stands out. The
// frame stands at an odd place, as the window's does, so that at a ratio of
// 1.25 the board's border begins half-way into a device pixel.
class BorderOnScreen : public testing::TestWithParam<LayoutCase> {
protected:
    static constexpr std::uint32_t kFrameColor = 0xC0C0C0;
    static constexpr std::uint32_t kBoardColor = 0xCC6633;

    BorderOnScreen() : board(new PictureBox(&frame)) {
        window.resize(520, 520);
        frame.setGeometry(8, 4, 500, 500);
        frame.setBackColor(kFrameColor);
        frame.setScaleWidth(496);  // frame units are logical pixels
        frame.setScaleHeight(496);
        const int inset = GetParam().inset;
        board->setLeft(inset);
        board->setTop(inset);
        board->setOuterWidth(496 - 2 * inset);
        board->setOuterHeight(496 - 2 * inset);
        board->setBackColor(kBoardColor);
    }

    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // From one window edge to the other through the middle of the board,
    // across (or, for a column, down) the window's device pixels.
    std::vector<ColorRun> runsAcross(bool column) {
        std::vector<ColorRun> runs;
        const auto* screen = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
        if (screen == nullptr) {
            ADD_FAILURE() << "the window's backing store is not an image";
            return runs;
        }
        const int middle = static_cast<int>(std::lround(254 * screen->devicePixelRatio()));
        const int length = column ? screen->height() : screen->width();
        for (int along = 0; along < length; ++along) {
            const QRgb pixel =
                screen->pixel(column ? QPoint(middle, along) : QPoint(along, middle)) | 0xFF000000u;
            if (runs.empty() || runs.back().color != pixel) {
                runs.push_back({pixel, 0});
            }
            ++runs.back().length;
        }
        return runs;
    }

    // Outside in on one side, then inside out on the other: the window, the
    // frame's two lines, the frame's grey if the board leaves any, the
    // board's two lines and the board; and the same back out.
    std::vector<QRgb> expectedColors() const {
        const QPalette& palette = board->palette();
        const QRgb background = window.palette().window().color().rgb();
        const QRgb dark = palette.dark().color().rgb();
        const QRgb shadow = palette.shadow().color().rgb();
        const QRgb light = palette.light().color().rgb();
        const QRgb midlight = palette.midlight().color().rgb();
        const QRgb grey = PictureBox::toRgb(kFrameColor);
        std::vector<QRgb> colors = {background, dark, shadow};
        if (GetParam().inset > 0) {
            colors.push_back(grey);
        }
        colors.insert(colors.end(),
                      {dark, shadow, PictureBox::toRgb(kBoardColor), midlight, light});
        if (GetParam().inset > 0) {
            colors.push_back(grey);
        }
        colors.insert(colors.end(), {midlight, light, background});
        return colors;
    }

    void expectWholeBorders(bool column) {
        const std::vector<ColorRun> runs = runsAcross(column);
        std::string colors;
        for (const ColorRun& run : runs) {
            colors += hex(run.color) + " ";
        }
        std::string expected;
        for (const QRgb color : expectedColors()) {
            expected += hex(color) + " ";
        }
        ASSERT_EQ(colors, expected) << describe(runs);
        // Each line one logical pixel: as many device pixels as the ratio,
        // rounded one way or the other where the ratio is not whole.
        const qreal ratio = window.devicePixelRatioF();
        const int grey = GetParam().inset > 0 ? 1 : 0;
        for (const std::size_t line :
             {1u, 2u, 3u + grey, 4u + grey, 6u + grey, 7u + grey, 8u + 2 * grey, 9u + 2 * grey}) {
            EXPECT_GE(runs[line].length, std::floor(ratio))
                << "run " << line << ": " << describe(runs);
            EXPECT_LE(runs[line].length, std::ceil(ratio))
                << "run " << line << ": " << describe(runs);
        }
    }

    QWidget window;
    PictureBox frame{&window};
    PictureBox* const board;
};

TEST_P(BorderOnScreen, LeftAndRightBordersAreWhole) {
    expectWholeBorders(false);
}

TEST_P(BorderOnScreen, TopAndBottomBordersAreWhole) {
    expectWholeBorders(true);
}

const LayoutCase kLayouts[] = {
    {"BoardFillingTheFrame", 0},
    {"BoardInsideTheFrame", 3},
};

std::string layoutName(const testing::TestParamInfo<LayoutCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Toolkit, BorderOnScreen, testing::ValuesIn(kLayouts), layoutName);

}  // namespace
