// How a classic scroll bar looks: without the focus exactly as a plain
// scroll bar of the same style and settings, with it the same but for a
// focus rectangle inside the part of the thumb in sight, also where a
// sibling such as a frame overlaps the bar along one side; and on screen,
// as the keyboard moves the focus between two bars, the rectangle on the
// one that has it only.

#include "toolkit/classicscrollbar.h"
#include "tests/support/screenpixels.h"
#include "toolkit/troughpagingstyle.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLineEdit>
#include <QStyleOptionSlider>
#include <QTest>

#include <ostream>
#include <string>

namespace {

// The bar with the place of its thumb, which the style works out.
class InspectedBar : public ClassicScrollBar {
public:
    using ClassicScrollBar::ClassicScrollBar;

    QRect thumb() const {
        QStyleOptionSlider bar;
        initStyleOption(&bar);
        return style()->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider,
                                       this);
    }
};

void setUpAsThePanningBars(QScrollBar& bar, const QRect& place) {
    bar.setGeometry(place);
    bar.setRange(0, 3030);
    bar.setSingleStep(40);
    bar.setPageStep(505);
    bar.setValue(1515);
    bar.setFocusPolicy(Qt::StrongFocus);
}

struct BarCase {
    const char* name;
    Qt::Orientation orientation;
    QRect place;
    QRect cover;    // an opaque sibling over part of the bar, if not empty
    QRect inSight;  // then the part of the bar it leaves in sight
};

void PrintTo(const BarCase& bar, std::ostream* out) {
    *out << bar.name;
}

class BarLook : public testing::TestWithParam<BarCase> {
protected:
    BarLook() : bar(GetParam().orientation, &window), plain(GetParam().orientation, &window) {
        window.resize(360, 360);
        setUpAsThePanningBars(bar, GetParam().place);
        setUpAsThePanningBars(plain, GetParam().place.translated(30, 30));
        plain.setStyle(TroughPagingStyle::instance());
        elsewhere.setGeometry(300, 300, 50, 20);
        QWidget::setTabOrder(&elsewhere, &bar);
        if (!GetParam().cover.isEmpty()) {
            cover.setGeometry(GetParam().cover);
            cover.setAutoFillBackground(true);
            cover.raise();
        }
    }

    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        elsewhere.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return elsewhere.hasFocus(); }));
    }

    QWidget window;
    InspectedBar bar;
    QScrollBar plain;
    QLineEdit elsewhere{&window};
    QWidget cover{&window};
};

TEST_P(BarLook, WithoutTheFocusIsThatOfAPlainScrollBar) {
    const QImage classic = bar.grab().toImage();
    EXPECT_TRUE(classic == plain.grab().toImage());
}

TEST_P(BarLook, WithTheFocusShowsARectangleInsideTheThumbInSight) {
    const QImage unfocused = bar.grab().toImage();
    // By the keyboard, after which every control of the style shows its focus.
    QTest::keyClick(&elsewhere, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.hasFocus(); }));
    const QImage focused = bar.grab().toImage();
    ASSERT_EQ(focused.size(), unfocused.size());
    ASSERT_EQ(focused.devicePixelRatio(), 1.0) << "the suite runs at a pixel ratio of 1 only";

    const QRect inSight =
        GetParam().inSight.isEmpty() ? QRect(QPoint(0, 0), bar.size()) : GetParam().inSight;
    const QRect allowed = bar.thumb() & inSight;
    QRect changed;
    std::string outside;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) == unfocused.pixel(x, y)) {
                continue;
            }
            changed |= QRect(x, y, 1, 1);
            if (!allowed.contains(x, y) && outside.empty()) {
                outside = "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                          ") changed outside the thumb in sight";
            }
        }
    }
    EXPECT_FALSE(changed.isEmpty()) << "the focus does not show";
    EXPECT_EQ(outside, "");
}

const BarCase kBars[] = {
    {"Horizontal", Qt::Horizontal, {10, 200, 247, 17}, {}, {}},
    {"Vertical", Qt::Vertical, {200, 10, 17, 247}, {}, {}},
    // As the window's frame overlaps its bars by 4 pixels.
    {"HorizontalWithAFrameOverItsTopEdge",
     Qt::Horizontal,
     {10, 200, 247, 17},
     {0, 0, 260, 204},
     {0, 4, 247, 13}},
    {"VerticalWithAFrameOverItsLeftEdge",
     Qt::Vertical,
     {200, 10, 17, 247},
     {0, 0, 204, 260},
     {4, 0, 13, 247}},
};

std::string barName(const testing::TestParamInfo<BarCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Toolkit, BarLook, testing::ValuesIn(kBars), barName);

// Two bars side by side, as the window's two panning bars are, one after
// the other in the tab order.
class TwoBars : public testing::Test {
protected:
    TwoBars() {
        window.resize(300, 300);
        setUpAsThePanningBars(vertical, {260, 10, 17, 247});
        setUpAsThePanningBars(horizontal, {10, 260, 247, 17});
        elsewhere.setGeometry(10, 10, 50, 20);
        QWidget::setTabOrder(&elsewhere, &vertical);
        QWidget::setTabOrder(&vertical, &horizontal);
    }

    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        elsewhere.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return elsewhere.hasFocus(); }));
        verticalAtRest = vertical.grab().toImage();
        horizontalAtRest = horizontal.grab().toImage();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return shownAtRest(vertical, verticalAtRest) &&
                   shownAtRest(horizontal, horizontalAtRest);
        }));
    }

    // Whether the screen shows the bar as it was before it ever had the focus.
    static bool shownAtRest(const QScrollBar& bar, const QImage& atRest) {
        return screenMismatchInSight(bar, bar.rect(), atRest).empty();
    }

    QWidget window;
    QLineEdit elsewhere{&window};
    ClassicScrollBar vertical{Qt::Vertical, &window};
    ClassicScrollBar horizontal{Qt::Horizontal, &window};
    QImage verticalAtRest;
    QImage horizontalAtRest;
};

TEST_F(TwoBars, TheBarThatLosesTheFocusToTheOtherShowsNoRectangle) {
    QTest::keyClick(&elsewhere, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownAtRest(vertical, verticalAtRest); }))
        << "the vertical bar does not show the focus";

    QTest::keyClick(&vertical, Qt::Key_Tab);
    ASSERT_TRUE(horizontal.hasFocus());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownAtRest(horizontal, horizontalAtRest); }))
        << "the horizontal bar does not show the focus";
    // Both bars repaint in the one frame that shows the horizontal one's.
    EXPECT_TRUE(shownAtRest(vertical, verticalAtRest)) << "the vertical bar keeps its rectangle";

    QTest::keyClick(&horizontal, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(vertical.hasFocus());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownAtRest(vertical, verticalAtRest); }))
        << "the vertical bar does not show the focus again";
    EXPECT_TRUE(shownAtRest(horizontal, horizontalAtRest))
        << "the horizontal bar keeps its rectangle";
}

}  // namespace
