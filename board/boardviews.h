#pragma once

#include "board/boardcanvas.h"

#include <QString>
#include <cstdint>

// The frame and the board as the window shows them: their colours, and for
// each of the two views the board's size in frame units (1010 x 1010 over the
// frame's inner area), its scale and whether the bars show. The window takes
// them when it creates its controls, and the zoom switch when it changes view.

inline constexpr std::uint32_t kFrameColor = kClassicPalette[7];      // light grey
inline constexpr std::uint32_t kBoardColor = kClassicPalette[0];      // black, a dead cell's
inline constexpr std::uint32_t kBoardFillColor = kClassicPalette[1];  // dark blue, a live cell's

inline constexpr double kMagnifiedBoardSize = 4040.0;
inline constexpr double kWholeBoardSize = 1010.0;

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
