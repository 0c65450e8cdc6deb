/*
 * Sets a button's caption and its accessible words, by one of two routes that
 * bridgeSendsChangedText() picks.
 */
#include "ui/buttonlabel.h"

#include "toolkit/atspipropertychange.h"

#include <QAbstractButton>

QString captionWithWords(const QString& caption, const QString& words) {
    return caption + QStringLiteral(", ") + words;
}

void labelButton(QAbstractButton& button, const QString& caption, const QString& words) {
    if (bridgeSendsChangedText()) {
        button.setAccessibleName(captionWithWords(caption, words));
        // The name already carries the words, so a description left here would repeat them.
        button.setAccessibleDescription(QString());
        button.setText(caption);
        return;
    }
    button.setText(caption);
    button.setAccessibleDescription(words);
}
