#pragma once

#include <QRect>

class QLineEdit;

// Where a QLineEdit lays out text that fits, in its own coordinates: its
// style's contents rectangle, inside its text margins and the two pixels it
// keeps on either side. The edit does not publish where it scrolls a longer
// text to.
QRect lineEditTextArea(const QLineEdit& edit);
