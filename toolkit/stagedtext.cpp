/*
 * Moves staged text into the line edit, once per staging.
 */
#include "toolkit/stagedtext.h"

#include <QLineEdit>

void StagedText::show() {
    if (due_) {
        due_ = false;
        box_.setText(text_);
    }
}
