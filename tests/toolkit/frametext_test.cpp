// A line edit's text that comes at most once a frame: the latest text goes
// in as the next frame begins, once however often it was set; text typed in
// between stays; and where no frame comes, the text goes in at once.

#include "toolkit/frametext.h"
#include "toolkit/repaintclock.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

class ShownBox : public testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 40);
        box->setGeometry(10, 10, 120, 20);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void Frame() { RepaintClock::of(&window)->frameNow(); }

    QWidget window;
    QLineEdit* const box = new QLineEdit(&window);
    FrameText text{box};
};

TEST_F(ShownBox, TakesTheLastTextOnceAFrame) {
    QSignalSpy changes(box, &QLineEdit::textChanged);
    for (int i = 1; i <= 500; ++i) {
        text.setText(QString::number(i));
    }
    EXPECT_EQ(box->text(), QString());
    Frame();
    EXPECT_EQ(box->text(), QStringLiteral("500"));
    EXPECT_EQ(changes.count(), 1);
    Frame();
    EXPECT_EQ(changes.count(), 1) << "a frame with no new text changed the box";
}

TEST_F(ShownBox, KeepsWhatTheUserTypesAfterASetText) {
    text.setText(QStringLiteral("COUNT 1"));
    QTest::keyClicks(box, QStringLiteral("typed"));
    Frame();
    EXPECT_EQ(box->text(), QStringLiteral("typed"));
    text.setText(QStringLiteral("COUNT 2"));
    Frame();
    EXPECT_EQ(box->text(), QStringLiteral("COUNT 2"));
}

TEST_F(ShownBox, SetsTextAtOnceInPlaceOfTheTextToCome) {
    text.setText(QStringLiteral("COUNT 7"));
    text.setTextNow(QString());
    Frame();
    EXPECT_EQ(box->text(), QString());
    text.setText(QStringLiteral("COUNT 8"));
    text.flush();
    EXPECT_EQ(box->text(), QStringLiteral("COUNT 8"));
}

TEST(HiddenBox, TakesTextAtOnce) {
    QLineEdit box;
    FrameText text{&box};
    text.setText(QStringLiteral("COUNT 3"));
    EXPECT_EQ(box.text(), QStringLiteral("COUNT 3"));
}

}  // namespace
