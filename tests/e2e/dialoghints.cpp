/*
 * Reads a window's properties by running xprop on it and checks the printed text: name, place and
 * size by substring, the Motif hints by number. The raw Motif fields pass through effective()
 * first, so that the checks hold for either way of writing them, as a list of what is allowed or
 * of what is left out.
 */
#include "dialoghints.h"

#include "childprocess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QRegularExpression>

namespace {

// Motif hints: functions and decorations, each a bit set that with its
// first bit set means "all but these".
constexpr unsigned kMotifFunctions = 1, kMotifDecorations = 2;
constexpr unsigned kFunctionMove = 4, kFunctionMinimise = 8, kFunctionMaximise = 16,
                   kFunctionClose = 32;
constexpr unsigned kDecorationTitle = 8, kDecorationMenu = 16, kDecorationMinimise = 32,
                   kDecorationMaximise = 64;

// 0x19 (1 + 8 + 16) comes out with 4 and 32 set and 8 and 16 clear, thus move and close without
// minimise and maximise. 0x24 (4 + 32) lacks the first bit and stays as it is.
unsigned effective(unsigned bits) {
    return (bits & 1u) != 0 ? ~bits : bits;
}

}  // namespace

void expectFixedDialogHints(const QString& display, xcb_window_t window) {
    const ToolResult properties =
        runTool(display, QStringLiteral(E2E_XPROP),
                {QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_NAME"),
                 QStringLiteral("WM_NORMAL_HINTS"), QStringLiteral("_MOTIF_WM_HINTS")});
    ASSERT_TRUE(properties.ok) << properties.err.toStdString();
    const std::string hints = properties.out.toStdString();
    EXPECT_THAT(hints, ::testing::HasSubstr("WM_NAME(STRING) = \"VIVARIUM\""));
    EXPECT_THAT(hints, ::testing::HasSubstr("user specified location: 104, 34"));
    EXPECT_THAT(hints, ::testing::HasSubstr("program specified minimum size: 614 by 514"));
    EXPECT_THAT(hints, ::testing::HasSubstr("program specified maximum size: 614 by 514"));

    const QRegularExpressionMatch motif =
        QRegularExpression(QStringLiteral("_MOTIF_WM_HINTS\\S* = (0x[0-9a-f]+), (0x[0-9a-f]+), "
                                          "(0x[0-9a-f]+)"))
            .match(properties.out);
    // A failed ASSERT leaves this function but not the test that called it.
    ASSERT_TRUE(motif.hasMatch()) << hints;
    const unsigned flags = motif.captured(1).toUInt(nullptr, 16);
    const unsigned functions = effective(motif.captured(2).toUInt(nullptr, 16));
    const unsigned decorations = effective(motif.captured(3).toUInt(nullptr, 16));
    // The two fields count only if their flag bits are set; the mask ignores other flags.
    ASSERT_EQ(flags & (kMotifFunctions | kMotifDecorations), kMotifFunctions | kMotifDecorations)
        << hints;
    EXPECT_EQ(functions & (kFunctionMove | kFunctionClose), kFunctionMove | kFunctionClose);
    EXPECT_EQ(functions & (kFunctionMinimise | kFunctionMaximise), 0u) << hints;
    EXPECT_EQ(decorations & (kDecorationTitle | kDecorationMenu),
              kDecorationTitle | kDecorationMenu);
    EXPECT_EQ(decorations & (kDecorationMinimise | kDecorationMaximise), 0u) << hints;
}
