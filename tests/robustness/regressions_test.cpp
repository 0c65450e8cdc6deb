#include "toolkit/windowhints.h"
#include "ui/frmvivarium.h"

#include <gtest/gtest.h>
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
