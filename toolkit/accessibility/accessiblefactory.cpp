/*
 * Registers a factory that supplies accessible interfaces for line edits and plain top-level
 * widgets, and returns null for other objects so that Qt goes on looking.
 */
#include "toolkit/accessibility/accessiblefactory.h"

#include "toolkit/accessibility/accessiblelineedit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace {

// Called with each class name of the object in turn, its own first.
QAccessibleInterface* programInterface(const QString& className, QObject* object) {
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QLineEdit")) {
        return new AccessibleLineEdit(static_cast<QLineEdit*>(widget));
    }
    if (className == QLatin1String("QWidget") && widget->isWindow()) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces() {
    // Qt asks the factory installed last first; removing it beforehand puts it last again on a
    // repeated call.
    QAccessible::removeFactory(programInterface);
    QAccessible::installFactory(programInterface);
}
