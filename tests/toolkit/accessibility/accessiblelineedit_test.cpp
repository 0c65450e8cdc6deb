// A line edit's text as a screen reader reads it: as one run of attributes,
// from which it builds the line, and as one line; between any two offsets;
// and its selection and edits.

#include "toolkit/accessibility/accessiblelineedit.h"
#include "toolkit/accessibility/accessiblefactory.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QLineEdit>

#include <tuple>
#include <utility>
#include <vector>

namespace {

TEST(AccessibleLineEdit, ReportsItsWholeTextAsOneRunOfAttributesAndOneLine) {
    installAccessibleInterfaces();
    struct Case {
        const char* name;
        QString text;
        std::vector<int> offsets;
    };
    const std::vector<Case> cases = {
        {"empty box", QString(), {0}},
        {"a count", QStringLiteral("COUNT 6050"), {0, 1, 5, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit edit;
        edit.setText(c.text);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::EditableText);
        QAccessibleTextInterface* text = accessible->textInterface();
        ASSERT_NE(text, nullptr);
        ASSERT_NE(accessible->editableTextInterface(), nullptr);
        EXPECT_EQ(text->characterCount(), c.text.size());
        for (const int offset : c.offsets) {
            SCOPED_TRACE(offset);
            int start = -1;
            int end = -1;
            text->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0);
            EXPECT_EQ(end, c.text.size());
            EXPECT_EQ(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), c.text);
        }
    }
}

// A screen reader reads the character, the word or the selection at the
// caret as a range of offsets inside the text, not only from its start.
TEST(AccessibleLineEdit, GivesTheTextBetweenAnyTwoOffsets) {
    installAccessibleInterfaces();
    QLineEdit edit(QStringLiteral("COUNT 275"));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&edit)->textInterface();
    const std::vector<std::tuple<int, int, const char*>> ranges = {
        {0, 1, "C"}, {2, 3, "U"}, {1, 5, "OUNT"},      {6, 9, "275"},
        {8, 9, "5"}, {4, 4, ""},  {0, 9, "COUNT 275"}, {5, 2, ""},
    };
    for (const auto& [start, end, expected] : ranges) {
        EXPECT_EQ(text->text(start, end).toStdString(), expected) << start << "-" << end;
    }
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(2, QAccessible::CharBoundary, &start, &end).toStdString(), "U");
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(2, 3));
}

TEST(AccessibleLineEdit, ReportsAndTakesSelectionAndEdits) {
    installAccessibleInterfaces();
    QLineEdit edit(QStringLiteral("COUNT 275"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
    QAccessibleTextInterface* text = accessible->textInterface();
    text->setSelection(0, 6, 9);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("275"));
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(6, 9));
    accessible->editableTextInterface()->replaceText(6, 9, QStringLiteral("6050"));
    EXPECT_EQ(edit.text(), QStringLiteral("COUNT 6050"));
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("COUNT 6050"));
}

}  // namespace
