#include "ui/screenreaderevents.h"

#include "toolkit/accessibility/atspipropertychange.h"

#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The windows' handlers, the latest last; it takes the events.
std::vector<ScreenReaderEvents*>& instances() {
    static std::vector<ScreenReaderEvents*> all;
    return all;
}
// The handler that was in place before the first window's.
QAccessible::UpdateHandler passedOn = nullptr;

bool isTextEvent(QAccessible::Event type) {
    switch (type) {
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
        case QAccessible::ValueChanged:
            return true;
        default:
            return false;
    }
}

}  // namespace

ScreenReaderEvents::DescriptionSpeech ScreenReaderEvents::DescriptionSpeech::ofRunningQt() {
    return {bridgeSendsChangedText(),
            [](QObject* object, QAccessible::Event which, const QString& text) {
                sendAtspiPropertyChange(object, which, text);
            }};
}

ScreenReaderEvents::ScreenReaderEvents(QLineEdit* countBox, QObject* board, QObject* parent,
                                       DescriptionSpeech speech)
    : QObject(parent),
      countBox_(countBox),
      board_(board),
      period_(new QTimer(this)),
      speech_(std::move(speech)),
      countHeard_(countBox->text()) {
    if (instances().empty()) {
        passedOn = QAccessible::installUpdateHandler(handle);
    }
    instances().push_back(this);
    period_->setInterval(kRunPeriodMs);
    connect(period_, &QTimer::timeout, this, &ScreenReaderEvents::sendHeld);
}

ScreenReaderEvents::~ScreenReaderEvents() {
    std::vector<ScreenReaderEvents*>& all = instances();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (all.empty()) {
        QAccessible::installUpdateHandler(passedOn);
        passedOn = nullptr;
    }
}

void ScreenReaderEvents::setRunning(bool running) {
    running_ = running;
    if (running_) {
        period_->start();
    } else {
        period_->stop();
        sendHeld();
    }
}

void ScreenReaderEvents::handle(QAccessibleEvent* event) {
    if (instances().empty()) {
        forward(event);
        return;
    }
    instances().back()->take(event);
}

// Qt sends an event to the bridge only when no handler is installed.
void ScreenReaderEvents::forward(QAccessibleEvent* event) {
    if (passedOn != nullptr) {
        passedOn(event);
        return;
    }
    const QAccessible::UpdateHandler mine = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(mine);
}

void ScreenReaderEvents::take(QAccessibleEvent* event) {
    QObject* const source = event->object();
    if (event->type() == QAccessible::Focus) {
        forward(event);
        countFocusHeard_ = source == countBox_;
        if (countFocusHeard_ && countCaretHeld_) {
            countCaretHeld_ = false;
            sendCountCaret();
        }
        return;
    }
    // The box moves its caret and selects its text as it takes the focus,
    // before Qt tells of the focus: a screen reader that hears of the caret
    // first takes the box for focused already and then says nothing of it.
    // As it loses the focus it drops its selection, which a screen reader
    // would announce as it moves on. Either waits for the box's next focus.
    if (source == countBox_ && (!countFocusHeard_ || !countBox_->hasFocus()) &&
        (event->type() == QAccessible::TextCaretMoved ||
         event->type() == QAccessible::TextSelectionChanged)) {
        countCaretHeld_ = true;
        return;
    }
    if (source == countBox_ && isTextEvent(event->type())) {
        if (running_) {
            countHeld_ = true;
        } else if (countHeld_) {
            sendCountText();
        } else {
            forward(event);
            countHeard_ = countBox_->text();
        }
        return;
    }
    if (source == board_ && event->type() == QAccessible::DescriptionChanged && running_) {
        boardHeld_ = true;
        return;
    }
    if (event->type() == QAccessible::DescriptionChanged && source != nullptr) {
        forwardDescription(event, true);
        return;
    }
    forward(event);
}

void ScreenReaderEvents::forwardDescription(QAccessibleEvent* event, bool spoken) {
    Q_ASSERT(spoken || !speech_.bridgeSendsText);
    forward(event);
    if (!spoken || speech_.bridgeSendsText) {
        return;
    }
    if (QAccessibleInterface* accessible = event->accessibleInterface()) {
        speech_.speak(event->object(), QAccessible::DescriptionChanged,
                      accessible->text(QAccessible::Description));
    }
}

void ScreenReaderEvents::sendHeld() {
    if (countHeld_) {
        sendCountText();
    }
    // A bridge that sends the text has no unspoken change to give.
    if (boardHeld_ && !(running_ && speech_.bridgeSendsText)) {
        boardHeld_ = false;
        QAccessibleEvent event(board_, QAccessible::DescriptionChanged);
        forwardDescription(&event, !running_);
    }
}

void ScreenReaderEvents::sendCountText() {
    countHeld_ = false;
    const QString text = countBox_->text();
    QAccessibleTextUpdateEvent update(countBox_, 0, countHeard_, text);
    forward(&update);
    sendCountCaret();
    countHeard_ = text;
}

void ScreenReaderEvents::sendCountCaret() {
    if (countBox_->hasSelectedText()) {
        const int start = countBox_->selectionStart();
        QAccessibleTextSelectionEvent selection(countBox_, start,
                                                start + countBox_->selectionLength());
        selection.setCursorPosition(countBox_->cursorPosition());
        forward(&selection);
    }
    QAccessibleTextCursorEvent cursor(countBox_, countBox_->cursorPosition());
    forward(&cursor);
}
