#pragma once

// Puts the program's own accessible interfaces in place of Qt's where Qt's
// mislead a screen reader: a top-level plain widget reports the role of a
// window (Qt's says "filler", so a screen reader finds no window title to
// read), and a line edit reports its text as one run of attributes (see
// AccessibleLineEdit). Call before the first widget is created: Qt keeps
// the interface that it made first for each object.
void installAccessibleInterfaces();
