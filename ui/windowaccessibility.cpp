/*
 * Keeps the accessible names and descriptions in step with the controls. The constructor sets them
 * all once; after that the window reports a new caption or a shown frame, and the rest is read
 * from the timer and the cells. Run changes are also passed to the ScreenReaderEvents, which holds
 * back announcements during a run.
 */
#include "ui/windowaccessibility.h"

#include "board/boardviews.h"
#include "toolkit/accessibility/buttonlabel.h"
#include "ui/spokenwords.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <utility>

// Keeps a reference to the cells and pointers to the controls, so they must stay alive as long as
// this object is used.
WindowAccessibility::WindowAccessibility(const Controls& controls, const CellState& cells,
                                         QObject* parent,
                                         ScreenReaderEvents::DescriptionSpeech speech)
    : QObject(parent),
      controls_(controls),
      cells_(cells),
      events_(new ScreenReaderEvents(controls.countBox, controls.board, this, std::move(speech))) {
    // A screen reader reads the buttons by their captions and their words;
    // the other controls show no text of their own to read.
    showRunState(controls_.runButton->text());
    showView(controls_.zoomButton->text());
    labelButton(*controls_.clearButton, controls_.clearButton->text(), clearButtonWords());
    controls_.frame->setAccessibleName(kFrameName.toString());
    controls_.frame->setAccessibleDescription(frameWords());
    controls_.board->setAccessibleName(kBoardName.toString());
    controls_.countBox->setAccessibleName(kCountBoxName.toString());
    controls_.horizontalBar->setAccessibleName(kHorizontalBarName.toString());
    controls_.verticalBar->setAccessibleName(kVerticalBarName.toString());
    controls_.board->setAccessibleDescription(boardDescription(cells_));
}

void WindowAccessibility::showRunState(const QString& caption) {
    // The timer must already be started or stopped when this is called, since its state picks both
    // the words and the event handling.
    const bool running = controls_.runTimer->isActive();
    labelButton(*controls_.runButton, caption, runButtonWords(running));
    events_->setRunning(running);
}

void WindowAccessibility::showView(const QString& caption) {
    labelButton(*controls_.zoomButton, caption, zoomButtonWords(isMagnified(caption)));
}

void WindowAccessibility::boardShown() {
    const QString description = boardDescription(cells_);
    // One cell dying as another is born leaves the count, and so the text, the same: nothing is
    // set.
    if (description != controls_.board->accessibleDescription()) {
        controls_.board->setAccessibleDescription(description);
    }
}
