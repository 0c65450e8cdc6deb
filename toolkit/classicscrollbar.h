#pragma once

#include <QScrollBar>

// A scroll bar whose arrow keys move as a classic one's do: Left and Up step
// towards the minimum, Right and Down towards the maximum. QScrollBar inverts
// its controls so that the wheel scrolls the natural way, and with them Left
// and Right, so that Left stepped towards the maximum.
class ClassicScrollBar : public QScrollBar {
    Q_OBJECT

public:
    using QScrollBar::QScrollBar;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
