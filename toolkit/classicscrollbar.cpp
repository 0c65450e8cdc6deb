#include "toolkit/classicscrollbar.h"

#include "toolkit/troughpagingstyle.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>

namespace {

// Keeps the rectangle clear of the thumb's own edge.
constexpr int kFocusInset = 3;

}  // namespace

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

void ClassicScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QStyleOptionSlider bar;
    initStyleOption(&bar);
    const QRect thumb =
        style()->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider, this);
    // Inside the part of the thumb in sight: a sibling that overlaps the bar,
    // as a frame along its side may, would hide one edge of the rectangle.
    const QRect inSight = thumb & visibleRegion().boundingRect();
    const QRect inside = inSight.adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
    if (inside.isEmpty()) {
        return;
    }
    QStyleOptionFocusRect focus;
    // With the state of the bar, so that a style that shows the focus only
    // once the keyboard has moved it (as Fusion does) shows it here alike.
    focus.initFrom(this);
    focus.rect = inside;
    focus.backgroundColor = palette().color(QPalette::Button);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}
