// A button's caption and words as a screen reader is given them: the words
// after the caption in its name, or as its description, and every name
// change carrying the new name.

#include "toolkit/accessibility/buttonlabel.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QPushButton>

#include <string>
#include <vector>

namespace {

// The names that the button's name changes carry, as a bridge reads them
// when it is told of each one.
std::vector<std::string>& namesTold() {
    static std::vector<std::string> names;
    return names;
}

void recordNameChange(QAccessibleEvent* event) {
    if (event->type() == QAccessible::NameChanged) {
        namesTold().push_back(event->accessibleInterface()->text(QAccessible::Name).toStdString());
    }
}

class ButtonLabel : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        namesTold().clear();
        previous_ = QAccessible::installUpdateHandler(recordNameChange);
        // Qt tells of a widget's name changes only while assistive
        // technology listens.
        QAccessible::setActive(true);
    }
    void TearDown() override { QAccessible::installUpdateHandler(previous_); }

    bool wordsInName() const { return GetParam(); }

    QPushButton button{QStringLiteral("START")};

private:
    QAccessible::UpdateHandler previous_ = nullptr;
};

TEST_P(ButtonLabel, GivesTheCaptionAndTheWordsTogether) {
    labelButton(button, QStringLiteral("STOP"), QStringLiteral("Running"), wordsInName());
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(&button);
    EXPECT_EQ(button.text(), QStringLiteral("STOP"));
    if (wordsInName()) {
        EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("STOP, Running"));
        EXPECT_EQ(accessible->text(QAccessible::Description), QString());
        // Never the old name: a screen reader would say it as the new one.
        // (Qt 6.8 tells the handler of both changes here, the name's and
        // the caption's; Qt 6.4, under the offscreen platform, of neither.)
        for (const std::string& name : namesTold()) {
            EXPECT_EQ(name, "STOP, Running");
        }
    } else {
        EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("STOP"));
        EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("Running"));
    }
}

INSTANTIATE_TEST_SUITE_P(Toolkit, ButtonLabel, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& where) {
                             return where.param ? "WordsInName" : "WordsAsDescription";
                         });

}  // namespace
