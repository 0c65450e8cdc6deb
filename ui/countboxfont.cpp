#include "ui/countboxfont.h"

#include "toolkit/lineedittextarea.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QString>

namespace {

// Below this a count is hard to read. A face too wide even here overflows
// the box, and then QLineEdit scrolls to the cursor, which setText() leaves
// at the end: the number stays in sight.
constexpr int kSmallestPixelSize = 9;

// QLineEdit scrolls once the rounded advance plus one pixel for the cursor
// is wider than its text area.
constexpr int kCursorWidth = 1;

// `text` with every digit replaced by the face's widest one.
QString widestOfItsShape(const QString& text, const QFontMetricsF& metrics) {
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest)) {
            widest = QLatin1Char(digit);
        }
    }
    QString widened = text;
    for (QChar& character : widened) {
        if (character.isDigit()) {
            character = widest;
        }
    }
    return widened;
}

}  // namespace

void fitCountBoxFont(QLineEdit& box, const QString& longestText) {
    const int width = lineEditTextArea(box).width();
    // The box's own face, the platform's default for its controls: the
    // count is Latin letters and digits, which every face has, so no face
    // need be asked for that the package might not bring.
    QFont font = box.font();
    // Every frame of a run lays the count out anew; Latin letters and digits
    // look the same without shaping, which costs more than the rest of the
    // layout.
    font.setStyleStrategy(QFont::PreferNoShaping);
    const auto fits = [&] {
        const QFontMetricsF metrics(font, &box);
        const qreal advance = metrics.horizontalAdvance(widestOfItsShape(longestText, metrics));
        return qRound(advance) + kCursorWidth <= width;
    };
    int size = QFontInfo(font).pixelSize();
    font.setPixelSize(size);
    while (size > kSmallestPixelSize && !fits()) {
        font.setPixelSize(--size);
    }
    box.setFont(font);
}
