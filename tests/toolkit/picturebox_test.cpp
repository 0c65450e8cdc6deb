// Where the picture box reports a press: in its user scale, in single
// precision, and always inside the drawing area.

#include "toolkit/picturebox.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct ScaleCase {
    const char* name;
    QSize area;          // the drawing area, logical pixels
    double scaleWidth;   // 0: logical pixels
    double scaleHeight;  // 0: logical pixels
};

void PrintTo(const ScaleCase& scale, std::ostream* out) {
    *out << scale.name;
}

const ScaleCase kScales[] = {
    {"BoardUnits", {100, 100}, 1010.0, 1010.0},
    {"LogicalPixels", {100, 60}, 0.0, 0.0},
    {"UnevenScale", {100, 60}, 1010.0, 7.5},
};

class PressPoint : public testing::TestWithParam<ScaleCase> {};

std::string scaleName(const testing::TestParamInfo<ScaleCase>& info) {
    return info.param.name;
}

// A point a millionth of a pixel short of the far corner lies in the last
// logical pixel, but the single-precision float nearest to it in units is
// the edge itself, where no point of the area lies.
TEST_P(PressPoint, InTheLastPixelStaysShortOfTheFarEdge) {
    const ScaleCase& scale = GetParam();
    PictureBox box;
    box.resize(scale.area + QSize(2, 2) * PictureBox::kBorderWidth);
    box.setScaleWidth(scale.scaleWidth);
    box.setScaleHeight(scale.scaleHeight);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const double unitsX = scale.scaleWidth > 0.0 ? scale.scaleWidth : scale.area.width();
    const double unitsY = scale.scaleHeight > 0.0 ? scale.scaleHeight : scale.area.height();

    const double shortBy = std::ldexp(1.0, -20);
    const QPointF offset(scale.area.width() - shortBy, scale.area.height() - shortBy);
    ASSERT_EQ(static_cast<float>(offset.x() * unitsX / scale.area.width()),
              static_cast<float>(unitsX));
    ASSERT_EQ(static_cast<float>(offset.y() * unitsY / scale.area.height()),
              static_cast<float>(unitsY));

    std::optional<QPointF> reported;
    QObject::connect(&box, &PictureBox::mouseDown,
                     [&](std::int16_t, std::int16_t, float x, float y) { reported.emplace(x, y); });
    const QPointF local = QPointF(box.drawingRect().topLeft()) + offset;
    QMouseEvent press(QEvent::MouseButtonPress, local, box.mapToGlobal(local), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);

    ASSERT_TRUE(reported) << "the press was not reported";
    EXPECT_LT(reported->x(), unitsX);
    EXPECT_LT(reported->y(), unitsY);
    EXPECT_GT(reported->x(), unitsX * (scale.area.width() - 1) / scale.area.width());
    EXPECT_GT(reported->y(), unitsY * (scale.area.height() - 1) / scale.area.height());
}

INSTANTIATE_TEST_SUITE_P(Scales, PressPoint, testing::ValuesIn(kScales), scaleName);

}  // namespace
