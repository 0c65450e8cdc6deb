#include "toolkit/classicscrollbar.h"

#include "toolkit/troughpagingstyle.h"

#include <QKeyEvent>

ClassicScrollBar::ClassicScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    setStyle(TroughPagingStyle::instance());
}

void ClassicScrollBar::keyPressEvent(QKeyEvent* event) {
    const bool mirrored = orientation() == Qt::Horizontal && isRightToLeft();
    switch (event->key()) {
        case Qt::Key_Left:
            triggerAction(mirrored ? SliderSingleStepAdd : SliderSingleStepSub);
            event->accept();
            return;
        case Qt::Key_Right:
            triggerAction(mirrored ? SliderSingleStepSub : SliderSingleStepAdd);
            event->accept();
            return;
        default:
            QScrollBar::keyPressEvent(event);
            return;
    }
}
