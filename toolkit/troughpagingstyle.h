#pragma once

#include <QProxyStyle>

// Some styles make a left click in a scroll bar's trough jump the thumb to
// the click; this one keeps the classic behaviour of stepping a page.
class TroughPagingStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;

    // One instance for the application, deleted with it.
    static QStyle* instance();
};
