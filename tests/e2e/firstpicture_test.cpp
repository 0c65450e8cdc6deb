// What the window shows and tells the X server before anyone touches it.

#include "childprocess.h"
#include "dialoghints.h"
#include "e2etest.h"

#include <gmock/gmock.h>

#include <QTemporaryDir>

using namespace screen;

namespace {

int count(const QImage& client, const QRect& area, unsigned rgb) {
    int found = 0;
    // QRect's bottom() and right() lie inside the rectangle, so the loops include them.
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

    expectFixedDialogHints(server().display(), app->windowId());
    const ToolResult state = runTool(
        server().display(), QStringLiteral(E2E_XPROP),
        {QStringLiteral("-id"), QString::number(app->windowId()), QStringLiteral("_NET_WM_STATE")});
    ASSERT_TRUE(state.ok) << state.err.toStdString();
    EXPECT_THAT(state.out.toStdString(), ::testing::ContainsRegex("_NET_WM_STATE\\(ATOM\\) = .*"
                                                                  "_NET_WM_STATE_SKIP_TASKBAR"));
    // The type that keeps it focused under openbox, first of the types in
    // the order of preference, which Qt writes only when it is set after the
    // native window exists (Qt adds the normal type after it).
    const QStringList types = server().atomNames(app->windowId(), "_NET_WM_WINDOW_TYPE");
    EXPECT_EQ(types.value(0).toStdString(), "_NET_WM_WINDOW_TYPE_DIALOG")
        << types.join(QLatin1Char(' ')).toStdString();
}

TEST_F(FirstPicture, BlackBoardWithoutDiscCaptionsAndEmptyTextBox) {
    // The empty braces give the default pan of 1515 both ways and no live cell.
    EXPECT_TRUE(boardShows(View::Magnified, {}, {}));
    // Counted on the first picture, since a later one would miss grey that showed only at the
    // start.
    EXPECT_EQ(count(firstShot, kFrameInner, kFrameGrey), 0) << "the frame's grey shows";
    for (const QRect& button : {kComStart, kCmdKakudai, kCmdCls}) {
        // More than 20 dark pixels show that something is written there, whatever it says.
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
    // Closing flushes the text to disk before the second program reads it.
    config.close();
    // Without this the assignment below would destroy the first run only after the second had
    // started, with both on the one screen. firstShot is a member of its own and stays for the
    // comparison.
    app.reset();

    QProcessEnvironment noJapanese;
    noJapanese.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
    app = launch(noJapanese);
    // launch() has recorded the failure already; this stops the test before the null pointer is
    // used.
    ASSERT_TRUE(app);
    const QImage boxes = app->lastShot();
    EXPECT_TRUE(sameRegion(firstShot, boxes, kComStart))
        << "the comparison is unfair: START changed too; " << keepScreenshot(boxes, "boxes");
    EXPECT_FALSE(sameRegion(firstShot, boxes, kCmdKakudai))
        << "縮小する shows as missing glyphs; " << keepScreenshot(firstShot, "captions");
    EXPECT_FALSE(sameRegion(firstShot, boxes, kCmdCls))
        << "クリア shows as missing glyphs; " << keepScreenshot(firstShot, "captions");
}
