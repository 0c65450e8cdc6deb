#pragma once

#include "toolkit/helddrawing.h"
#include "toolkit/picturebox.h"

#include <QObject>
#include <array>
#include <cstdint>

// The discs drawn on a board since its pixels were last needed, one entry
// for each cell's place: the colour of the last disc drawn there. The discs
// of two cells never overlap, and a later disc of a cell covers an earlier
// one exactly, so the last colour of each place is all there is to draw,
// and keeping a disc costs a few stores. The board's picture box asks for
// them as it paints a part of the board or its image is read.
class BoardDiscs : public QObject, public HeldDrawing {
public:
    // Places of cells 0 to 100 in each direction: the field and the strip
    // of column and row 100 beyond it.
    static constexpr int kPlaces = 101;

    // The discs held for `board`, made on first use and deleted with it.
    static BoardDiscs& of(PictureBox& board) {
        // A board holds no drawing but its discs, so what it holds is these.
        if (HeldDrawing* held = board.heldDrawing()) {
            return static_cast<BoardDiscs&>(*held);
        }
        return *new BoardDiscs(board);
    }

    // A disc of the given colour, fill and outline alike, at the place of
    // cell (column, row), each from 0 to kPlaces - 1.
    void hold(int column, int row, std::uint32_t color) {
        board_.aboutToHold();
        colors_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = color;
        held_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row >> 6)] |=
            std::uint64_t{1} << (row & 63);
    }

    void drawHeld(PictureBox& box, const QRectF& area) override;
    void forEachHeldArea(const QRectF& area,
                         const std::function<void(const QRectF&)>& show) const override;
    void dropHeld() override;

private:
    explicit BoardDiscs(PictureBox& board);

    struct Span {
        int first;
        int last;
    };
    // The places whose squares meet `area`, or an empty span.
    static Span placesAcross(double from, double to);
    // The rows from `rows` held in a column.
    std::array<std::uint64_t, 2> heldIn(int column, Span rows) const;

    PictureBox& board_;
    std::array<std::array<std::uint32_t, kPlaces>, kPlaces> colors_{};
    // A bit for each row of each column: rows 0 to 63 in the first word.
    std::array<std::array<std::uint64_t, 2>, kPlaces> held_{};
};
