#include "board/boarddiscs.h"

#include "board/boardcanvas.h"
#include "toolkit/picturebox.h"

#include <algorithm>
#include <bit>
#include <cmath>

BoardDiscs& BoardDiscs::of(PictureBox& board) {
    // A board holds no drawing but its discs, so what it holds is these.
    if (HeldDrawing* held = board.heldDrawing()) {
        return static_cast<BoardDiscs&>(*held);
    }
    return *new BoardDiscs(board);
}

BoardDiscs::BoardDiscs(PictureBox& board) : QObject(&board), board_(board) {
    board_.holdDrawing(this);
}

BoardDiscs::~BoardDiscs() {
    board_.holdDrawing(nullptr);
}

BoardDiscs::Span BoardDiscs::placesAcross(double from, double to) {
    const double first = std::max(std::floor(from / kPlaceUnits), 0.0);
    const double last = std::min(std::floor(to / kPlaceUnits), kPlaces - 1.0);
    if (!(first <= last)) {
        return {0, -1};
    }
    return {static_cast<int>(first), static_cast<int>(last)};
}

std::array<std::uint64_t, 2> BoardDiscs::heldIn(int column, Span rows) const {
    const auto mask = [&](int word) -> std::uint64_t {
        const int low = std::clamp(rows.first - 64 * word, 0, 64);
        const int high = std::clamp(rows.last + 1 - 64 * word, 0, 64);
        const auto below = [](int bits) {
            return bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
        };
        return below(high) & ~below(low);
    };
    const auto& words = held_[static_cast<std::size_t>(column)];
    return {words[0] & mask(0), words[1] & mask(1)};
}

void BoardDiscs::drawHeld(PictureBox& box, const QRectF& area) {
    const Span columns = placesAcross(area.left(), area.right());
    const Span rows = placesAcross(area.top(), area.bottom());
    if (columns.first > columns.last || rows.first > rows.last) {
        return;
    }
    for (int column = columns.first; column <= columns.last; ++column) {
        const std::array<std::uint64_t, 2> held = heldIn(column, rows);
        for (int word = 0; word < 2; ++word) {
            held_[static_cast<std::size_t>(column)][static_cast<std::size_t>(word)] &= ~held[word];
            for (std::uint64_t pending = held[word]; pending != 0; pending &= pending - 1) {
                const int row = 64 * word + std::countr_zero(pending);
                const std::uint32_t color =
                    colors_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
                box.drawHeldCircle(static_cast<std::int16_t>(10 * column + 5),
                                   static_cast<std::int16_t>(10 * row + 5), kDiscRadius, color,
                                   color);
            }
        }
    }
}

// A span of rows for each column, from its first held place to its last,
// and one for neighbouring columns with the same span.
void BoardDiscs::forEachHeldArea(const QRectF& area,
                                 const std::function<void(const QRectF&)>& show) const {
    const Span columns = placesAcross(area.left(), area.right());
    const Span rows = placesAcross(area.top(), area.bottom());
    Span open{0, -1};
    int openFrom = 0;
    const auto close = [&](int endColumn) {
        if (open.first <= open.last) {
            show(QRectF(openFrom * kPlaceUnits, open.first * kPlaceUnits,
                        (endColumn - openFrom) * kPlaceUnits,
                        (open.last - open.first + 1) * kPlaceUnits));
        }
    };
    for (int column = columns.first; column <= columns.last && rows.first <= rows.last; ++column) {
        const std::array<std::uint64_t, 2> held = heldIn(column, rows);
        Span span{0, -1};
        if (held[0] | held[1]) {
            span.first = held[0] ? std::countr_zero(held[0]) : 64 + std::countr_zero(held[1]);
            span.last = held[1] ? 127 - std::countl_zero(held[1]) : 63 - std::countl_zero(held[0]);
        }
        if (span.first != open.first || span.last != open.last) {
            close(column);
            open = span;
            openFrom = column;
        }
    }
    close(columns.last + 1);
}

void BoardDiscs::dropHeld() {
    held_ = {};
}
