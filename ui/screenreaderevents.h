#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class QTimer;

// Shapes the accessibility events that the window sends, on their way to
// the platform's bridge (QAccessible::installUpdateHandler):
// - a description change that is to be spoken reaches a screen reader with
//   its text: where Qt's bridge sends it without, it goes out a second
//   time as AT-SPI defines it (see sendAtspiPropertyChange); where the
//   bridge sends the text, only once;
// - while a run goes on, the count box's text changes reach assistive
//   technology at most once a period, each time with the latest text, and
//   the board's description changes are not spoken: where the bridge sends
//   them without their text, at most once a period; where it sends the
//   text, which a screen reader speaks, not until the stop. The screen
//   still shows every frame's count.
// The latest window's takes the events; the handler that was in place
// before the first is given them on, and back when the last is destroyed.
class ScreenReaderEvents : public QObject {
    Q_OBJECT

public:
    static constexpr int kRunPeriodMs = 250;

    // How a description change becomes one that a screen reader speaks.
    struct DescriptionSpeech {
        // Whether the bridge sends a change with its text, as Qt's does
        // from 6.5 on (bridgeSendsChangedText).
        bool bridgeSendsText;
        // Sends a change once more as AT-SPI defines it, where the bridge
        // does not send the text.
        std::function<void(QObject* object, QAccessible::Event which, const QString& text)> speak;

        // The running Qt's bridge, and sendAtspiPropertyChange.
        static DescriptionSpeech ofRunningQt();
    };

    ScreenReaderEvents(QLineEdit* countBox, QObject* board, QObject* parent = nullptr,
                       DescriptionSpeech speech = DescriptionSpeech::ofRunningQt());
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
    const DescriptionSpeech speech_;
    bool running_ = false;
    bool countHeld_ = false;
    bool boardHeld_ = false;
    bool countFocusHeard_ = false;
    bool countCaretHeld_ = false;
    // The count box's text as assistive technology last heard it.
    QString countHeard_;
};
