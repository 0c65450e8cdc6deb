#pragma once

#include <QScrollBar>

// A scroll bar that steps as a classic one does, whatever the style: Left and
// Up step towards the minimum, Right and Down towards the maximum, and a left
// click in the trough pages. QScrollBar inverts its controls so that the
// wheel scrolls the natural way, and with them Left and Right, so that Left
// stepped towards the maximum; some styles make a trough click jump.
//
// While it has the focus, the bar shows it as a classic bar does, with the
// style's focus rectangle inside its thumb, under the style's rule for when
// the focus shows, as on the window's other controls.
class ClassicScrollBar : public QScrollBar {
    Q_OBJECT

public:
    ClassicScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
