#include "toolkit/troughpagingstyle.h"

#include <QApplication>
#include <QPointer>

int TroughPagingStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
    if (hint == SH_ScrollBar_LeftClickAbsolutePosition) {
        return 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QStyle* TroughPagingStyle::instance() {
    // Widgets do not own a style set on them, and a style deleted before the
    // widgets that use it leaves them dangling, so it lives as long as the
    // application.
    static QPointer<TroughPagingStyle> style;
    if (!style) {
        style = new TroughPagingStyle;
        style->setParent(qApp);
    }
    return style;
}
