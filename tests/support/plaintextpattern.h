#pragma once

#include "sim/cellstate.h"

#include <istream>
#include <string>

// A field in the plaintext pattern format: lines that start with '!' are
// comments, every other line is the next row, 'O' a live cell and '.' a dead
// one, character n of a row its column n. At most 100 rows of 100 cells; short
// rows and missing rows are dead.
struct PatternReadResult {
    CellStore cells{};  // [column][row], 1 for a live cell; index 100 and 101 stay 0
    std::string error;  // empty when the pattern was read; else "name:line:column: what"
};

// name only labels the error messages.
PatternReadResult readPlaintextPattern(std::istream& in, const std::string& name);
PatternReadResult readPlaintextPatternFile(const std::string& path);
