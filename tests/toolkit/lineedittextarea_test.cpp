// Where a line edit lays out its text: the area that lineEditTextArea gives
// is where the edit's own paint puts the first and the last glyph, with or
// without a frame and text margins.

#include "toolkit/lineedittextarea.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLineEdit>

#include <optional>
#include <utility>

namespace {

QImage pictureOf(QLineEdit& edit) {
    QImage picture(edit.size(), QImage::Format_RGB32);
    edit.render(&picture);
    return picture;
}

// The first and the last column where the edit's picture differs from the
// same edit's without its text: the text's ends.
std::optional<std::pair<int, int>> inkedColumns(QLineEdit& edit) {
    const QString text = edit.text();
    const QImage withText = pictureOf(edit);
    edit.clear();
    const QImage without = pictureOf(edit);
    edit.setText(text);
    std::optional<std::pair<int, int>> columns;
    for (int x = 0; x < withText.width(); ++x) {
        for (int y = 0; y < withText.height(); ++y) {
            if (withText.pixel(x, y) != without.pixel(x, y)) {
                columns = columns ? std::pair{columns->first, x} : std::pair{x, x};
                break;
            }
        }
    }
    return columns;
}

TEST(LineEditTextArea, IsWhereTheEditPutsItsText) {
    struct Case {
        const char* name;
        bool frame;
        QMargins textMargins;
    };
    const Case cases[] = {
        {"framed", true, {}},
        {"without a frame", false, {}},
        {"framed, with text margins", true, {7, 0, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit edit;
        edit.setFrame(c.frame);
        edit.setTextMargins(c.textMargins);
        edit.setGeometry(0, 0, 200, 30);
        // Glyphs with no side bearing to speak of, so that ink begins where
        // the layout begins.
        edit.setText(QStringLiteral("||"));
        const QRect area = lineEditTextArea(edit);
        for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignRight}) {
            edit.setAlignment(alignment | Qt::AlignVCenter);
            const std::optional<std::pair<int, int>> ink = inkedColumns(edit);
            ASSERT_TRUE(ink.has_value());
            // Within the area, and no further from its edge than a glyph's
            // side bearing and, at the right, the caret's place.
            if (alignment == Qt::AlignLeft) {
                EXPECT_GE(ink->first, area.left()) << "left-aligned text begins";
                EXPECT_LE(ink->first, area.left() + 2) << "left-aligned text begins";
            } else {
                EXPECT_LE(ink->second, area.right()) << "right-aligned text ends";
                EXPECT_GE(ink->second, area.right() - 4) << "right-aligned text ends";
            }
        }
    }
}

}  // namespace
