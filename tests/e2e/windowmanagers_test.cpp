// The window as the users of each window manager meet it: in its place,
// with the keyboard focus as it opens, of a size that cannot change, off the
// task bar, and closed with its close box. Where a manager has a policy of
// its own, the case says what it does.

#include "childprocess.h"
#include "e2etest.h"
#include "screengeometry.h"
#include "vivariumwindow.h"
#include "windowmanager.h"
#include "xserver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

namespace {

constexpr int kPollMs = 15;

struct ManagerCase {
    const char* name;
    Manager manager;
    // openbox and KWin leave the minimise command in, whatever the window's
    // Motif hints say; the others take it out.
    bool offersMinimise;
    // The middle of the close box, from the client area's top-right corner.
    QPoint closeBox;
};

const ManagerCase kManagers[] = {
    {"Openbox", Manager::Openbox, true, {-10, -10}},
    {"Xfwm4", Manager::Xfwm4, false, {-11, -14}},
    {"Metacity", Manager::Metacity, false, {-18, -19}},
    {"KWin", Manager::KWin, true, {-18, -19}},
};

// The frame's left, right, top and bottom widths, as the manager tells
// them once it has framed the window; empty when it does not within
// patience.
std::vector<std::uint32_t> frameExtents(const XServer& server, xcb_window_t window) {
    const QDeadlineTimer deadline(VivariumWindow::kPatienceMs);
    std::vector<std::uint32_t> extents = server.property32(window, "_NET_FRAME_EXTENTS");
    while (extents.size() != 4 && !deadline.hasExpired()) {
        QThread::msleep(kPollMs);
        extents = server.property32(window, "_NET_FRAME_EXTENTS");
    }
    return extents.size() == 4 ? extents : std::vector<std::uint32_t>{};
}

// Names the case in test listings.
void PrintTo(const ManagerCase& test, std::ostream* out) {
    *out << test.name;
}

class UnderWindowManager : public ::testing::TestWithParam<ManagerCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
        manager = std::make_unique<WindowManager>(server, GetParam().manager);
        ASSERT_TRUE(manager->isRunning()) << manager->error().toStdString();
        app = std::make_unique<VivariumWindow>(server);
        ASSERT_TRUE(app->waitUntilShown())
            << app->error().toStdString() << "\nscreenshot kept at "
            << keepScreenshot(server.grab(QRect(0, 0, 1024, 768)), "start");
    }

    void TearDown() override {
        if (HasFailure() && app) {
            std::cout << "screen at the end: "
                      << keepScreenshot(server.grab(QRect(0, 0, 1024, 768)), "end") << "\n";
        }
    }

    XServer server;
    std::unique_ptr<WindowManager> manager;
    std::unique_ptr<VivariumWindow> app;
};

TEST_P(UnderWindowManager, TheWindowOpensInPlaceFocusedFixedAndOffTheTaskBar) {
    const xcb_window_t window = app->windowId();
    // Where the program asks, unless the title bar would then stand above
    // the screen: Metacity's and KWin's are higher than the 34 pixels above
    // the window, and they move the window down just until the title bar is
    // on the screen. How high a title bar is differs between a manager's
    // versions, so it comes from the manager.
    const std::vector<std::uint32_t> extents = frameExtents(server, window);
    ASSERT_EQ(extents.size(), 4U) << "the manager told no _NET_FRAME_EXTENTS";
    const int titleBar = static_cast<int>(extents[2]);
    EXPECT_EQ(app->origin(),
              QPoint(screen::kClientOrigin.x(), std::max(screen::kClientOrigin.y(), titleBar)))
        << "with a frame " << extents[0] << ", " << extents[1] << ", " << titleBar << ", "
        << extents[3] << " (left, right, top, bottom)";
    EXPECT_EQ(server.windowSize(window), screen::kClientSize);

    const QDeadlineTimer deadline(VivariumWindow::kPatienceMs);
    while (server.inputFocus() != window && !deadline.hasExpired()) {
        QThread::msleep(kPollMs);
    }
    EXPECT_EQ(server.inputFocus(), window) << "the window opened without the keyboard focus";

    // What the manager keeps of the window's state, and what it lets the
    // user do with the window.
    EXPECT_THAT(server.atomNames(window, "_NET_WM_STATE"),
                ::testing::Contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
    const QStringList actions = server.atomNames(window, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_THAT(actions, ::testing::IsSupersetOf({QStringLiteral("_NET_WM_ACTION_MOVE"),
                                                  QStringLiteral("_NET_WM_ACTION_CLOSE")}));
    for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                               "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
        EXPECT_THAT(actions, ::testing::Not(::testing::Contains(QString::fromLatin1(action))));
    }
    EXPECT_EQ(actions.contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE")),
              GetParam().offersMinimise)
        << actions.join(QLatin1Char(' ')).toStdString();
}

TEST_P(UnderWindowManager, TheCloseBoxEndsTheProgram) {
    const xcb_window_t window = app->windowId();
    ASSERT_TRUE(app->click(QPoint(screen::kClientSize.width(), 0) + GetParam().closeBox))
        << app->error().toStdString();
    ASSERT_TRUE(app->waitForExit()) << "the program still runs after a click on the close box";
    EXPECT_TRUE(app->exitedCleanly()) << app->exitDescription().toStdString() << "\n"
                                      << app->diagnostics().toStdString();
    EXPECT_FALSE(server.windowExists(window));
}

INSTANTIATE_TEST_SUITE_P(E2e, UnderWindowManager, ::testing::ValuesIn(kManagers),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
