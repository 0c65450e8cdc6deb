#pragma once

#include "board/boardcanvas.h"

#include <QString>
#include <cstdint>

class DiscGrid;
class PictureBox;

// The board's two views inside its frame, the grey box that clips it, in
// frame units over the frame's inner area whatever its size on screen.
// Magnified, the board is four times the frame's size and the bars pan it;
// whole, it fills the frame at (0, 0) and the bars are hidden. Which view
// shows is the zoom button's caption, which names what the button does
// next. The window takes the views when it creates its controls, and the
// zoom switch when it changes view.

inline constexpr std::uint32_t kFrameColor = kClassicPalette[7];      // light grey
inline constexpr std::uint32_t kBoardColor = kClassicPalette[0];      // black, a dead cell's
inline constexpr std::uint32_t kBoardFillColor = kClassicPalette[1];  // dark blue, a live cell's

// The frame's units are the board's own: the whole field fills the frame at
// one frame unit a board unit.
inline constexpr double kFrameUnits = kBoardUnits;
inline constexpr double kWholeBoardSize = kFrameUnits;
inline constexpr double kMagnifiedBoardSize = 4 * kFrameUnits;

// Where a bar at `value` puts its edge of the board, in frame units: minus
// the value, negated in 16-bit arithmetic.
constexpr double boardEdgeAt(std::int16_t barValue) {
    return static_cast<std::int16_t>(-barValue);
}

// Where a board of `boardSize` frame units has its edges when it is centred
// in the frame: the magnified board as the window opens, the whole one
// always (0).
constexpr double centredEdge(double boardSize) {
    return (kFrameUnits - boardSize) / 2.0;
}

// The bars' values in the magnified view: from the board's near edge on the
// frame's (0) to its far edge on the frame's (3030), starting centred
// (1515).
inline constexpr std::int16_t kPanMaximum =
    static_cast<std::int16_t>(kMagnifiedBoardSize - kFrameUnits);
inline constexpr std::int16_t kPanStart =
    static_cast<std::int16_t>(-centredEdge(kMagnifiedBoardSize));
static_assert(kPanMaximum == kMagnifiedBoardSize - kFrameUnits &&
                  boardEdgeAt(kPanStart) == centredEdge(kMagnifiedBoardSize),
              "a bar steps in whole frame units, and its start puts the board centred");

// The zoom button's caption names what it does next.
inline const QString kShrinkCaption = QStringLiteral("縮小する");
inline const QString kEnlargeCaption = QStringLiteral("拡大する");

struct BoardViewSettings {
    double boardSize;  // width and height, in frame units
    double scale;      // board units across and down, whatever the size
    bool barsShown;
    QString caption;
};

inline const BoardViewSettings kMagnifiedView{kMagnifiedBoardSize, kBoardUnits, true,
                                              kShrinkCaption};
inline const BoardViewSettings kWholeView{kWholeBoardSize, kBoardUnits, false, kEnlargeCaption};

// Whether the board shows magnified, given the zoom button's caption: with
// any caption but "拡大する", which offers to magnify it.
inline bool isMagnified(const QString& zoomCaption) {
    return zoomCaption != kWholeView.caption;
}

// The view that a click of the zoom button shows, given its caption: the
// magnified one from "拡大する", the whole field from any other caption. A
// copy, as the caption is often a temporary.
inline BoardViewSettings viewAfterZoomClick(const QString& caption) {
    return isMagnified(caption) ? kWholeView : kMagnifiedView;
}

// Gives `board` the size and scale of `view` inside its frame; its corner
// stays where it is.
void fitBoardToView(DiscGrid& board, const BoardViewSettings& view);

// Places `board` in `frame`, its parent, as the window shows it in `view`:
// the frame's units over its inner area, the board sized and scaled for the
// view, its corner at (left, top) in frame units.
void placeBoardInFrame(PictureBox& frame, DiscGrid& board, const BoardViewSettings& view,
                       double left, double top);
