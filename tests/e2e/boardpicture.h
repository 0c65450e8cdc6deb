#pragma once

#include "screengeometry.h"

#include <QImage>
#include <string>

// Checks on a screenshot of the client area.
namespace screen {

unsigned rgbAt(const QImage& client, QPoint pixel);

// What is wrong with the board as the frame shows it within `area`, or an
// empty string when it shows exactly `live`: the centre pixel of every live
// cell in sight is dark blue; every other pixel of the drawing area is black,
// or dark blue within a pixel of a live cell's disc; the board's border lies
// where the board does; and the frame's own grey shows nowhere.
std::string boardMismatch(const QImage& client, const Board& board, const Cells& live,
                          const QRect& area = kFrameInnerClear);

// Pixels darker than mid-grey: the strokes of a caption or a text.
int darkPixels(const QImage& client, const QRect& area);

bool sameRegion(const QImage& a, const QImage& b, const QRect& area);

// The region is one colour throughout.
bool isPlain(const QImage& client, const QRect& area);

// The window has painted itself over a white screen: the background beside
// the buttons is plain and no longer white, the board's middle neither, and
// the run button carries a caption.
bool looksPainted(const QImage& client);

}  // namespace screen
