// A command button held down from the keyboard: Space, Return and the
// keypad's Enter, auto-repeated while held as a window system repeats a
// key (a release and a press, both marked as repeats), keep the button
// down and click it once, when the key is let go.

#include "toolkit/commandbutton.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>

#include <ostream>
#include <string>

namespace {

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
};

void PrintTo(const KeyCase& key, std::ostream* out) {
    *out << key.name;
}

class HeldKey : public testing::TestWithParam<KeyCase> {
protected:
    void send(QEvent::Type type, bool autoRepeat) {
        const KeyCase& key = GetParam();
        QKeyEvent event(type, key.key, key.modifiers, QString::fromLatin1(key.text), autoRepeat);
        QApplication::sendEvent(&button, &event);
    }

    CommandButton button{QStringLiteral("START")};
};

TEST_P(HeldKey, ClicksTheButtonOnceWhenLetGo) {
    QSignalSpy clicks(&button, &QPushButton::clicked);
    send(QEvent::KeyPress, false);
    for (int repeat = 0; repeat < 3; ++repeat) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
        EXPECT_TRUE(button.isDown()) << "after repeat " << repeat;
    }
    EXPECT_EQ(clicks.count(), 0) << "clicked while the key is held";
    send(QEvent::KeyRelease, false);
    EXPECT_FALSE(button.isDown());
    EXPECT_EQ(clicks.count(), 1);
}

const KeyCase kKeys[] = {
    {"Space", Qt::Key_Space, Qt::NoModifier, " "},
    {"Return", Qt::Key_Return, Qt::NoModifier, "\r"},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, "\r"},
};

std::string keyName(const testing::TestParamInfo<KeyCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Toolkit, HeldKey, testing::ValuesIn(kKeys), keyName);

}  // namespace
