#pragma once

#include "sim/cellstate.h"

#include <QString>

// What a screen reader says of the board: how many cells of the field live,
// and that the board is edited with the mouse.
QString boardDescription(const CellState& cells);
