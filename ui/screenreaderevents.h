#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class QTimer;

// Shapes the accessibility events that the window sends, on their way to
// the platform's bridge (QAccessible::installUpdateHandler):
// - where Qt's bridge sends a description change without its text, it
//   goes out a second time as AT-SPI defines it, with the new text (see
//   SendAtspiPropertyChange), so that a screen reader speaks a focused
//   control's new description; where the bridge sends the text, only once;
// - while a run goes on, the count box's text changes and the board's
//   description changes reach assistive technology at most once a
//   period, each time with the latest text, and the board's are not
//   spoken; the screen still shows every frame's count.
// The latest window's takes the events; the handler that was in place
// before the first is given them on, and back when the last is destroyed.
class ScreenReaderEvents : public QObject {
    Q_OBJECT

public:
    static constexpr int kRunPeriodMs = 250;

    // Sends a description change as AT-SPI defines it, the one that a
    // screen reader speaks; SendAtspiPropertyChange unless told otherwise.
    using SpeakChange =
        std::function<void(QObject* object, QAccessible::Event which, const QString& text)>;

    ScreenReaderEvents(QLineEdit* countBox, QObject* board, QObject* parent = nullptr,
                       SpeakChange speak = {});
    ~ScreenReaderEvents() override;

    // Stopping sends at once what was held back.
    void setRunning(bool running);

private:
    static void handle(QAccessibleEvent* event);
    static void forward(QAccessibleEvent* event);
    // A description change, and where it is to be spoken and the bridge
    // leaves the text out, the same with its text.
    void forwardDescription(QAccessibleEvent* event, bool spoken);
    void take(QAccessibleEvent* event);
    void sendHeld();
    void sendCountText();
    void sendCountCaret();

    QLineEdit* const countBox_;
    QObject* const board_;
    QTimer* const period_;
    const SpeakChange speak_;
    bool running_ = false;
    bool countHeld_ = false;
    bool boardHeld_ = false;
    bool countFocusHeard_ = false;
    bool countCaretHeld_ = false;
    // The count box's text as assistive technology last heard it.
    QString countHeard_;
};
