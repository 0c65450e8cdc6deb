#pragma once

#include <QString>
#include <utility>

class QLineEdit;

// Text that waits for the next frame to go into a line edit: the latest text
// staged, unless the box was given other text first (a clear, the user's
// typing), which cancels it. Whoever stages it asks for no frame: the frame
// step's owner watches isDue() and shows it as the frame begins.
class StagedText {
public:
    explicit StagedText(QLineEdit& box) : box_(box) {}

    // `text` for the next frame, in place of any staged before.
    void stage(QString text) {
        text_ = std::move(text);
        due_ = true;
    }
    // The box keeps what it holds.
    void cancel() { due_ = false; }
    bool isDue() const { return due_; }
    // Puts the staged text in, if any is due, and forgets it.
    void show();

private:
    QLineEdit& box_;
    QString text_;
    bool due_ = false;
};
