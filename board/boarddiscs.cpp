#include "board/boarddiscs.h"

#include "board/boardcanvas.h"
#include "toolkit/picturebox.h"

#include <algorithm>
#include <bit>
#include <cmath>

// A child of the board, so it goes with it, after it: the board lets go of
// it then.
BoardDiscs::BoardDiscs(PictureBox& board) : QObject(&board), board_(board) {
    board_.holdDrawing(this);
}

BoardDiscs::Span BoardDiscs::placesAcross(double from, double to) {
    const double first = std::max(std::floor(from / kCellUnits), 0.0);
    const double last = std::min(std::floor(to / kCellUnits), kPlaces - 1.0);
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
                box.drawHeldCircle(DiscCentre(static_cast<std::int16_t>(column)),
                                   DiscCentre(static_cast<std::int16_t>(row)), kDiscRadius, color,
                                   color);
            }
        }
    }
}

// For each column, its rows from its first held place to its last; and for
// columns with held places at most one column apart, one area from the
// first of them to the last: every area costs a paint call and a request to
// the window system of its own, which for thousands of discs cost more than
// painting the places between them.
void BoardDiscs::forEachHeldArea(const QRectF& area,
                                 const std::function<void(const QRectF&)>& show) const {
    const Span columns = placesAcross(area.left(), area.right());
    const Span rows = placesAcross(area.top(), area.bottom());
    Span open{0, -1};  // rows of the area under way
    int openFrom = 0;
    int openTo = 0;  // its columns, openTo excluded
    const auto close = [&] {
        if (open.first <= open.last) {
            show(QRectF(openFrom * kCellUnits, open.first * kCellUnits,
                        (openTo - openFrom) * kCellUnits,
                        (open.last - open.first + 1) * kCellUnits));
        }
        open = {0, -1};
    };
    for (int column = columns.first; column <= columns.last && rows.first <= rows.last; ++column) {
        const std::array<std::uint64_t, 2> held = heldIn(column, rows);
        if ((held[0] | held[1]) == 0) {
            continue;
        }
        const Span span{held[0] ? std::countr_zero(held[0]) : 64 + std::countr_zero(held[1]),
                        held[1] ? 127 - std::countl_zero(held[1]) : 63 - std::countl_zero(held[0])};
        if (open.first <= open.last && column - openTo <= 1) {
            open = {std::min(open.first, span.first), std::max(open.last, span.last)};
        } else {
            close();
            open = span;
            openFrom = column;
        }
        openTo = column + 1;
    }
    close();
}

void BoardDiscs::dropHeld() {
    held_ = {};
}
