// A disc grid's image holds its whole drawing area, also the part that a
// clipping frame hides, at the device pixels of its screen.
// ctest runs the suite at device pixel ratios 1 and 2.

#include "toolkit/discgrid.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

double expectedPixelRatio() {
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
}

struct BoxCase {
    const char* name;
    int drawingArea;  // logical pixels across and down
};

void PrintTo(const BoxCase& box, std::ostream* out) {
    *out << box.name;
}

const BoxCase kBoxes[] = {
    {"LargerThanItsFrame", 1980},
    {"WithinItsFrame", 492},
};

// The box centred in a frame whose 496 x 496 inner area is measured in
// logical pixels.
class BoxImage : public testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override {
        frame.setGeometry(40, 40, 500, 500);
        const int outer = GetParam().drawingArea + 2 * PictureBox::kBorderWidth;
        box->setOuterWidth(outer);
        box->setOuterHeight(outer);
        box->setLeft((frame.drawingRect().width() - outer) / 2);
        box->setTop((frame.drawingRect().height() - outer) / 2);
        box->setBackColor(0x000000);
    }

    PictureBox frame;
    DiscGrid* const box = new DiscGrid(&frame);
};

std::string boxName(const testing::TestParamInfo<BoxCase>& info) {
    return info.param.name;
}

TEST_P(BoxImage, CoversTheDrawingAreaAtDevicePixels) {
    const int pixels = static_cast<int>(GetParam().drawingArea * expectedPixelRatio());
    ASSERT_EQ(box->drawingRect().size(), QSize(GetParam().drawingArea, GetParam().drawingArea));
    EXPECT_EQ(box->image().size(), QSize(pixels, pixels));
    EXPECT_EQ(box->image().devicePixelRatio(), expectedPixelRatio());
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxImage, testing::ValuesIn(kBoxes), boxName);

}  // namespace
