#pragma once

#include "board/boardviews.h"

#include <QRect>

// The window's layout in twips, 1440 to the inch: 15 to a pixel at 96 dpi.
namespace layout {

inline constexpr int kTwipsPerPixel = 15;

constexpr QRect twips(int left, int top, int width, int height) {
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
                 height / kTwipsPerPixel);
}

inline constexpr QRect kClientArea = twips(1560, 510, 9210, 7710);
inline constexpr QRect kText1 = twips(7920, 1920, 1215, 270);
inline constexpr QRect kCmdCls = twips(8160, 1320, 855, 375);
inline constexpr QRect kCmdKakudai = twips(8160, 840, 855, 375);
inline constexpr QRect kHsbVivarium = twips(120, 7440, 7455, 255);
inline constexpr QRect kVScroll1 = twips(7560, 0, 255, 7455);
inline constexpr QRect kComStart = twips(8160, 240, 855, 375);
inline constexpr QRect kPicCago = twips(120, 0, 7500, 7500);

// The scroll bars, in frame units: their range and start are where they
// can pan the magnified board to.
inline constexpr int kScrollMaximum = kPanMaximum;
inline constexpr int kScrollSmallChange = 40;
inline constexpr int kScrollLargeChange = 505;
inline constexpr int kScrollStart = kPanStart;

inline constexpr int kTimerIntervalMs = 1;

}  // namespace layout
