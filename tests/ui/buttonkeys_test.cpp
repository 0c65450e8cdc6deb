// The three command buttons from the keyboard: Space, Return and the
// keypad's Enter, sent through the window system's queue to the button that
// has the focus, hold it down while the key is down and click it once when
// the key is let go. At rest the buttons look as plain push buttons with the
// same captions do: none is a default button.

#include "board/boardviews.h"
#include "tests/ui/shownwindow.h"
#include "ui/frmvivarium.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>

#include <ostream>
#include <string>
#include <tuple>

namespace {

// Runs each of three keys against each of three buttons, nine cases in all, then compares each
// button at rest with a newly made one. The case tables hold only a Command, since the buttons
// belong to a window that exists only while a test runs; buttonFor turns it into the button of
// that window. The key test first brings the window to a stopped run with one generation counted,
// so that each command has a visible effect to check afterwards.
enum class Command { StartStop, Zoom, Clear };

struct ButtonCase {
    const char* name;
    Command command;
};

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const ButtonCase& button, std::ostream* out) {
    *out << button.name;
}

void PrintTo(const KeyCase& key, std::ostream* out) {
    *out << key.name;
}

const ButtonCase kButtons[] = {
    {"ComStart", Command::StartStop},
    {"CmdKakudai", Command::Zoom},
    {"CmdCls", Command::Clear},
};

const KeyCase kKeys[] = {
    {"Space", Qt::Key_Space, Qt::NoModifier},
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier},
};

QPushButton* buttonFor(frmVivarium& window, Command command) {
    switch (command) {
        case Command::StartStop:
            return window.comStart;
        case Command::Zoom:
            return window.cmdkakudai;
        case Command::Clear:
            return window.cmdCls;
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return nullptr;
}

class ButtonKey : public ShownWindow,
                  public testing::WithParamInterface<std::tuple<KeyCase, ButtonCase>> {};

TEST_P(ButtonKey, HoldsTheFocusedButtonDownAndClicksItOnceWhenLetGo) {
    const auto& [key, which] = GetParam();
    // Qt reports a focus widget only while one of its windows is active, so the wait for focus
    // below depends on this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A generation counted, for the clear to empty.
    window.comStart_Click();
    window.Timer1_Timer();
    window.comStart_Click();
    ASSERT_EQ(window.Text1->text(), QStringLiteral("COUNT 1"));

    QPushButton* const button = buttonFor(window, which.command);
    button->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == button; }));
    QSignalSpy clicks(button, &QPushButton::clicked);

    // Sent to the native window, not the button, so Qt itself has to route the key to the focus
    // widget.
    QTest::keyPress(window.windowHandle(), key.key, key.modifiers);
    EXPECT_TRUE(button->isDown());
    EXPECT_EQ(clicks.count(), 0);
    QTest::keyRelease(window.windowHandle(), key.key, key.modifiers);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(clicks.count(), 1);

    switch (which.command) {
        case Command::StartStop:
            EXPECT_EQ(window.comStart->text(), QStringLiteral("STOP"));
            EXPECT_TRUE(window.Timer1->isActive());
            break;
        case Command::Zoom:
            EXPECT_EQ(window.cmdkakudai->text(), kEnlargeCaption);
            EXPECT_FALSE(window.hsbVivarium->isVisible());
            break;
        case Command::Clear:
            EXPECT_EQ(window.Text1->text(), QString());
            EXPECT_EQ(window.cells().generationCount, 0);
            break;
    }
    // The click must leave the focus where it was, even when the zoom hides the scroll bar.
    EXPECT_EQ(QApplication::focusWidget(), button);
}

std::string keyAndButtonName(const testing::TestParamInfo<ButtonKey::ParamType>& info) {
    // Gives names such as SpaceOnComStart; googletest needs them unique and free of spaces.
    return std::string(std::get<0>(info.param).name) + "On" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Window, ButtonKey,
                         testing::Combine(testing::ValuesIn(kKeys), testing::ValuesIn(kButtons)),
                         keyAndButtonName);

class ButtonAtRest : public ShownWindow, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonAtRest, LooksAsAPlainPushButtonWithItsCaption) {
    QPushButton* const button = buttonFor(window, GetParam().command);
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());

    // A child of the same window, so that it inherits the same font and palette; the equal
    // geometry makes the two images the same size.
    QPushButton plain(button->text(), &window);
    plain.setGeometry(button->geometry());
    const QImage look = button->grab().toImage();
    // Two null images compare equal, so without this the comparison could pass with nothing drawn.
    EXPECT_FALSE(look.isNull());
    EXPECT_TRUE(look == plain.grab().toImage());
}

std::string buttonName(const testing::TestParamInfo<ButtonCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Window, ButtonAtRest, testing::ValuesIn(kButtons), buttonName);

}  // namespace
