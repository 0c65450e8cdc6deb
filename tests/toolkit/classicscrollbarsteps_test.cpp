// The classic scroll bar steps as classic bars do whatever the style: every
// key towards the end it names, and a click in the trough one page towards
// the click, never a jump of the thumb to the point. ctest runs the suite at
// device pixel ratios 1 and 2.

#include "toolkit/classicscrollbar.h"
#include "toolkit/troughpagingstyle.h"

#include <gtest/gtest.h>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>

namespace {

struct StepCase {
    const char* name;
    std::optional<Qt::Key> key;  // none: a click in the trough
    double along;                // where in the bar's length the click falls
    int to;
};

void PrintTo(const StepCase& step, std::ostream* out) {
    *out << step.name;
}

// From 1515 in a range of 0 to 3030, with steps of 40 and pages of 505.
// Regression: Left and Right on a focused bar stepped the wrong way, towards
// the maximum and the minimum, as QScrollBar inverts its controls for the
// wheel's sake.
const StepCase kSteps[] = {
    {"Left", Qt::Key_Left, 0.0, 1475},
    {"Right", Qt::Key_Right, 0.0, 1555},
    {"Up", Qt::Key_Up, 0.0, 1475},
    {"Down", Qt::Key_Down, 0.0, 1555},
    {"PageUp", Qt::Key_PageUp, 0.0, 1010},
    {"PageDown", Qt::Key_PageDown, 0.0, 2020},
    {"Home", Qt::Key_Home, 0.0, 0},
    {"End", Qt::Key_End, 0.0, 3030},
    {"TroughBeforeTheThumb", std::nullopt, 0.2, 1010},
    {"TroughPastTheThumb", std::nullopt, 0.8, 2020},
};

struct BarCase {
    const char* name;
    Qt::Orientation orientation;
};

void PrintTo(const BarCase& bar, std::ostream* out) {
    *out << bar.name;
}

const BarCase kBars[] = {
    {"Horizontal", Qt::Horizontal},
    {"Vertical", Qt::Vertical},
};

// A style that makes a left click in the trough jump the thumb to the
// click, as some platforms' styles do; the offscreen platform's pages.
class JumpingStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ScrollBar_LeftClickAbsolutePosition) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The bar over a style that jumps.
class ScrollBarSteps : public testing::TestWithParam<std::tuple<BarCase, StepCase>> {
protected:
    void SetUp() override {
        ASSERT_EQ(bar.style(), TroughPagingStyle::instance());
        paging->setBaseStyle(new JumpingStyle);
        const bool horizontal = std::get<0>(GetParam()).orientation == Qt::Horizontal;
        bar.setGeometry(40, 40, horizontal ? 497 : 17, horizontal ? 17 : 497);
        bar.setRange(0, 3030);
        bar.setSingleStep(40);
        bar.setPageStep(505);
        bar.setValue(1515);
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&bar));
    }
    // The paging style is one for the whole application: the next test
    // gets it back as it was.
    void TearDown() override { paging->setBaseStyle(nullptr); }

    QProxyStyle* const paging = qobject_cast<QProxyStyle*>(TroughPagingStyle::instance());
    ClassicScrollBar bar{std::get<0>(GetParam()).orientation};
};

std::string stepName(const testing::TestParamInfo<ScrollBarSteps::ParamType>& info) {
    return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

// Whoever follows the bar learns the new value from valueChanged.
TEST_P(ScrollBarSteps, MovesTheBarTowardsTheEndItNames) {
    const StepCase& step = std::get<1>(GetParam());
    QSignalSpy changes(&bar, &QScrollBar::valueChanged);
    if (step.key) {
        bar.setFocus();
        QTest::keyClick(&bar, *step.key);
    } else {
        const QPoint point =
            bar.orientation() == Qt::Horizontal
                ? QPoint(static_cast<int>(bar.width() * step.along), bar.height() / 2)
                : QPoint(bar.width() / 2, static_cast<int>(bar.height() * step.along));
        QTest::mouseClick(&bar, Qt::LeftButton, {}, point);
    }
    EXPECT_EQ(bar.value(), step.to);
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.constLast().constFirst().toInt(), step.to);
}

INSTANTIATE_TEST_SUITE_P(Bars, ScrollBarSteps,
                         testing::Combine(testing::ValuesIn(kBars), testing::ValuesIn(kSteps)),
                         stepName);

}  // namespace
