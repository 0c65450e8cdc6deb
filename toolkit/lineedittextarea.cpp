/*
 * Works out from the style's metrics and the edit's own margins where a line edit puts its text,
 * for code that has to line up with it.
 */
#include "toolkit/lineedittextarea.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

constexpr int kHorizontalMargin = 2;

}  // namespace

QRect lineEditTextArea(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    const QRect contents = edit.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                               .marginsRemoved(edit.textMargins());
    // A contents rectangle 100 pixels wide leaves 96 for text.
    return contents.adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
}
