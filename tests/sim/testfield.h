#pragma once

#include "sim/cellstate.h"

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// What a generation step reports for one changed cell.
struct Report {
    std::int16_t column = 0;
    std::int16_t row = 0;
    std::int16_t newValue = 0;
    bool operator==(const Report&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Report& report) {
    return out << "(" << report.column << ", " << report.row << ", " << report.newValue << ")";
}

// Runs one fast step and returns its reports in the order they came.
inline std::vector<Report> stepAndRecord(CellState& cells) {
    std::vector<Report> reports;
    cells.StepGeneration([&](std::int16_t column, std::int16_t row, std::int16_t newValue) {
        reports.push_back({column, row, newValue});
    });
    return reports;
}

// Sets the live cells of a small picture ('O' live, anything else dead) with
// its top-left corner at (column, row); rows are separated by '\n'.
inline void draw(CellState& cells, int column, int row, const std::string& picture) {
    int x = 0;
    for (char character : picture) {
        if (character == '\n') {
            ++row;
            x = 0;
            continue;
        }
        if (character == 'O') {
            cells.cellGrid[column + x][row] = 1;
        }
        ++x;
    }
}

// The cells of cellGrid from (column, row) on, width x height, in the same
// picture format; a failing comparison shows both boards.
inline std::string picture(const CellState& cells, int column, int row, int width, int height) {
    std::string picture;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture += cells.cellGrid[column + x][row + y] == 1 ? 'O' : '.';
        }
        picture += '\n';
    }
    return picture;
}

// The first position where two stores differ, or "" where they agree.
inline std::string firstDifference(const CellStore& actual, const CellStore& expected) {
    for (int column = 0; column < kStoreSize; ++column) {
        for (int row = 0; row < kStoreSize; ++row) {
            if (actual[column][row] != expected[column][row]) {
                std::ostringstream difference;
                difference << "(" << column << ", " << row << ") is " << actual[column][row]
                           << ", expected " << expected[column][row];
                return difference.str();
            }
        }
    }
    return "";
}
