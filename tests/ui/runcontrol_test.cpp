// START and STOP, the tick and the clear, driven through the buttons. Ticks
// are either called directly, between clicks that run no event loop, or
// left to the timer with the event loop running.

#include "tests/ui/shownwindow.h"
#include "ui/frmvivarium.h"
#include "ui/statustext.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The two phases of one oscillator, as {column, row}. In the upright phase each end has one live
// neighbour and dies, while (49, 50) and (51, 50) each have three and are born; the next
// generation turns it back.
const std::vector<Cell> kVerticalBlinker = {{50, 49}, {50, 50}, {50, 51}};
const std::vector<Cell> kHorizontalBlinker = {{49, 50}, {50, 50}, {51, 50}};

enum class Step { RunButton, Tick, ClearButton, TypeText };

// The count and the text are expected separately because they can differ: typing changes the text
// and leaves the count as it was.
struct RunCase {
    const char* name;
    std::vector<Step> steps;
    std::int16_t count;
    const char* text;
    const char* caption;
    bool running;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const RunCase& run, std::ostream* out) {
    *out << run.name;
}

class RunState : public ShownWindow, public testing::WithParamInterface<RunCase> {};

TEST_P(RunState, FollowsTheTimerAlone) {
    for (const Step step : GetParam().steps) {
        switch (step) {
            case Step::RunButton:
                QTest::mouseClick(window.comStart, Qt::LeftButton);
                break;
            case Step::Tick:
                window.Timer1_Timer();
                break;
            case Step::ClearButton:
                QTest::mouseClick(window.cmdCls, Qt::LeftButton);
                break;
            case Step::TypeText:
                QTest::keyClicks(window.Text1, QStringLiteral("typed"));
                break;
        }
    }
    // A tick moves the count at once, but the box may lag until the next frame, so one frame has
    // to pass before the text is compared. It also gives a count still waiting its chance to
    // overwrite typed text, which TextTypedAfterATickStays rules out.
    showFrame();
    EXPECT_EQ(window.cells().generationCount, GetParam().count);
    EXPECT_EQ(window.Text1->text(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(window.comStart->text(), QString::fromUtf8(GetParam().caption));
    EXPECT_EQ(window.Timer1->isActive(), GetParam().running);
}

using enum Step;

// An odd number of RunButton steps ends running with the caption STOP, an even number ends stopped
// with START; ClearButton changes neither. In StartAgainGoesOnCounting two ticks, a stop, a start
// and a third tick give COUNT 3, so a stop must not reset the count.
const RunCase kRunCases[] = {
    {"StartThenStopBeforeAnyTick", {RunButton, RunButton}, 0, "", "START", false},
    {"FirstTickShowsCountOne", {RunButton, Tick}, 1, "COUNT 1", "STOP", true},
    {"StopKeepsTheCount", {RunButton, Tick, Tick, RunButton}, 2, "COUNT 2", "START", false},
    {"StartAgainGoesOnCounting",
     {RunButton, Tick, Tick, RunButton, RunButton, Tick},
     3,
     "COUNT 3",
     "STOP",
     true},
    {"ClearWhileRunningKeepsTheRun", {RunButton, Tick, Tick, ClearButton}, 0, "", "STOP", true},
    {"FirstTickAfterAClearShowsCountOne",
     {RunButton, Tick, Tick, ClearButton, Tick},
     1,
     "COUNT 1",
     "STOP",
     true},
    {"ClearWhileStopped", {RunButton, Tick, RunButton, ClearButton}, 0, "", "START", false},
    {"StartAfterAClearShowsNothingBeforeATick",
     {RunButton, Tick, RunButton, ClearButton, RunButton},
     0,
     "",
     "STOP",
     true},
    {"TypedTextStaysWhileStopped", {TypeText}, 0, "typed", "START", false},
    {"TickReplacesTypedText", {TypeText, RunButton, Tick}, 1, "COUNT 1", "STOP", true},
    {"TextTypedAfterATickStays", {RunButton, Tick, TypeText}, 1, "typed", "STOP", true},
    {"ClearReplacesTypedText",
     {RunButton, Tick, RunButton, TypeText, ClearButton},
     0,
     "",
     "START",
     false},
};

// GoogleTest accepts only letters, digits and underscores here and needs each name to be unique,
// so a new case's name must keep to that.
std::string runName(const testing::TestParamInfo<RunCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Window, RunState, testing::ValuesIn(kRunCases), runName);

class RunControl : public ShownWindow {
protected:
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Which phase of the blinker the board's picture shows.
    std::string blinkerOnBoard() const {
        // True only if every cell in discs is drawn and none in gaps is. The gaps matter: with all
        // five cells drawn, a check of the discs alone would pass for both phases.
        const auto shows = [this](const std::vector<Cell>& discs, const std::vector<Cell>& gaps) {
            for (const Cell cell : discs) {
                if (!discDrawn(cell)) {
                    return false;
                }
            }
            for (const Cell cell : gaps) {
                if (discDrawn(cell)) {
                    return false;
                }
            }
            return true;
        };
        // The middle cell is live in both phases and tells nothing, so each phase is recognised by
        // the outer cells that belong to the other one.
        const std::vector<Cell> ends = {{50, 49}, {50, 51}};
        const std::vector<Cell> arms = {{49, 50}, {51, 50}};
        if (shows(kVerticalBlinker, arms)) {
            return "vertical";
        }
        if (shows(kHorizontalBlinker, ends)) {
            return "horizontal";
        }
        // An empty board ends here as well as a mixed one, which the clear test relies on.
        return "neither phase";
    }

    // Holds only for a blinker that stood upright at generation 0 and while the count still rises
    // with each generation: 20 is vertical, 21 horizontal.
    static std::string phaseOf(std::int16_t generation) {
        return generation % 2 == 0 ? "vertical" : "horizontal";
    }
};

TEST_F(RunControl, FirstTickShowsCountOneWithTheNextGenerationOnScreen) {
    for (const Cell cell : kVerticalBlinker) {
        press(cell);
    }
    click(window.comStart);
    window.Timer1_Timer();
    click(window.comStart);

    EXPECT_EQ(window.Text1->text(), QStringLiteral("COUNT 1"));
    for (const Cell cell : kHorizontalBlinker) {
        EXPECT_EQ(valueOf(cell), 1) << cell;
    }
    EXPECT_EQ(blinkerOnBoard(), "horizontal");
    EXPECT_TRUE(screenShows({49, 50}, kDarkBlue));
    EXPECT_TRUE(screenShows({51, 50}, kDarkBlue));
    // A disc left from generation 0 would not disturb the checks on the two arms, so the old ends
    // are read from the screen too.
    EXPECT_EQ(onScreen(Cell{50, 49}), kBlack);
    EXPECT_EQ(onScreen(Cell{50, 51}), kBlack);
}

// Whenever the event loop is between handlers, the board shows the
// generation that the count names, and the text names it or, until the next
// frame, one before it; after STOP the text names the last generation at
// once, and no tick follows.
TEST_F(RunControl, TimerRunsGenerationsUntilStop) {
    for (const Cell cell : kVerticalBlinker) {
        press(cell);
    }
    click(window.comStart);
    // Only the first mismatch is kept, as later ones may merely follow from it.
    std::string firstMismatch;
    bool running = true;
    const auto consistent = [&] {
        const std::int16_t count = window.cells().generationCount;
        const QString text = window.Text1->text();
        // Skips the six characters of "COUNT ", so "COUNT 12" gives 12; text that is no number
        // gives 0.
        const std::int16_t shown = text.isEmpty() ? 0 : text.mid(6).toShort();
        // Comparing with statusText(shown) rejects a garbled text whose number happens to parse.
        const bool textBehind = shown < count && (text.isEmpty() || text == statusText(shown));
        const bool textRight =
            text == (count == 0 ? QString() : statusText(count)) || (running && textBehind);
        // The text may lag during a run, the board may not. At count 7 "COUNT 6" passes while
        // running, but the board must already be horizontal.
        if (firstMismatch.empty() && (!textRight || blinkerOnBoard() != phaseOf(count))) {
            firstMismatch = "at generation " + std::to_string(count) + " the text reads \"" +
                            text.toStdString() + "\" and the board shows " + blinkerOnBoard();
        }
    };
    // qWaitFor runs the event loop between calls of the condition, so the timer ticks there and
    // each check falls between handlers.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        consistent();
        return window.cells().generationCount >= 20;
    }));
    click(window.comStart);
    // The lambda captures this by reference, so from here on a lagging text counts as a mismatch.
    running = false;
    // Read before the event loop runs again, so a tick delivered after the stop would show as a
    // higher count below.
    const std::int16_t stoppedAt = window.cells().generationCount;
    consistent();

    // A running 1 ms timer would deliver dozens of ticks meanwhile.
    QTest::qWait(50);
    consistent();
    EXPECT_EQ(firstMismatch, "");
    EXPECT_EQ(window.cells().generationCount, stoppedAt);
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_EQ(window.comStart->text(), QStringLiteral("START"));
}

