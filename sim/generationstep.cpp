#include "sim/generationstep.h"

#include <cstdint>
#include <cstring>

// Where SSE2 is at hand, sixteen cells are packed at a time; elsewhere they
// are packed one by one. VIVARIUM_PORTABLE_PACKING picks the portable packing
// everywhere, so that the tests can run it on any machine.
#if defined(__SSE2__) && !defined(VIVARIUM_PORTABLE_PACKING)
#define VIVARIUM_SSE2_PACKING
#include <emmintrin.h>
#endif

namespace sim::detail {
namespace {

// Word 0 and word 1 of a column side by side; GCC and Clang map the operators
// onto one SIMD register where the target has one.
using Lanes = std::uint64_t __attribute__((vector_size(16)));

// Rows 0 to 63 and 64 to 99 of a column, one bit per cell that holds exactly 1.
struct PackedColumn {
    std::uint64_t low;
    std::uint64_t high;
};

// Copies rows 0 to 99 of one column into its shifted place in workGrid and
// packs them into bits on the way, reading each cell once.
#if defined(VIVARIUM_SSE2_PACKING)
PackedColumn snapshotColumn(const std::int16_t* cells, std::int16_t* snapshot) {
    // Saturating to bytes keeps 1 as the only value that becomes 1, so the
    // comparison can run on 16 cells at a time.
    const __m128i one = _mm_set1_epi8(1);
    const auto liveBits = [one](__m128i first, __m128i second) {
        const __m128i bytes = _mm_packs_epi16(first, second);
        return static_cast<std::uint64_t>(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, one))));
    };
    const auto copy = [cells, snapshot](int row) {
        const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + row));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(snapshot + row), values);
        return values;
    };
    PackedColumn packed{0, 0};
    for (int block = 0; block < 6; ++block) {
        const __m128i first = copy(16 * block);
        const __m128i second = copy(16 * block + 8);
        const std::uint64_t bits = liveBits(first, second);
        if (block < 4) {
            packed.low |= bits << (16 * block);
        } else {
            packed.high |= bits << (16 * (block - 4));
        }
    }
    // Rows 96 to 99 come from a load that starts at row 92, so that no load
    // reaches row 100; the overlapping store writes the same values again.
    const __m128i tail = copy(92);
    packed.high |= (liveBits(tail, _mm_setzero_si128()) >> 4) << 32;
    return packed;
}
#else
PackedColumn snapshotColumn(const std::int16_t* cells, std::int16_t* snapshot) {
    std::memcpy(snapshot, cells, kFieldSize * sizeof(std::int16_t));
    PackedColumn packed{0, 0};
    for (int row = 0; row < 64; ++row) {
        packed.low |= static_cast<std::uint64_t>(cells[row] == 1) << row;
    }
    for (int row = 64; row < kFieldSize; ++row) {
        packed.high |= static_cast<std::uint64_t>(cells[row] == 1) << (row - 64);
    }
    return packed;
}
#endif

// Lane 0 bit i is row i (rows 0 to 63); lane 1 bit i is row 49 + i (rows 49
// to 99). A zero shifted in beyond row 0 or row 99 is the dead frame; the bits
// beyond the settled ones (0 to 49 and 1 to 50) only feed their neighbours.
Lanes splitHalves(PackedColumn packed) {
    return Lanes{packed.low, (packed.low >> kSecondWordRowOffset) |
                                 (packed.high << (64 - kSecondWordRowOffset))};
}

// Per row of one column, as two-bit numbers: the live cells among rows r - 1
// and r + 1 (around), and among rows r - 1, r and r + 1 (all three).
struct ColumnCounts {
    Lanes live;
    Lanes aroundOnes;
    Lanes aroundTwos;
    Lanes threeOnes;
    Lanes threeTwos;
};

ColumnCounts count(Lanes live) {
    const Lanes above = live << 1;
    const Lanes below = live >> 1;
    const Lanes aroundOnes = above ^ below;
    const Lanes aroundTwos = above & below;
    return {live, aroundOnes, aroundTwos, aroundOnes ^ live, aroundTwos | (aroundOnes & live)};
}

// With n the live neighbours, B3/S23 is: live next exactly when n is 3, or n
// is 2 and the cell is live; that is, when n is 2 or 3 and n's ones bit or the
// cell is set.
Lanes liveNextLanes(const ColumnCounts& left, const ColumnCounts& middle,
                    const ColumnCounts& right) {
    const Lanes onesSides = left.threeOnes ^ right.threeOnes;
    const Lanes ones = onesSides ^ middle.aroundOnes;
    const Lanes onesCarry = (left.threeOnes & right.threeOnes) | (onesSides & middle.aroundOnes);
    const Lanes twosSides = left.threeTwos ^ right.threeTwos;
    const Lanes twosOdd = twosSides ^ middle.aroundTwos;
    const Lanes twosPair = (left.threeTwos & right.threeTwos) | (twosSides & middle.aroundTwos);
    // n = ones + 2 * (twosOdd + onesCarry + 2 * twosPair), so n is 2 or 3
    // exactly when the bracket is 1.
    const Lanes twoOrThree = (twosOdd ^ onesCarry) & ~twosPair;
    return (ones | middle.live) & twoOrThree;
}

constexpr std::uint64_t kFirstWordRows = (std::uint64_t{1} << 50) - 1;
constexpr std::uint64_t kSecondWordRows = kFirstWordRows << 1;

}  // namespace

void snapshotAndFindChanges(const CellStore& cellGrid, CellStore& workGrid, FieldChanges& changes) {
    const Lanes fieldRows{kFirstWordRows, kSecondWordRows};
    ColumnCounts left = count(Lanes{});
    ColumnCounts middle = left;
    // One column ahead: column - 1 is settled once column is packed.
    for (int column = 0; column <= kFieldSize; ++column) {
        const ColumnCounts right = count(
            column < kFieldSize
                ? splitHalves(snapshotColumn(cellGrid[column].data(), &workGrid[column + 1][1]))
                : Lanes{});
        if (column > 0) {
            const Lanes next = liveNextLanes(left, middle, right);
            const Lanes changed = (next ^ middle.live) & fieldRows;
            ColumnChanges& settled = changes[column - 1];
            std::memcpy(settled.changed.data(), &changed, sizeof changed);
            std::memcpy(settled.liveNext.data(), &next, sizeof next);
        }
        left = middle;
        middle = right;
    }
}

}  // namespace sim::detail
