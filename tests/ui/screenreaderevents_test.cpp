// The accessibility events on their way to the platform's bridge: the count
// box's text events and the board's description held back while a run goes
// on, a description change spoken once, and the count box's caret told after
// its focus.

#include "ui/screenreaderevents.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

namespace {

// The update handler that Qt hands accessibility events to now, or nullptr
// where it delivers them itself.
QAccessible::UpdateHandler installedHandler() {
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    return handler;
}

// With no handler before the window's, an event that it passes on goes to
// Qt's own delivery, towards the platform's bridge, and not back to the
// window's handler, which would take it again without end; the window's
// handler then takes the events that follow, and leaves Qt's own delivery
// in place when it goes.
TEST(ScreenReaderEventsAlone, PassEventsToQtsOwnDeliveryAndTakeTheNextOnes) {
    ASSERT_EQ(installedHandler(), nullptr);
    QLineEdit box(QStringLiteral("COUNT 7"));
    QObject board;
    {
        ScreenReaderEvents events(&box, &board);
        const QAccessible::UpdateHandler windows = installedHandler();
        ASSERT_NE(windows, nullptr);
        const auto pass = [&](QAccessibleEvent&& event) {
            windows(&event);
            EXPECT_EQ(installedHandler(), windows) << "after event " << event.type();
        };
        pass(QAccessibleEvent(&box, QAccessible::Focus));
        pass(QAccessibleTextUpdateEvent(&box, 0, QString(), box.text()));
        pass(QAccessibleEvent(&board, QAccessible::DescriptionChanged));
        events.setRunning(true);
        pass(QAccessibleTextUpdateEvent(&box, 0, box.text(), QStringLiteral("COUNT 8")));
        events.setRunning(false);
        EXPECT_EQ(installedHandler(), windows) << "after the held ones at the stop";
    }
    EXPECT_EQ(installedHandler(), nullptr);
}

// The events that the window's handler passes on towards the platform's
// bridge, as a handler installed before it sees them. Qt hands events to a
// handler only while assistive technology listens, so the tests hand them
// over themselves, as Qt would.
class BridgeEvents : public testing::Test {
protected:
    void SetUp() override {
        heard().clear();
        previous_ = QAccessible::installUpdateHandler(record);
    }
    void TearDown() override { QAccessible::installUpdateHandler(previous_); }

    // Hands `event` to whichever handler is installed now.
    static void tell(QAccessibleEvent&& event) { installedHandler()(&event); }

    static void setText(QLineEdit& box, const QString& text) {
        const QString old = box.text();
        box.setText(text);
        tell(QAccessibleTextUpdateEvent(&box, 0, old, text));
    }

    // The texts inserted by the text updates passed on, and the number of
    // description changes passed on.
    static std::vector<QString> insertedTexts() {
        std::vector<QString> texts;
        for (const auto& [type, text] : heard()) {
            if (type == QAccessible::TextUpdated) {
                texts.push_back(text);
            }
        }
        return texts;
    }
    static int descriptionChanges() {
        int count = 0;
        for (const auto& [type, text] : heard()) {
            count += type == QAccessible::DescriptionChanged ? 1 : 0;
        }
        return count;
    }

    static std::vector<std::pair<QAccessible::Event, QString>>& heard() {
        static std::vector<std::pair<QAccessible::Event, QString>> events;
        return events;
    }

    // The descriptions that the changes passed on tell of.
    static std::vector<std::string> describedTexts() {
        std::vector<std::string> texts;
        for (const auto& [type, text] : heard()) {
            if (type == QAccessible::DescriptionChanged) {
                texts.push_back(text.toStdString());
            }
        }
        return texts;
    }

private:
    static QString textOf(QAccessibleEvent* event) {
        if (event->type() == QAccessible::TextUpdated) {
            return static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
        }
        QAccessibleInterface* const accessible = event->accessibleInterface();
        if (event->type() == QAccessible::DescriptionChanged && accessible != nullptr) {
            return accessible->text(QAccessible::Description);
        }
        return {};
    }
    static void record(QAccessibleEvent* event) {
        heard().emplace_back(event->type(), textOf(event));
    }

