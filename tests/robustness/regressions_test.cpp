#include "toolkit/picturebox.h"
#include "toolkit/windowhints.h"
#include "ui/frmvivarium.h"

#include <gtest/gtest.h>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

// Faults that the random and long runs found, each pinned by its own case.

// The offscreen platform offers the X11 interface with no X connection behind
// it; asking that for the task-bar hint crashed every window at creation.
TEST(Regressions, KeepOffTaskbarWithoutAnXConnection) {
    QWidget window;
    keepOffTaskbar(&window);
    frmVivarium form;
    EXPECT_TRUE(form.isWindow());
}

// Left and Right on a focused bar moved it the wrong way, towards the maximum
// and the minimum; every key must step as a classic scroll bar does, and the
// board must follow.
TEST(Regressions, KeysOnAFocusedBarStepTheClassicWay) {
    const struct {
        Qt::Key key;
        const char* name;
        int value;
    } cases[] = {
        {Qt::Key_Left, "Left", 1475},     {Qt::Key_Right, "Right", 1555},
        {Qt::Key_Up, "Up", 1475},         {Qt::Key_Down, "Down", 1555},
        {Qt::Key_PageUp, "PageUp", 1010}, {Qt::Key_PageDown, "PageDown", 2020},
        {Qt::Key_Home, "Home", 0},        {Qt::Key_End, "End", 3030},
    };
    frmVivarium window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (QScrollBar* bar : {window.hsbVivarium, window.VScroll1}) {
        const bool horizontal = bar == window.hsbVivarium;
        for (const auto& key : cases) {
            bar->setValue(1515);
            bar->setFocus();
            QTest::keyClick(bar, key.key);
            EXPECT_EQ(bar->value(), key.value)
                << (horizontal ? "hsbVivarium " : "VScroll1 ") << key.name;
            EXPECT_EQ(horizontal ? window.picvivarium->left() : window.picvivarium->top(),
                      -key.value)
                << (horizontal ? "hsbVivarium " : "VScroll1 ") << key.name;
        }
    }
}
