// The count box shows the whole of every text that a run writes into it, up
// to the widest, "COUNT 32767": the box as the screen holds it has every
// glyph of the text, at a size that reads, and nothing scrolled out of sight.

#include "tests/support/screenpixels.h"
#include "tests/ui/shownwindow.h"

#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>

#include <ostream>

namespace {

// Capitals shorter than this are hard to read.
constexpr int kLegibleCapitalHeight = 7;

// Where the pixels darker than mid-grey lie in `image`.
QRect inkOf(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// The ink of `text` drawn whole, unclipped, in `font` at `ratio`.
QSize wholeInk(const QString& text, const QFont& font, qreal ratio) {
    const QFontMetrics metrics(font);
    const int room = metrics.height();
    QImage image(QSize(metrics.horizontalAdvance(text) + 2 * room, 3 * room) * ratio,
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(room, 2 * room), text);
    painter.end();
    return inkOf(image).size();
}

// What the screen holds of `area` (window coordinates), in the screen's own
// pixels: the window's backing store after its last repaint.
QImage shownImage(const QWidget& window, const QRect& area) {
    const QImage* screen = screenImage(window);
    if (screen == nullptr) {
        return QImage();
    }
    const qreal ratio = screen->devicePixelRatio();
    return screen->copy(
        QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toAlignedRect());
}

struct CountText {
    const char* name;
    const char* text;
};

const CountText kCountTexts[] = {
    {"Zero", "COUNT 0"},
    {"FourDigits", "COUNT 9904"},
    {"Widest", "COUNT 32767"},
};

// Names the case in test listings.
void PrintTo(const CountText& count, std::ostream* out) {
    *out << count.name;
}

class CountBox : public ShownWindow, public testing::WithParamInterface<CountText> {};

TEST_P(CountBox, ShowsEveryGlyphOfTheText) {
    const QString text = QString::fromLatin1(GetParam().text);
    window.Text1->setText(text);
    const qreal ratio = window.devicePixelRatioF();

    // The box less its one-pixel frame, in the screen's pixels: the text is
    // clipped to it, so a glyph cut off by scrolling ends on its edge.
    const QRect inner = window.Text1->geometry().adjusted(1, 1, -1, -1);
    QImage shown;
    QRect ink;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        shown = shownImage(window, inner);
        ink = inkOf(shown);
        return !ink.isEmpty();
    })) << "the box shows no text";
    EXPECT_TRUE(shown.rect().adjusted(1, 1, -1, -1).contains(ink))
        << "the text runs into the box's edge: ink from x " << ink.left() << " to " << ink.right()
        << " of " << shown.width();

    const QSize whole = wholeInk(text, window.Text1->font(), ratio);
    EXPECT_NEAR(ink.width(), whole.width(), 1)
        << "the whole text is " << whole.width() << " pixels wide, the box shows " << ink.width();
    EXPECT_NEAR(ink.height(), whole.height(), 1);
    EXPECT_GE(ink.height(), kLegibleCapitalHeight * ratio)
        << "the text is " << ink.height() << " pixels tall";
}

INSTANTIATE_TEST_SUITE_P(Window, CountBox, testing::ValuesIn(kCountTexts),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
