#pragma once

#include <QPushButton>

// A command button in the manner of a classic one: never a default button,
// and pressed from the keyboard by Return and the keypad's Enter as well as
// by Space, each the way QAbstractButton takes Space: down while the key is
// held, one click when it is let go. A plain QPushButton that is not a
// default button takes Space only.
class CommandButton : public QPushButton {
    Q_OBJECT

public:
    explicit CommandButton(const QString& text, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};
