#pragma once

#include "toolkit/discraster.h"

#include <QRect>
#include <QRgb>
#include <QtGlobal>

// Writes shapes straight into the pixels of an RGB32 image: the one place
// where a disc or a wipe becomes pixels.
struct ImagePixels {
    uchar* bits = nullptr;
    qsizetype stride = 0;
};

// A disc as it is to be drawn: its shape, its centre pixel and its colour.
struct Disc {
    const DiscRaster* raster = nullptr;
    int x = 0;
    int y = 0;
    QRgb color = 0;
};

// The disc's pixels that lie inside clip, which lies inside the image.
void paintDisc(const ImagePixels& image, const Disc& disc, const QRect& clip);

// Every pixel of rect, which lies inside the image.
void paintRect(const ImagePixels& image, const QRect& rect, QRgb color);
