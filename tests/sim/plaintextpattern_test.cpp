/*
 * Checks the plaintext pattern reader on text held in memory: which cells a good pattern sets, and
 * the exact message a bad one gives. Good patterns are compared as pictures or cell by cell, bad
 * ones come from a table of cases that share one test. The in-memory cases pass the name
 * "pattern", which is why their messages start with it; the last test goes through a file path
 * instead.
 */
#include "tests/support/plaintextpattern.h"

#include "tests/sim/testfield.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace {

PatternReadResult read(const std::string& text) {
    std::istringstream in(text);
    return readPlaintextPattern(in, "pattern");
}

std::string pictureOf(const CellStore& store, int width, int height) {
    CellState cells;
    cells.cellGrid = store;
    return picture(cells, 0, 0, width, height);
}

// The sample mixes a CRLF line, an empty line that counts as a dead row, a comment between rows
// and a last row without a newline. The picture is one column and one row larger than the pattern,
// so it also shows dead cells past its end.
TEST(PlaintextPattern, ReadsRowsDownAndColumnsAcross) {
    const PatternReadResult result = read(
        "!Name: sample\n"
        "O.O\r\n"
        "\n"
        ".O\n"
        "!a comment is not a row\n"
        "..O");
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(pictureOf(result.cells, 4, 5),
              "O.O.\n"
              "....\n"
              ".O..\n"
              "..O.\n"
              "....\n");
}

TEST(PlaintextPattern, ReadsAFullField) {
    std::string text;
    for (int row = 0; row < kFieldSize; ++row) {
        text += std::string(kFieldSize, 'O') + "\n";
    }
    const PatternReadResult result = read(text);
    ASSERT_EQ(result.error, "");
    // Runs past the field to the end of the store, so the last column and row must be live up to
    // index 99 and the border beyond them still 0.
    for (int i = 0; i < kStoreSize; ++i) {
        ASSERT_EQ(result.cells[99][i], i < kFieldSize ? 1 : 0) << "column 99, row " << i;
        ASSERT_EQ(result.cells[i][99], i < kFieldSize ? 1 : 0) << "row 99, column " << i;
    }
}

struct BadPattern {
    const char* name;
    std::string text;
    const char* error;
};

void PrintTo(const BadPattern& pattern, std::ostream* out) {
    *out << pattern.name;
}

class PlaintextPatternRefuses : public testing::TestWithParam<BadPattern> {};

TEST_P(PlaintextPatternRefuses, SayingWhereAndWhy) {
    EXPECT_EQ(read(GetParam().text).error, GetParam().error);
}

std::string rows(int count) {
    std::string text = "!comment\n";
    for (int row = 0; row < count; ++row) {
        text += ".\n";
    }
    return text;
}

const BadPattern kBadPatterns[] = {
    {"OtherCharacter", "O.O\n.*.\n",
     "pattern:2:2: unexpected '*', a cell is 'O' (live) or '.' (dead)"},
    {"LowerCaseO", "o", "pattern:1:1: unexpected 'o', a cell is 'O' (live) or '.' (dead)"},
    {"Tab", "..\t", "pattern:1:3: unexpected byte 0x09, a cell is 'O' (live) or '.' (dead)"},
    {"RowLongerThanTheField", std::string(kFieldSize + 1, '.'),
     "pattern:1:101: row longer than 100 cells"},
    {"MoreRowsThanTheField", rows(kFieldSize + 1), "pattern:102:1: more than 100 rows"},
};

INSTANTIATE_TEST_SUITE_P(BadPatterns, PlaintextPatternRefuses, testing::ValuesIn(kBadPatterns),
                         [](const testing::TestParamInfo<BadPattern>& pattern) {
                             return std::string(pattern.param.name);
                         });

TEST(PlaintextPatternFile, MissingFileIsAnError) {
    EXPECT_EQ(readPlaintextPatternFile("/nonexistent/field.cells").error,
              "/nonexistent/field.cells: cannot open the file");
}

}  // namespace
