// The close box's request ends the program, whether or not a run goes on.

#include "e2etest.h"

using namespace screen;

namespace {

struct CloseCase {
    const char* name;
    bool running;
};

// The first case closes the program untouched, the second in the middle of a run.
const CloseCase kCloseCases[] = {{"Stopped", false}, {"WhileRunning", true}};

// Names the case in test listings.
void PrintTo(const CloseCase& test, std::ostream* out) {
    *out << test.name;
}

}  // namespace

class Closing : public E2eTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, TheCloseRequestEndsTheProgram) {
    if (GetParam().running) {
        // Three cells down column 50, rows 49 to 51, so that the run has a board to work on.
        ASSERT_TRUE(
            app->clickCells(boardFor(View::Magnified), cellsFromPicture(50, 49, "O\nO\nO")));
        // The changed caption shows that START took effect before the close request goes out.
        ASSERT_TRUE(clickButtonAndWaitForNewCaption(kComStart));
    }
    // Read now, because after the exit no running program is left to ask.
    const xcb_window_t window = app->windowId();
    app->requestClose();
    ASSERT_TRUE(app->waitForExit()) << "the program still runs after the close request";
    EXPECT_TRUE(app->exitedCleanly()) << app->exitDescription().toStdString() << "\n"
                                      << app->diagnostics().toStdString();
    // The X server belongs to the suite, not to the program, so it can still be asked after the
    // exit.
    EXPECT_FALSE(server().windowExists(window));
}

INSTANTIATE_TEST_SUITE_P(E2e, Closing, ::testing::ValuesIn(kCloseCases),
                         [](const auto& test) { return std::string(test.param.name); });
