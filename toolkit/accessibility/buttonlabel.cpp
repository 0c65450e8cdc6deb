/*
 * Spreads a button's state over its text, accessible name and accessible description; the overload
 * without the flag takes the layout from the running Qt and hands on to the other.
 */
#include "toolkit/accessibility/buttonlabel.h"

#include "toolkit/accessibility/atspipropertychange.h"

#include <QAbstractButton>

QString captionWithWords(const QString& caption, const QString& words) {
    return caption + QStringLiteral(", ") + words;
}

void labelButton(QAbstractButton& button, const QString& caption, const QString& words) {
    labelButton(button, caption, words, bridgeSendsChangedText());
}

void labelButton(QAbstractButton& button, const QString& caption, const QString& words,
                 bool wordsInName) {
    if (wordsInName) {
        button.setAccessibleName(captionWithWords(caption, words));
        // Clears words that an earlier call may have left here.
        button.setAccessibleDescription(QString());
        button.setText(caption);
        return;
    }
    button.setText(caption);
    button.setAccessibleDescription(words);
}
