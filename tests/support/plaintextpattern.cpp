/*
 * Turns plaintext pattern text into a cell store in a single pass, line by line, writing each cell
 * as it is checked. The first fault ends the pass with a message that gives its place, counted
 * from 1, and the cells stored so far stay in the result, so callers must look at the error first.
 * The file variant only opens the stream and uses the path as the name.
 */
#include "tests/support/plaintextpattern.h"

#include <cstdio>
#include <fstream>

namespace {

std::string describe(char character) {
    if (character >= ' ' && character <= '~') {
        return std::string("'") + character + "'";
    }
    char code[8];
    // Without the cast, a negative char would widen to eight hex digits and be cut short by the
    // buffer; with it, byte 0xE9 prints as 0xE9.
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(character));
    return std::string("byte ") + code;
}

std::string where(const std::string& name, int line, int column) {
    return name + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

}  // namespace

PatternReadResult readPlaintextPattern(std::istream& in, const std::string& name) {
    PatternReadResult result;
    std::string text;
    int lineNumber = 0;
    int row = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        if (!text.empty() && text.front() == '!') {
            continue;
        }
        // Checked after comments are skipped, so comments may follow the 100th row, but even an
        // empty line there counts as one row too many.
        if (row == kFieldSize) {
            result.error =
                where(name, lineNumber, 1) + "more than " + std::to_string(kFieldSize) + " rows";
            return result;
        }
        for (int column = 0; column < static_cast<int>(text.size()); ++column) {
            if (column == kFieldSize) {
                result.error = where(name, lineNumber, column + 1) + "row longer than " +
                               std::to_string(kFieldSize) + " cells";
                return result;
            }
            const char cell = text[static_cast<std::size_t>(column)];
            if (cell != 'O' && cell != '.') {
                result.error = where(name, lineNumber, column + 1) + "unexpected " +
                               describe(cell) + ", a cell is 'O' (live) or '.' (dead)";
                return result;
            }
            result.cells[column][row] = cell == 'O' ? 1 : 0;
        }
        ++row;
    }
    // The loop also ends at the normal end of input, which sets only eofbit and failbit; badbit
    // marks a real read failure.
    if (in.bad()) {
        result.error = name + ": read error";
    }
    return result;
}

PatternReadResult readPlaintextPatternFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        PatternReadResult result;
        result.error = path + ": cannot open the file";
        return result;
    }
    return readPlaintextPattern(in, path);
}
