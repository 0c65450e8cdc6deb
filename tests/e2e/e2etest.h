#pragma once

#include "boardpicture.h"
#include "screengeometry.h"
#include "vivariumwindow.h"
#include "xserver.h"

#include <gtest/gtest.h>
#include <memory>

// One X server for the tests of a process and a fresh program for each
// test, shown and painted before the test body runs. A failed test keeps
// its screenshots and prints where they are.
class E2eTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static const XServer& server() { return *server_; }

    // Another run of the program, already shown.
    std::unique_ptr<VivariumWindow> launch(const QProcessEnvironment& environment = {});

    // Waits until the board shows exactly `live` in `view` at `pan`.
    ::testing::AssertionResult boardShows(screen::View view, screen::Pan pan,
                                          const screen::Cells& live,
                                          const QRect& area = screen::kFrameInnerClear);
    // Waits until a button at rest (neither hovered nor pressed) shows the
    // caption it shows in `reference`, or a caption other than that one.
    ::testing::AssertionResult captionBecomes(const QImage& reference, const QRect& button);
    ::testing::AssertionResult captionLeaves(const QImage& reference, const QRect& button);

    // Clicks a button and waits until its caption has changed.
    ::testing::AssertionResult clickButtonAndWaitForNewCaption(const QRect& button);

    // The window as it first showed.
    QImage firstShot;
    std::unique_ptr<VivariumWindow> app;

private:
    ::testing::AssertionResult failed(const std::string& what);
    ::testing::AssertionResult waitForCaption(const QImage& reference, const QRect& button,
                                              bool same);

    static XServer* server_;
};

// Saves a screenshot beside the test's build files, named after the running
// test and `label`, and gives its path.
std::string keepScreenshot(const QImage& image, const std::string& label);

// A caption's pixels, inside the button's frame.
inline QRect captionOf(const QRect& button) {
    return button.adjusted(3, 3, -3, -3);
}