    QAccessible::UpdateHandler previous_ = nullptr;
};

TEST_F(BridgeEvents, WhileRunningTheCountIsToldOnceAPeriodAndTheLastOneAtTheStop) {
    QLineEdit box;
    QObject board;
    ScreenReaderEvents events(&box, &board);

    setText(box, QStringLiteral("typed"));
    EXPECT_EQ(insertedTexts(), std::vector<QString>{"typed"}) << "stopped: at once";

    events.setRunning(true);
    heard().clear();
    for (int count = 1; count <= 100; ++count) {
        setText(box, QStringLiteral("COUNT %1").arg(count));
    }
    EXPECT_TRUE(insertedTexts().empty()) << "running: held back";
    QTest::qWait(ScreenReaderEvents::kRunPeriodMs + 100);
    EXPECT_EQ(insertedTexts(), std::vector<QString>{"COUNT 100"}) << "the latest, once";

    heard().clear();
    setText(box, QStringLiteral("COUNT 101"));
    events.setRunning(false);
    EXPECT_EQ(insertedTexts(), std::vector<QString>{"COUNT 101"}) << "at the stop";
    setText(box, QString());
    EXPECT_EQ(insertedTexts(), (std::vector<QString>{"COUNT 101", ""})) << "stopped: at once";
}

// The board's description while a run goes on, for a bridge that sends a
// change without its text (Qt 6.4), where the program sends the text that
// a screen reader speaks, and for one that sends the text itself, which a
// screen reader speaks as it comes (Qt 6.5 on).
class BoardDescriptionEvents : public BridgeEvents, public testing::WithParamInterface<bool> {
protected:
    bool bridgeSendsText() const { return GetParam(); }

    // Speech that records the copies sent with their text.
    ScreenReaderEvents::DescriptionSpeech speech(const QObject& board) {
        return {bridgeSendsText(),
                [this, &board](QObject* object, QAccessible::Event which, const QString& text) {
                    if (object == &board && which == QAccessible::DescriptionChanged) {
                        copies_.push_back(text.toStdString());
                    }
                }};
    }
    // What a screen reader speaks of the board since the last forget().
    std::vector<std::string> spoken() const {
        return bridgeSendsText() ? describedTexts() : copies_;
    }
    void forget() {
        heard().clear();
        copies_.clear();
    }

private:
    std::vector<std::string> copies_;
};

TEST_P(BoardDescriptionEvents, WhileRunningAreToldOnceAPeriodWhereUnspokenElseAtTheStop) {
    QLineEdit box;
    QObject board;
    ScreenReaderEvents events(&box, &board, nullptr, speech(board));
    tell(QAccessibleEvent(&board, QAccessible::DescriptionChanged));
    EXPECT_EQ(descriptionChanges(), 1);
    events.setRunning(true);
    for (int live = 2; live <= 50; ++live) {
        tell(QAccessibleEvent(&board, QAccessible::DescriptionChanged));
    }
    EXPECT_EQ(descriptionChanges(), 1);
    QTest::qWait(ScreenReaderEvents::kRunPeriodMs + 100);
    EXPECT_EQ(descriptionChanges(), bridgeSendsText() ? 1 : 2);
    events.setRunning(false);
    EXPECT_EQ(descriptionChanges(), 2) << "at the stop, what was held";
    events.setRunning(true);
    events.setRunning(false);
    EXPECT_EQ(descriptionChanges(), 2) << "nothing left to tell";
}

// During a run the board's description is not spoken: a screen reader
// would otherwise read every count aloud, several a second. The one at the
// stop is spoken, once, and while stopped each one is.
TEST_P(BoardDescriptionEvents, AreSpokenWhileStoppedAndOnceAtTheStop) {
    QLineEdit box;
    QWidget board;
    ScreenReaderEvents events(&box, &board, nullptr, speech(board));
    const auto describe = [&](int live) {
        board.setAccessibleDescription(QStringLiteral("%1 live cells").arg(live));
        tell(QAccessibleEvent(&board, QAccessible::DescriptionChanged));
    };

    // Qt 6.8 tells of the change itself as well.
    describe(1);
    ASSERT_FALSE(spoken().empty()) << "stopped: at once";
    EXPECT_EQ(spoken().back(), "1 live cells");
    events.setRunning(true);
    forget();
    for (int live = 2; live <= 50; ++live) {
        describe(live);
    }
    QTest::qWait(2 * ScreenReaderEvents::kRunPeriodMs + 100);
    if (!bridgeSendsText()) {
        EXPECT_GE(descriptionChanges(), 1) << "told during the run, unspoken";
    }
    EXPECT_TRUE(spoken().empty()) << "spoken during the run: " << spoken().size();
    describe(51);
    events.setRunning(false);
    EXPECT_EQ(spoken(), std::vector<std::string>{"51 live cells"}) << "at the stop";
}

INSTANTIATE_TEST_SUITE_P(Bridges, BoardDescriptionEvents, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& bridge) {
                             return bridge.param ? "TextSent" : "TextLeftOut";
                         });

// A screen reader that hears of the box's caret before its focus says
// nothing of the box; the caret is told after the focus.
TEST_F(BridgeEvents, TheCountBoxsCaretIsToldAfterItsFocus) {
    QLineEdit box(QStringLiteral("COUNT 275"));
    QObject board;
    ScreenReaderEvents events(&box, &board);
    tell(QAccessibleTextCursorEvent(&box, 9));
    EXPECT_TRUE(heard().empty());
    tell(QAccessibleEvent(&box, QAccessible::Focus));
    ASSERT_GE(heard().size(), 2U);
    EXPECT_EQ(heard().front().first, QAccessible::Focus);
    EXPECT_EQ(heard().back().first, QAccessible::TextCaretMoved);
}

}  // namespace
