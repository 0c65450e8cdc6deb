/*
 * Keeps only the latest text and writes it into the line edit when the repaint clock signals a
 * frame, or at once if the box is not visible.
 */
#include "toolkit/frametext.h"

#include "toolkit/repaintclock.h"

#include <QLineEdit>

FrameText::FrameText(QLineEdit* box) : QObject(box), box_(box) {
    // Qt emits textEdited for the user's edits but not for QLineEdit::setText(), so text set by
    // the program does not land here.
    connect(box_, &QLineEdit::textEdited, this, [this] { pending_ = false; });
}

void FrameText::setText(const QString& text) {
    if (!box_->isVisible()) {
        setTextNow(text);
        return;
    }
    text_ = text;
    if (pending_) {
        return;
    }
    pending_ = true;
    if (!clock_) {
        RepaintClock* clock = RepaintClock::of(box_);
        connect(clock, &RepaintClock::frameBegins, this, &FrameText::frameBegins);
        clock_ = clock;
    }
    // Only asks for a frame; the text goes in as it begins.
    box_->update();
}

void FrameText::setTextNow(const QString& text) {
    pending_ = false;
    box_->setText(text);
}

void FrameText::flush() {
    if (pending_) {
        setTextNow(text_);
    }
}

void FrameText::frameBegins() {
    flush();
}
