#include "ui/buttonlabel.h"

#include "toolkit/atspipropertychange.h"

#include <QAbstractButton>

QString CaptionWithWords(const QString& caption, const QString& words) {
    return caption + QStringLiteral(", ") + words;
}

void LabelButton(QAbstractButton& button, const QString& caption, const QString& words) {
    if (BridgeSendsChangedText()) {
        button.setAccessibleName(CaptionWithWords(caption, words));
        button.setAccessibleDescription(QString());
        button.setText(caption);
        return;
    }
    button.setText(caption);
    button.setAccessibleDescription(words);
}
