#pragma once

#include <QImage>
#include <QSize>

// An RGB32 image of the given size whose pixels are left as they come: the
// caller makes every pixel before it is read.
QImage makeBackingImage(QSize pixels);