TEST_F(RunControl, ClearWhileRunningEmptiesTheBoardAndTheRunGoesOn) {
    for (const Cell cell : kVerticalBlinker) {
        press(cell);
    }
    click(window.comStart);
    window.Timer1_Timer();
    click(window.cmdCls);
    EXPECT_EQ(blinkerOnBoard(), "neither phase");
    // A single missing disc would already give "neither phase", so each cell is checked by itself,
    // the middle one included.
    for (const Cell cell : kHorizontalBlinker) {
        EXPECT_EQ(valueOf(cell), 0) << cell;
        EXPECT_FALSE(discDrawn(cell)) << cell;
    }
    window.Timer1_Timer();
    showFrame();
    EXPECT_EQ(window.Text1->text(), QStringLiteral("COUNT 1"));
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(window.comStart->text(), QStringLiteral("STOP"));
}

// After a stop the count box is the user's: the frames that follow, as the
// caret blinks or anything else repaints, leave its caret, its selection and
// its text alone, and so give a screen reader nothing to tell of it.
TEST_F(RunControl, AfterAStopTheFramesLeaveTheCountBoxAlone) {
    click(window.comStart);
    window.Timer1_Timer();
    window.Timer1_Timer();
    click(window.comStart);
    ASSERT_EQ(window.Text1->text(), QStringLiteral("COUNT 2"));

    window.Text1->setFocus();
    window.Text1->setSelection(2, 3);
    ASSERT_EQ(window.Text1->selectedText(), QStringLiteral("UNT"));
    // The spies start after the focus and selection are set, so the test's own changes are not
    // counted.
    const QSignalSpy texts(window.Text1, &QLineEdit::textChanged);
    const QSignalSpy carets(window.Text1, &QLineEdit::cursorPositionChanged);
    const QSignalSpy selections(window.Text1, &QLineEdit::selectionChanged);
    for (int frame = 0; frame < 3; ++frame) {
        showFrame();
        QCoreApplication::processEvents();
    }

    EXPECT_EQ(window.Text1->text(), QStringLiteral("COUNT 2"));
    EXPECT_EQ(window.Text1->selectedText().toStdString(), "UNT");
    // A selection of three characters from position 2 leaves the caret at its end, 2 + 3 = 5.
    EXPECT_EQ(window.Text1->cursorPosition(), 5);
    // Catches a rewrite that puts the same text, caret and selection back, which the comparisons
    // above would miss.
    EXPECT_EQ(texts.count() + carets.count() + selections.count(), 0)
        << "text, caret and selection changes";
}

// The window holds the count at 32767 rather than wrapping it negative.
TEST_F(RunControl, CountHoldsAtItsLimitAndTheRunGoesOn) {
    click(window.comStart);
    // Calling the handler directly takes the 16-bit count from 0 exactly to its largest value
    // without waiting for the timer; one more increment would not fit.
    for (int tick = 0; tick < 32767; ++tick) {
        window.Timer1_Timer();
    }
    showFrame();
    EXPECT_EQ(window.Text1->text(), QStringLiteral("COUNT 32767"));
    click(window.comStart);
    for (const Cell cell : kVerticalBlinker) {
        press(cell);
    }
    click(window.comStart);
    // This is the tick past the limit. The count has to stay, while the blinker drawn just before
    // has to turn, which shows that generations still advance.
    window.Timer1_Timer();
    EXPECT_EQ(window.cells().generationCount, 32767);
    showFrame();
    EXPECT_EQ(window.Text1->text(), QStringLiteral("COUNT 32767"));
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(blinkerOnBoard(), "horizontal");
}

}  // namespace
