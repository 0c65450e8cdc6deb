#include "sim/cellstate.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sim::detail {
namespace {

// Word 0 and word 1 of a column (see kHalfRows) side by side; GCC and Clang
// map the operators onto one SIMD register where the target has one.
using Lanes = std::uint64_t __attribute__((vector_size(16)));

// Rows 0 to 63 and 64 to 99 of a column, one bit per cell that holds exactly 1.
struct PackedColumn {
    std::uint64_t low;
    std::uint64_t high;
};

// Copies rows 0 to 99 of one column into its shifted place in workGrid and
// packs them into bits on the way, reading each cell once.
#if defined(__SSE2__)
PackedColumn SnapshotColumn(const std::int16_t* cells, std::int16_t* snapshot) {
    const __m128i one = _mm_set1_epi16(1);
    const auto liveBits = [one](__m128i first, __m128i second) {
        const __m128i bytes =
            _mm_packs_epi16(_mm_cmpeq_epi16(first, one), _mm_cmpeq_epi16(second, one));
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(bytes)));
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
PackedColumn SnapshotColumn(const std::int16_t* cells, std::int16_t* snapshot) {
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

// Lane 0 bit i is row i (rows 0 to 63); lane 1 bit i is row 49 + i (rows 49 to
// 99). Rows 0 to 49 are settled in lane 0 bits 0 to 49 and rows 50 to 99 in
// lane 1 bits 1 to 50; the bits around them only feed their neighbours. A
// zero shifted in beyond row 0 or row 99 is the dead frame.
Lanes SplitHalves(PackedColumn packed) {
    return Lanes{packed.low, (packed.low >> 49) | (packed.high << 15)};
}

// Per row, the live cells among rows r - 1, r and r + 1 of one column, as a
// two-bit number.
struct ColumnSum {
    Lanes ones;
    Lanes twos;
};

ColumnSum SumOfThree(Lanes live) {
    const Lanes above = live << 1;
    const Lanes below = live >> 1;
    const Lanes outer = above ^ below;
    return {outer ^ live, (above & below) | (outer & live)};
}

// With t the live cells of the 3 x 3 block including the cell itself, B3/S23
// is: live next exactly when t == 3, or when t == 4 and the cell is live.
Lanes LiveNext(const ColumnSum& left, const ColumnSum& middle, const ColumnSum& right, Lanes live) {
    const Lanes onesLeftMiddle = left.ones ^ middle.ones;
    const Lanes ones = onesLeftMiddle ^ right.ones;
    const Lanes onesCarry = (left.ones & middle.ones) | (onesLeftMiddle & right.ones);
    const Lanes twosLeftMiddle = left.twos ^ middle.twos;
    const Lanes twosOdd = twosLeftMiddle ^ right.twos;
    const Lanes twosPair = (left.twos & middle.twos) | (twosLeftMiddle & right.twos);
    // t = ones + 2 * (twosOdd + onesCarry + 2 * twosPair)
    const Lanes oneTwo = ~twosPair & (twosOdd ^ onesCarry);
    const Lanes twoTwos = (twosPair & ~(twosOdd | onesCarry)) | (~twosPair & twosOdd & onesCarry);
    return (ones & oneTwo) | (live & ~ones & twoTwos);
}

constexpr std::uint64_t kHalfMask = (std::uint64_t{1} << kHalfRows) - 1;

}  // namespace

void SnapshotAndFindChanges(const CellStore& cellGrid, CellStore& workGrid, FieldChanges& changes) {
    const auto snapshot = [&](int column) {
        return SplitHalves(SnapshotColumn(cellGrid[column].data(), &workGrid[column + 1][1]));
    };
    ColumnSum left{Lanes{}, Lanes{}};
    Lanes live = snapshot(0);
    ColumnSum middle = SumOfThree(live);
    for (int column = 0; column < kFieldSize; ++column) {
        const Lanes liveRight = column + 1 < kFieldSize ? snapshot(column + 1) : Lanes{};
        const ColumnSum right = SumOfThree(liveRight);
        const Lanes next = LiveNext(left, middle, right, live);
        const Lanes changed = next ^ live;
        changes[column].changed = {changed[0] & kHalfMask, (changed[1] >> 1) & kHalfMask};
        changes[column].liveNext = {next[0] & kHalfMask, (next[1] >> 1) & kHalfMask};
        left = middle;
        middle = right;
        live = liveRight;
    }
}

}  // namespace sim::detail
