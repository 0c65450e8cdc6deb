// The size hints that the window gives its window manager, at each pixel
// ratio: one size only, and one that a manager honouring the resize
// increment can give it. KWin honours it and rounds down to the nearest
// size that the hints allow, so under KWin the window has that size too.

#include "e2etest.h"
#include "vivariumwindow.h"
#include "windowmanager.h"
#include "xserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// WM_NORMAL_HINTS: the flags, then x, y, width and height, then the
// minimum, maximum, increment and base sizes, two items each.
constexpr std::size_t kFlags = 0, kMin = 5, kMax = 7, kIncrement = 9, kBase = 15;
constexpr std::uint32_t kHasMin = 16, kHasMax = 32, kHasIncrement = 64, kHasBase = 256;

struct RatioCase {
    const char* name;
    const char* scaleFactor;
    // 614 x 514 at the ratio, rounded.
    QSize size;
};

const RatioCase kRatios[] = {
    {"One", "1", {614, 514}},
    {"OneAndAQuarter", "1.25", {768, 643}},
    {"OneAndAHalf", "1.5", {921, 771}},
    {"Two", "2", {1228, 1028}},
};

// Names the case in test listings.
void PrintTo(const RatioCase& test, std::ostream* out) {
    *out << test.name;
}

QSize sizeAt(const std::vector<std::uint32_t>& hints, std::size_t index) {
    return QSize(static_cast<int>(hints[index]), static_cast<int>(hints[index + 1]));
}

class SizeHints : public ::testing::TestWithParam<RatioCase> {};

TEST_P(SizeHints, AllowTheFixedSizeAndNoOther) {
    XServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    WindowManager manager(server, Manager::KWin);
    ASSERT_TRUE(manager.isRunning()) << manager.error().toStdString();
    QProcessEnvironment scaled;
    scaled.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(GetParam().scaleFactor));
    VivariumWindow app(server, scaled);
    ASSERT_TRUE(app.waitUntilMapped()) << app.error().toStdString();

    const QSize size = GetParam().size;
    const std::vector<std::uint32_t> hints = server.property32(app.windowId(), "WM_NORMAL_HINTS");
    ASSERT_GE(hints.size(), kBase + 2u);
    const std::uint32_t flags = hints[kFlags];
    ASSERT_EQ(flags & (kHasMin | kHasMax), kHasMin | kHasMax);
    EXPECT_EQ(sizeAt(hints, kMin), size);
    EXPECT_EQ(sizeAt(hints, kMax), size);
    if ((flags & kHasIncrement) != 0) {
        // Without a base size of its own the minimum size serves as base.
        const QSize base = (flags & kHasBase) != 0 ? sizeAt(hints, kBase) : size;
        const QSize increment = sizeAt(hints, kIncrement);
        ASSERT_GT(increment.width(), 0);
        ASSERT_GT(increment.height(), 0);
        EXPECT_EQ((size.width() - base.width()) % increment.width(), 0)
            << "base width " << base.width() << ", increment " << increment.width();
        EXPECT_EQ((size.height() - base.height()) % increment.height(), 0)
            << "base height " << base.height() << ", increment " << increment.height();
    }
    EXPECT_EQ(server.windowSize(app.windowId()), size) << "the size that KWin gave the window";
}

INSTANTIATE_TEST_SUITE_P(E2e, SizeHints, ::testing::ValuesIn(kRatios),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
