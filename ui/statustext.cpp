/*
 * Formats the count: 5 gives "COUNT 5", -5 gives "COUNT-5".
 */
#include "ui/statustext.h"

QString statusText(std::int16_t count) {
    const QString number = QString::number(count);
    return QStringLiteral("COUNT") + (count >= 0 ? QStringLiteral(" ") + number : number);
}
