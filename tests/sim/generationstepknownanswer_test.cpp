// A soup run by the step against the same soup run by Golly's bgolly on a
// bounded 100 x 100 plane (fixtures/make-fixtures.py remakes the files).

#include "sim/cellstate.h"
#include "tests/sim/testfield.h"
#include "tests/support/plaintextpattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

struct KnownAnswer {
    const char* name;
    int generations;
    const char* file;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the struct's bytes.
void PrintTo(const KnownAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

std::string fixture(const std::string& file) {
    return std::string(VIVARIUM_SIM_FIXTURES) + "/" + file;
}

class SoupAgreesWithGolly : public testing::TestWithParam<KnownAnswer> {};

TEST_P(SoupAgreesWithGolly, AfterGenerations) {
    const KnownAnswer& answer = GetParam();
    const PatternReadResult soup = readPlaintextPatternFile(fixture("soup2024.cells"));
    // A failed read still returns the cells stored before the error, so the test stops here
    // instead of stepping a partial field.
    ASSERT_EQ(soup.error, "");
    const PatternReadResult expected = readPlaintextPatternFile(fixture(answer.file));
    ASSERT_EQ(expected.error, "");

    CellState cells;
    cells.cellGrid = soup.cells;
    for (int step = 0; step < answer.generations; ++step) {
        // The reports are dropped, since only the store after the last step is compared.
        cells.StepGeneration([](std::int16_t, std::int16_t, std::int16_t) {});
    }
    // This covers the border as well: the reader leaves index 100 and 101 at 0, so a live cell
    // there after the steps fails the test.
    EXPECT_EQ(firstDifference(cells.cellGrid, expected.cells), "");
}

const KnownAnswer kKnownAnswers[] = {
    {"OneGeneration", 1, "soup2024-gen1.cells"},
    {"TenGenerations", 10, "soup2024-gen10.cells"},
    {"HundredGenerations", 100, "soup2024-gen100.cells"},
    {"ThousandGenerations", 1000, "soup2024-gen1000.cells"},
};

INSTANTIATE_TEST_SUITE_P(Soup2024, SoupAgreesWithGolly, testing::ValuesIn(kKnownAnswers),
                         [](const testing::TestParamInfo<KnownAnswer>& answer) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and no duplicates.
                             return std::string(answer.param.name);
                         });

}  // namespace
