// What a screen reader is given to speak: the buttons' words in the user's
// language and in step with their state, the board's live count, and the
// count box's text events held back while a run goes on.

#include "ui/spokenwords.h"
#include "board/boardviews.h"
#include "toolkit/picturebox.h"
#include "ui/boarddescription.h"
#include "ui/buttonlabel.h"
#include "ui/frmvivarium.h"
#include "ui/screenreaderevents.h"
#include "ui/translation.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(ButtonWords, AreEnglishByDefaultJapaneseUnderAJapaneseLocaleAndDifferPerState) {
    // Each row: the words, in English and in Japanese.
    const std::vector<std::tuple<std::function<QString()>, QString, QString>> words = {
        {[] { return runButtonWords(false); }, "Stopped; starts the run", "停止中。実行を始めます"},
        {[] { return runButtonWords(true); }, "Running; stops the run", "実行中。実行を止めます"},
        {[] { return zoomButtonWords(true); }, "Magnified board; shows the whole field",
         "拡大表示中。フィールド全体を表示します"},
        {[] { return zoomButtonWords(false); }, "Whole field; magnifies the board",
         "全体表示中。盤面を拡大します"},
        {[] { return clearButtonWords(); }, "Clears the field and the count",
         "フィールドとカウントを消去します"},
    };
    EXPECT_EQ(installTranslation(QLocale(QLocale::English, QLocale::UnitedStates)), nullptr);
    for (const auto& [spoken, english, japanese] : words) {
        EXPECT_EQ(spoken(), english);
    }
    QTranslator* translator = installTranslation(QLocale(QLocale::Japanese, QLocale::Japan));
    ASSERT_NE(translator, nullptr) << "no Japanese translation built in";
    for (const auto& [spoken, english, japanese] : words) {
        EXPECT_EQ(spoken(), japanese);
    }
    QCoreApplication::removeTranslator(translator);
    delete translator;
    EXPECT_EQ(runButtonWords(false), QStringLiteral("Stopped; starts the run"));
}

// What a screen reader is given of a button: its words, whether they follow
// the caption in its name or stand alone as its description (labelButton),
// and a name that begins with the caption that the button shows.
QString heardWords(QPushButton* button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    const QString name = accessible->text(QAccessible::Name);
    const QString description = accessible->text(QAccessible::Description);
    if (name == button->text()) {
        return description;
    }
    const QString captionFirst = captionWithWords(button->text(), QString());
    if (!description.isEmpty() || !name.startsWith(captionFirst)) {
        return QStringLiteral("name %1, description %2").arg(name, description);
    }
    return name.sliced(captionFirst.size());
}

TEST(ButtonWords, FollowEachButtonsState) {
    frmVivarium window;
    const auto words = [](QPushButton* button) { return heardWords(button); };
    EXPECT_EQ(words(window.comStart), runButtonWords(false));
    EXPECT_EQ(words(window.cmdkakudai), zoomButtonWords(true));
    EXPECT_EQ(words(window.cmdCls), clearButtonWords());
    window.comStart_Click();
    window.cmdkakudai_Click();
    EXPECT_EQ(words(window.comStart), runButtonWords(true));
    EXPECT_EQ(words(window.cmdkakudai), zoomButtonWords(false));
    window.comStart_Click();
    window.cmdkakudai_Click();
    EXPECT_EQ(words(window.comStart), runButtonWords(false));
    EXPECT_EQ(words(window.cmdkakudai), zoomButtonWords(true));
}

// Every cell of the field counts, those on its edges too; index 100, which a
// press may set but which is not a cell of the field, does not.
TEST(BoardDescription, CountsEveryLiveCellOfTheFieldEdgesIncluded) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> live;  // (column, row)
        const char* description;
    };
    std::vector<std::pair<int, int>> lastRow;
    std::vector<std::pair<int, int>> lastColumn;
    for (int i = 0; i < kFieldSize; ++i) {
        lastRow.emplace_back(i, kFieldSize - 1);
        lastColumn.emplace_back(kFieldSize - 1, i);
    }
    const std::vector<Case> cases = {
        {"empty field", {}, "No live cells; edited with the mouse"},
        {"one corner", {{0, 0}}, "1 live cell; edited with the mouse"},
        {"four corners",
         {{0, 0}, {99, 0}, {0, 99}, {99, 99}},
         "4 live cells; edited with the mouse"},
        {"the last row", lastRow, "100 live cells; edited with the mouse"},
        {"the last column", lastColumn, "100 live cells; edited with the mouse"},
        {"index 100 beyond the field",
         {{100, 5}, {5, 100}, {100, 100}},
         "No live cells; edited with the mouse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellState cells;
        for (const auto& [column, row] : c.live) {
            cells.cellGrid[column][row] = 1;
        }
        EXPECT_EQ(boardDescription(cells).toStdString(), c.description);
    }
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
    static void tell(QAccessibleEvent&& event) {
        const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
        QAccessible::installUpdateHandler(handler);
        handler(&event);
    }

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
