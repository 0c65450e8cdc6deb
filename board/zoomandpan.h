#pragma once

#include "board/boardviews.h"

#include <QString>
#include <cstdint>

// The two views of the board inside its frame, in frame units (1010 x 1010
// over the frame's inner area). Magnified, the board is 4040 x 4040 and the
// bars pan it; whole, it is 1010 x 1010 at (0, 0) and the bars are hidden.
// The view is the zoom button's caption, which names what it does next.

// Where a bar at `value` puts its edge of the board, in frame units: minus
// the value, negated in 16-bit arithmetic.
constexpr double BoardEdgeAt(std::int16_t barValue) {
    return static_cast<std::int16_t>(-barValue);
}

// The view that a click of the zoom button shows, given its caption: the
// magnified one from "拡大する", the whole field from any other caption. A
// copy, as the caption is often a temporary.
inline BoardViewSettings ViewAfterZoomClick(const QString& caption) {
    return caption == kWholeView.caption ? kMagnifiedView : kWholeView;
}
