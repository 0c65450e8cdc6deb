// The accessible interfaces that take the place of Qt's: a line edit as an
// AccessibleLineEdit, and a plain top-level widget as a window, whose title
// a screen reader reads.

#include "toolkit/accessibility/accessiblefactory.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QLineEdit>
#include <QWidget>

#include <tuple>
#include <utility>
#include <vector>

namespace {

TEST(AccessibleWindow, ATopLevelWidgetIsAWindowAndAChildIsNot) {
    installAccessibleInterfaces();
    QWidget window;
    window.setWindowTitle(QStringLiteral("VIVARIUM"));
    auto* child = new QWidget(&window);
    // Each row: what the widget is, and whether it reports a window's role.
    const std::vector<std::tuple<const char*, QWidget*, bool>> cases = {
        {"top-level widget", &window, true},
        {"child widget", child, false},
    };
    for (const auto& [name, widget, isWindow] : cases) {
        SCOPED_TRACE(name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role() == QAccessible::Window, isWindow);
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->text(QAccessible::Name),
              QStringLiteral("VIVARIUM"));
}

}  // namespace
