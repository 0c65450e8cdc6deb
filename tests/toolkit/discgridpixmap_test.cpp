// A disc grid painted into images of its own rather than the window's
// backing store: one whose pixels are QRgb, which the paint renders into, and
// ones it cannot render into (16 bits a pixel, alpha not premultiplied), where
// it draws the discs through a scratch image. The pixels must be those of
// the grid's image all the same, whole and for a part that begins off the
// grid's first pixel. The drawing area and the part lie on multiples of 4 logical
// pixels, where a device pixel begins at each ratio the suite runs at.

#include "toolkit/discgrid.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QWidget>

namespace {

constexpr std::uint32_t kBackground = 0x000000;
constexpr std::uint32_t kBlue = 0xFF0000;

TEST(DiscGridPixmap, AGrabShowsTheImage) {
    QWidget window;
    window.resize(200, 160);
    auto* grid = new DiscGrid(&window);
    grid->setGeometry(8, 8, 150, 120);
    // The drawing area moved and cut to whole multiples of 4 pixels, inside
    // whatever border the box draws.
    const QRect inside = grid->drawingRect();
    grid->setGeometry(12 - inside.left() % 4, 12 - inside.top() % 4, 150 - inside.width() % 4,
                      120 - inside.height() % 4);
    grid->setScaleWidth(50);
    grid->setScaleHeight(40);
    grid->setBackColor(kBackground);
    grid->setGrid(5, 4, 10, 4);
    grid->setFillColor(kBlue);
    for (const auto& [column, row] : {std::pair{0, 0}, {2, 1}, {4, 3}, {3, 0}}) {
        grid->fillDisc(column, row);
    }
    const QRect area = grid->drawingRect();
    ASSERT_EQ(grid->mapTo(&window, area.topLeft()).x() % 4, 0);
    ASSERT_EQ(grid->mapTo(&window, area.topLeft()).y() % 4, 0);
    const QImage image = grid->image().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();

    const struct {
        const char* what;
        QRect part;  // of the drawing area
    } parts[] = {
        {"the whole drawing area", QRect(QPoint(0, 0), area.size())},
        {"a part in the middle", QRect(16, 8, 60, 44)},
    };
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_RGB16, QImage::Format_ARGB32}) {
        for (const auto& [what, part] : parts) {
            const QRect pixels(QPoint(qRound(part.left() * ratio), qRound(part.top() * ratio)),
                               QSize(qRound(part.width() * ratio), qRound(part.height() * ratio)));
            QImage painted(pixels.size(), format);
            painted.setDevicePixelRatio(ratio);
            painted.fill(Qt::white);
            static_cast<QWidget*>(grid)->render(&painted, QPoint(),
                                                QRegion(part.translated(area.topLeft())),
                                                QWidget::RenderFlags());
            EXPECT_TRUE(painted.convertToFormat(QImage::Format_RGB32) == image.copy(pixels))
                << what << " in an image of format " << format;
        }
    }
}

}  // namespace
