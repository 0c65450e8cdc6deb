// The window as it opens: its frame, where every control sits (in pixels at
// 96 dpi, 15 twips to the pixel), the captions, the scroll bars, the timer,
// the magnified board centred in its frame, the names a screen reader reads,
// and the focus and tab order.

#include "board/boardviews.h"
#include "tests/ui/shownwindow.h"
#include "toolkit/accessibility/buttonlabel.h"
#include "toolkit/picturebox.h"
#include "ui/frmvivarium.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <string>
#include <vector>

namespace {

using MainWindow = ShownWindow;

TEST_F(MainWindow, HasAFixedSizeAndOnlyACloseBoxAndSystemMenu) {
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::Window));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.minimumSize(), QSize(614, 514));
    EXPECT_EQ(window.maximumSize(), QSize(614, 514));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("VIVARIUM"));
}

TEST_F(MainWindow, ControlsSitWhereTheLayoutPutsThem) {
    struct Place {
        const char* name;
        const QWidget* widget;
        QRect geometry;
    };
    const Place places[] = {
        {"client area", &window, {104, 34, 614, 514}},
        {"picCago", window.picCago, {8, 0, 500, 500}},
        {"hsbVivarium", window.hsbVivarium, {8, 496, 497, 17}},
        {"VScroll1", window.VScroll1, {504, 0, 17, 497}},
        {"comStart", window.comStart, {544, 16, 57, 25}},
        {"cmdkakudai", window.cmdkakudai, {544, 56, 57, 25}},
        {"cmdCls", window.cmdCls, {544, 88, 57, 25}},
        {"Text1", window.Text1, {528, 128, 81, 18}},
    };
    for (const Place& place : places) {
        EXPECT_EQ(place.widget->geometry(), place.geometry) << place.name;
        EXPECT_TRUE(place.widget->isVisible()) << place.name;
    }
    EXPECT_EQ(window.picCago->drawingRect(), QRect(2, 2, 496, 496));
}

// 4040 x 4040 frame units at (-1515, -1515): the board's outer corner lies
// 744 pixels left of and above the frame's inner corner, and the middle of
// the field in the middle of the frame.
TEST_F(MainWindow, BoardOpensMagnifiedAndCentredInTheFrame) {
    const PictureBox& board = *window.picvivarium;
    EXPECT_EQ(board.left(), -1515.0);
    EXPECT_EQ(board.top(), -1515.0);
    EXPECT_EQ(board.outerWidth(), kMagnifiedBoardSize);
    EXPECT_EQ(board.outerHeight(), kMagnifiedBoardSize);
    EXPECT_EQ(board.size(), QSize(1984, 1984));
    EXPECT_EQ(board.drawingRect().size(), QSize(1980, 1980));
    EXPECT_EQ(board.mapTo(window.picCago, QPoint(0, 0)) - window.picCago->drawingRect().topLeft(),
              QPoint(-744, -744));

    const QPoint innerCorner = window.picCago->drawingRect().topLeft();
    const QPoint frameCentre = window.picCago->mapTo(&window, innerCorner + QPoint(248, 248));
    EXPECT_EQ(frameCentre, windowPointOf({50, 50}));
    EXPECT_EQ(onScreen(frameCentre), kBlack);
}

TEST_F(MainWindow, OpensStoppedWithItsCaptionsAndAnEmptyText) {
    EXPECT_EQ(window.comStart->text(), QStringLiteral("START"));
    EXPECT_EQ(window.cmdkakudai->text(), QStringLiteral("縮小する"));
    EXPECT_EQ(window.cmdCls->text(), QStringLiteral("クリア"));
    EXPECT_EQ(window.Text1->text(), QString());
    EXPECT_FALSE(window.Text1->isReadOnly());

    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_EQ(window.Timer1->interval(), 1);
    EXPECT_EQ(window.Timer1->timerType(), Qt::PreciseTimer);
    EXPECT_FALSE(window.Timer1->isSingleShot());
    EXPECT_EQ(window.cells().generationCount, 0);
}

TEST_F(MainWindow, ScrollBarsStartAtMidRangeAndFollowOnlyReleasedThumbs) {
    for (const QScrollBar* bar : {window.hsbVivarium, window.VScroll1}) {
        SCOPED_TRACE(bar == window.hsbVivarium ? "hsbVivarium" : "VScroll1");
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 3030);
        EXPECT_EQ(bar->singleStep(), 40);
        EXPECT_EQ(bar->pageStep(), 505);
        EXPECT_EQ(bar->value(), 1515);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_FALSE(bar->hasTracking());
    }
    EXPECT_EQ(window.hsbVivarium->orientation(), Qt::Horizontal);
    EXPECT_EQ(window.VScroll1->orientation(), Qt::Vertical);
}

// What a screen reader says for each control, read through the widgets'
// accessible interfaces: the buttons their captions, the rest the names they
// are given.
TEST_F(MainWindow, ScreenReadersHaveANameForEveryControl) {
    // A button's name is its caption, or begins with it and goes on with
    // its words (labelButton); either way the caption is what is checked.
    const auto spokenName = [](QWidget* widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (accessible == nullptr) {
            return std::string("(no accessible interface)");
        }
        const QString name = accessible->text(QAccessible::Name);
        if (accessible->role() != QAccessible::Button) {
            return name.toStdString();
        }
        const qsizetype words = name.indexOf(captionWithWords(QString(), QString()));
        return (words < 0 ? name : name.first(words)).toStdString();
    };
    const std::vector<std::pair<QWidget*, std::string>> names = {
        {window.picCago, "Board frame"},
        {window.picvivarium, "Board"},
        {window.Text1, "Generation count"},
        {window.hsbVivarium, "Pan the board left and right"},
        {window.VScroll1, "Pan the board up and down"},
        {window.comStart, "START"},
        {window.cmdkakudai, "縮小する"},
        {window.cmdCls, "クリア"},
    };
    for (const auto& [widget, name] : names) {
        EXPECT_EQ(spokenName(widget), name);
    }
    // A button's name follows its caption, so none may be fixed by hand.
    window.comStart_Click();
    EXPECT_EQ(spokenName(window.comStart), "STOP");
    window.comStart_Click();
}

TEST_F(MainWindow, FocusStartsOnTheFrameAndTabWalksTheLayoutOrder) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), window.picCago);

    const std::vector<std::pair<const char*, QWidget*>> order = {
        {"comStart", window.comStart},     {"picvivarium", window.picvivarium},
        {"VScroll1", window.VScroll1},     {"hsbVivarium", window.hsbVivarium},
        {"cmdkakudai", window.cmdkakudai}, {"cmdCls", window.cmdCls},
        {"Text1", window.Text1},           {"picCago", window.picCago},
    };
    for (const auto& [name, widget] : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), widget) << "expected the focus on " << name;
    }
}

}  // namespace
