#pragma once

#include <string>

class frmVivarium;
struct ExpectedWindow;

// Each check returns an empty string when everything holds, and otherwise
// says what is wrong.

// What holds whatever the events were: both stores hold only 0 and 1, the
// frame of workGrid and index 101 of cellGrid stay 0, the counter is not
// negative, the run button names the timer's state, and the board's size and
// place match the zoom button's caption and the bars.
std::string checkInvariants(const frmVivarium& window);

// The invariants, and agreement with the expected state: both stores, the
// pressed cell, the counter, the run state, the view, the bars and the text.
std::string checkState(const frmVivarium& window, const ExpectedWindow& expected);

// The board's picture against a fresh rendering of the expected field: a new
// board of the same size and RedrawCells. Also what a repaint puts on the
// screen against the picture.
std::string checkBoardImage(const frmVivarium& window, const ExpectedWindow& expected);

// Qt warnings printed since the last call, other than the test library's own
// remarks; installs the message handler on first use.
std::string takeUnexpectedWarnings();
