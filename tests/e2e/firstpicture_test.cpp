// What the window shows and tells the X server before anyone touches it.

#include "childprocess.h"
#include "e2etest.h"

#include <gmock/gmock.h>

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace screen;

namespace {

// Motif hints: functions and decorations, each a bit set that with its
// first bit set means "all but these".
constexpr unsigned kMotifFunctions = 1, kMotifDecorations = 2;
constexpr unsigned kFunctionMove = 4, kFunctionMinimise = 8, kFunctionMaximise = 16,
                   kFunctionClose = 32;
constexpr unsigned kDecorationTitle = 8, kDecorationMenu = 16, kDecorationMinimise = 32,
                   kDecorationMaximise = 64;

unsigned effective(unsigned bits) {
    return (bits & 1u) != 0 ? ~bits : bits;
}

int count(const QImage& client, const QRect& area, unsigned rgb) {
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            found += rgbAt(client, {x, y}) == rgb ? 1 : 0;
        }
    }
    return found;
}

}  // namespace

using FirstPicture = E2eTest;

TEST_F(FirstPicture, WindowHasItsPlaceSizeAndFixedDialogHints) {
    const ToolResult info = runTool(server().display(), QStringLiteral(E2E_XWININFO),
                                    {QStringLiteral("-id"), QString::number(app->windowId())});
    ASSERT_TRUE(info.ok) << info.err.toStdString();
    const std::string geometry = info.out.toStdString();
    EXPECT_THAT(geometry, ::testing::HasSubstr("Absolute upper-left X:  104\n"));
    EXPECT_THAT(geometry, ::testing::HasSubstr("Absolute upper-left Y:  34\n"));
    EXPECT_THAT(geometry, ::testing::HasSubstr("Width: 614\n"));
    EXPECT_THAT(geometry, ::testing::HasSubstr("Height: 514\n"));
    EXPECT_THAT(geometry, ::testing::HasSubstr("Map State: IsViewable"));

    const ToolResult properties =
        runTool(server().display(), QStringLiteral(E2E_XPROP),
                {QStringLiteral("-id"), QString::number(app->windowId()), QStringLiteral("WM_NAME"),
                 QStringLiteral("WM_NORMAL_HINTS"), QStringLiteral("_MOTIF_WM_HINTS"),
                 QStringLiteral("_NET_WM_STATE")});
    ASSERT_TRUE(properties.ok) << properties.err.toStdString();
    const std::string hints = properties.out.toStdString();
    EXPECT_THAT(hints, ::testing::HasSubstr("WM_NAME(STRING) = \"VIVARIUM\""));
    EXPECT_THAT(hints, ::testing::HasSubstr("program specified minimum size: 614 by 514"));
    EXPECT_THAT(hints, ::testing::HasSubstr("program specified maximum size: 614 by 514"));
    EXPECT_THAT(hints, ::testing::ContainsRegex("_NET_WM_STATE\\(ATOM\\) = .*"
                                                "_NET_WM_STATE_SKIP_TASKBAR"));

    const QRegularExpressionMatch motif =
        QRegularExpression(QStringLiteral("_MOTIF_WM_HINTS\\S* = (0x[0-9a-f]+), (0x[0-9a-f]+), "
                                          "(0x[0-9a-f]+)"))
            .match(properties.out);
    ASSERT_TRUE(motif.hasMatch()) << hints;
    const unsigned flags = motif.captured(1).toUInt(nullptr, 16);
    const unsigned functions = effective(motif.captured(2).toUInt(nullptr, 16));
    const unsigned decorations = effective(motif.captured(3).toUInt(nullptr, 16));
    ASSERT_EQ(flags & (kMotifFunctions | kMotifDecorations), kMotifFunctions | kMotifDecorations)
        << hints;
    EXPECT_EQ(functions & (kFunctionMove | kFunctionClose), kFunctionMove | kFunctionClose);
    EXPECT_EQ(functions & (kFunctionMinimise | kFunctionMaximise), 0u) << hints;
    EXPECT_EQ(decorations & (kDecorationTitle | kDecorationMenu),
              kDecorationTitle | kDecorationMenu);
    EXPECT_EQ(decorations & (kDecorationMinimise | kDecorationMaximise), 0u) << hints;
}

TEST_F(FirstPicture, BlackBoardWithoutDiscCaptionsAndEmptyTextBox) {
    EXPECT_TRUE(boardShows(View::Magnified, {}, {}));
    EXPECT_EQ(count(firstShot, kFrameInner, kFrameGrey), 0) << "the frame's grey shows";
    for (const QRect& button : {kComStart, kCmdKakudai, kCmdCls}) {
        EXPECT_GT(darkPixels(firstShot, captionOf(button)), 20)
            << "no caption on the button at (" << button.x() << ", " << button.y() << ")";
    }
    EXPECT_EQ(app->readText1(), QString());
}

// Without a font for Japanese the toolkit draws a box for each character.
// The same program on a font configuration that rejects every font covering
// Japanese shows what that fault looks like; the real captions must differ
// from it, while the Latin caption comes out the same in both.
TEST_F(FirstPicture, JapaneseCaptionsAreDrawnInRealGlyphs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile config(dir.filePath(QStringLiteral("fonts.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont>
    <pattern><patelt name="lang"><string>ja</string></patelt></pattern>
  </rejectfont></selectfont>
</fontconfig>
)");
    config.close();
    app.reset();

    QProcessEnvironment noJapanese;
    noJapanese.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
    app = launch(noJapanese);
    ASSERT_TRUE(app);
    const QImage boxes = app->lastShot();
    EXPECT_TRUE(sameRegion(firstShot, boxes, kComStart))
        << "the comparison is unfair: START changed too; " << keepScreenshot(boxes, "boxes");
    EXPECT_FALSE(sameRegion(firstShot, boxes, kCmdKakudai))
        << "縮小する shows as missing glyphs; " << keepScreenshot(firstShot, "captions");
    EXPECT_FALSE(sameRegion(firstShot, boxes, kCmdCls))
        << "クリア shows as missing glyphs; " << keepScreenshot(firstShot, "captions");
}
