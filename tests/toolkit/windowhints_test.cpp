// The hints a top-level window gives the window manager.

#include "toolkit/windowhints.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>

namespace {

// The offscreen platform offers the X11 interface with no X connection behind
// it; asking that for the task-bar hint crashed every window at creation.
TEST(WindowHints, KeepOffTaskbarWithoutAnXConnection) {
    QWidget window;
    keepOffTaskbar(&window);
    EXPECT_TRUE(window.isWindow());
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
}

}  // namespace
