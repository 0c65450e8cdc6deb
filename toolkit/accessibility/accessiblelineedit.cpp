/*
 * Answers a screen reader's questions by reading the QLineEdit at each call, with no copy of its
 * state. The substrings, the length, the character rectangles and the attribute run all start from
 * text(QAccessible::Value), so they agree that a field with hidden input is empty. Deleting and
 * inserting go through replaceText(), which rewrites the whole text and leaves a read-only edit
 * alone.
 */
#include "toolkit/accessibility/accessiblelineedit.h"

#include "toolkit/lineedittextarea.h"

#include <QFontMetrics>
#include <QLineEdit>

AccessibleLineEdit::AccessibleLineEdit(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

// The cast holds because the constructor takes nothing but a QLineEdit.
QLineEdit* AccessibleLineEdit::lineEdit() const {
    return static_cast<QLineEdit*>(widget());
}

QString AccessibleLineEdit::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return lineEdit()->echoMode() == QLineEdit::Normal ? lineEdit()->text() : QString();
    }
    return QAccessibleWidget::text(t);
}

void AccessibleLineEdit::setText(QAccessible::Text t, const QString& text) {
    if (t == QAccessible::Value && !lineEdit()->isReadOnly()) {
        lineEdit()->setText(text);
        return;
    }
    QAccessibleWidget::setText(t, text);
}

QAccessible::State AccessibleLineEdit::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = lineEdit()->isReadOnly();
    state.editable = !lineEdit()->isReadOnly();
    state.passwordEdit = lineEdit()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        // The caller gets a void pointer and casts it back to the interface, so it must point at
        // that very base; with several bases their addresses differ.
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (t == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // The end offset is exclusive: three characters selected from offset 2 give 2 and 5. Without a
    // selection both stay 0.
    if (selectionIndex == 0 && lineEdit()->hasSelectedText()) {
        *startOffset = lineEdit()->selectionStart();
        *endOffset = *startOffset + lineEdit()->selectionLength();
    }
}

int AccessibleLineEdit::selectionCount() const {
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

void AccessibleLineEdit::addSelection(int startOffset, int endOffset) {
    // A line edit has one selection at most, so adding one replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        lineEdit()->deselect();
    }
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
    }
}

int AccessibleLineEdit::cursorPosition() const {
    return lineEdit()->cursorPosition();
}

void AccessibleLineEdit::setCursorPosition(int position) {
    lineEdit()->setCursorPosition(position);
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const {
    // A reversed range such as 3 to 2 would pass the length -1 to mid(), which then returns the
    // rest of the text.
    if (startOffset > endOffset) {
        return QString();
    }
    return text(QAccessible::Value).mid(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::characterCount() const {
    return static_cast<int>(text(QAccessible::Value).size());
}

// Laid out as QLineEdit lays out text that fits.
QRect AccessibleLineEdit::characterRect(int offset) const {
    const QString shown = text(QAccessible::Value);
    // The offset just past the last character has no rectangle either.
    if (offset < 0 || offset >= shown.size()) {
        return QRect();
    }
    QLineEdit* const edit = lineEdit();
    const QRect area = lineEditTextArea(*edit);
    const QFontMetrics metrics(edit->font());
    // The left edge is the width of all the text before the character, measured as one string.
    const QRect local(area.x() + metrics.horizontalAdvance(shown.left(offset)),
                      area.center().y() - metrics.height() / 2,
                      metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height());
    return QRect(edit->mapToGlobal(local.topLeft()), local.size());
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const {
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex) {
    // QLineEdit scrolls to keep its cursor in view. Going to the end first and the start last
    // leaves the start visible when both do not fit.
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

QString AccessibleLineEdit::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void AccessibleLineEdit::insertText(int offset, const QString& text) {
    // An empty range replaces nothing: inserting at 3 replaces 3 to 3.
    replaceText(offset, offset, text);
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text) {
    // QLineEdit::setText() works on a read-only edit too, so the refusal has to be made here.
    if (lineEdit()->isReadOnly()) {
        return;
    }
    // Taken from the edit itself, because text(QAccessible::Value) is empty for hidden input and
    // the rest of the contents would be lost. Replacing 2 to 4 of "abcdef" with "X" gives "abXef".
    QString changed = lineEdit()->text();
    changed.replace(startOffset, endOffset - startOffset, text);
    lineEdit()->setText(changed);
}
