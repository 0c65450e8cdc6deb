#pragma once

#include <QString>

class QAbstractButton;

// Gives a button its caption and the words that a screen reader speaks for
// it, both at once, on every change of state.
//
// Where Qt's bridge sends a changed name with its text, Orca (48) answers a
// focused button's new name by reading the button again, its name and role
// only, and from then on takes its description for heard: a new description
// that comes with the new caption is never spoken. There the words follow
// the caption in the accessible name ("STOP, Running; stops the run"),
// which still begins with what the button shows, so that a speech-control
// user says what they see; and the description stays empty, or a focus
// would say the words twice. Elsewhere (Qt 6.4 with Orca 43) the name is
// the caption and the words are the description, which Orca speaks on its
// own as it changes.
//
// The name is set before the caption: the caption's own name change then
// already carries the new name, never the old one.
void labelButton(QAbstractButton& button, const QString& caption, const QString& words);
// The same, with the words in the name or not, whatever the running Qt.
void labelButton(QAbstractButton& button, const QString& caption, const QString& words,
                 bool wordsInName);

// The accessible name that labelButton gives where the words go into it.
QString captionWithWords(const QString& caption, const QString& words);
