// What the board's drawing costs, in the magnified view (a drawing area of
// 1980 x 1980 device pixels) and the whole view (492 x 492), at a device
// pixel ratio of 1, side by side with what the same work costs in plain Qt:
//
// - DrawCell per disc, over a tick's worth of changes: 2000 cells spread
//   over the field, half of them turning live and half dying each pass;
// - QPainter::drawEllipse of the same discs, integer rectangles in device
//   coordinates on an image of the same size, antialiasing off;
// - QImage::fill of an image of the drawing area;
// - ClearBoard, and RedrawCells of a full field;
// - the same tick and full redraw carried on until their pixels are made, on
//   a board shown in its frame: until the places in sight that changed, or
//   the whole part in sight, are painted; and the redraw until the whole
//   image is read back.
//
// The board keeps the colour of each cell's place and paints the places when
// they are shown or read, so DrawCell, ClearBoard and RedrawCells alone time
// the keeping, and the figures that go on until the pixels are made time the
// whole of the work.
//
// Before timing, it proves the drawing: the tick passes must leave the same
// image as a full redraw of the same field, and a full redraw must show all
// 10,000 discs. The pixel counts it prints to stderr are its signature; the
// figures go to stdout, one "name: value" line each.

#include "board/boardcanvas.h"
#include "board/boardviews.h"
#include "sim/cellstate.h"
#include "tests/support/screenpixels.h"
#include "toolkit/discgrid.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr QRgb kDarkBlue = qRgb(0, 0, 0x80);
constexpr QRgb kBlack = qRgb(0, 0, 0);

struct View {
    const char* name;
    const char* prefix;  // of the figures' names
    const BoardViewSettings* settings;
    int drawingArea;  // device pixels across and down
};

// The board in a 500 x 500 pixel frame, placed by the window's own helper,
// the magnified board centred as the window opens it. Unless shown, nothing
// but the drawing itself is timed.
struct FramedBoard {
    explicit FramedBoard(const BoardViewSettings& view) : board(new DiscGrid(&frame)) {
        frame.resize(500, 500);
        setUpBoard(*board);
        const double edge = centredEdge(view.boardSize);
        placeBoardInFrame(frame, *board, view, edge, edge);
    }

    PictureBox frame;
    DiscGrid* const board;
};

struct Change {
    std::int16_t column;
    std::int16_t row;
};

// A tick's worth of changes spread evenly over the field: every fifth cell
// in a diagonal lattice, 2000 in all.
std::vector<Change> tickChanges() {
    std::vector<Change> changes;
    for (std::int16_t column = 0; column < kFieldSize; ++column) {
        for (std::int16_t row = 0; row < kFieldSize; ++row) {
            if ((column * 2 + row) % 5 == 0) {
                changes.push_back({column, row});
            }
        }
    }
    return changes;
}

long countPixels(const QImage& image, QRgb color) {
    long count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        count += std::count_if(line, line + image.width(),
                               [color](QRgb pixel) { return (pixel | 0xFF000000u) == color; });
    }
    return count;
}

// Whether the part of the board in sight in its frame shows its image.
bool sameInSight(DiscGrid& board) {
    const QImage* screen = screenImage(board);
    const QRect area = board.drawingRect();
    const QRect inSight = board.visibleRegion().boundingRect() & area;
    if (screen == nullptr || inSight.isEmpty()) {
        return false;
    }
    const QPoint onScreen = board.mapTo(board.window(), inSight.topLeft());
    const QImage image = board.image();
    for (int y = 0; y < inSight.height(); ++y) {
        for (int x = 0; x < inSight.width(); ++x) {
            const QPoint pixel = inSight.topLeft() - area.topLeft() + QPoint(x, y);
            if ((screen->pixel(onScreen + QPoint(x, y)) | 0xFF000000u) !=
                (image.pixel(pixel) | 0xFF000000u)) {
                return false;
            }
        }
    }
    return true;
}

[[noreturn]] void Fail(const char* view, const char* what) {
    std::fprintf(stderr, "draw-bench: %s view: %s\n", view, what);
    std::exit(1);
}

// Seconds per call of each piece of work: the median of 15 samples, each
// long enough (about 20 ms) for the clock not to matter. The samples of all
// the pieces take turns, so that a change in the machine's load falls on
// every figure alike and their ratios hold; each sample follows an untimed
// batch of the same work, so that none pays for the caches its forerunner
// left.
std::vector<double> secondsPerCall(const std::vector<std::function<void()>>& works) {
    using Clock = std::chrono::steady_clock;
    constexpr int kSamples = 15;
    std::vector<int> calls;
    for (const auto& work : works) {
        work();
        const auto start = Clock::now();
        work();
        const double probe = std::chrono::duration<double>(Clock::now() - start).count();
        calls.push_back(std::max(1, static_cast<int>(0.02 / std::max(probe, 1e-9))));
    }
    std::vector<std::vector<double>> samples(works.size());
    for (int sample = 0; sample < kSamples; ++sample) {
        for (std::size_t i = 0; i < works.size(); ++i) {
            // A batch untimed first, to leave the caches as this work has them.
            for (int call = 0; call < calls[i]; ++call) {
                works[i]();
            }
            const auto start = Clock::now();
            for (int call = 0; call < calls[i]; ++call) {
                works[i]();
            }
            samples[i].push_back(std::chrono::duration<double>(Clock::now() - start).count() /
                                 calls[i]);
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& taken : samples) {
        std::nth_element(taken.begin(), taken.begin() + kSamples / 2, taken.end());
        medians.push_back(taken[kSamples / 2]);
    }
    return medians;
}

struct Figures {
    double drawCellNs;
    double drawCellThenShowNs;
    double drawEllipseNs;
    double fillMs;
    double clearBoardMs;
    double redrawFullMs;
    double redrawThenShowMs;
    double redrawThenImageMs;
};

Figures measure(const View& view) {
    FramedBoard framed(*view.settings);
    DiscGrid& board = *framed.board;
    ClearBoard(board);
    if (board.image().size() != QSize(view.drawingArea, view.drawingArea) ||
        board.image().devicePixelRatio() != 1.0) {
        Fail(view.name, "the image is not the view's drawing area at a pixel ratio of 1");
    }

    // The tick: each pass flips every changed cell and draws it, so half of
    // the discs turn blue and half turn black.
    const std::vector<Change> changes = tickChanges();
    CellState cells;
    for (std::size_t i = 0; i < changes.size(); i += 2) {
        cells.cellGrid[changes[i].column][changes[i].row] = 1;
    }
    const auto tick = [&] {
        for (const Change change : changes) {
            cells.ToggleCell(change.column, change.row);
            DrawCell(board, cells, change.column, change.row);
        }
    };
    tick();
    tick();
    const QImage afterTicks = board.image().copy();
    RedrawCells(board, cells);
    if (afterTicks != board.image()) {
        Fail(view.name, "the tick's discs differ from a full redraw of the same field");
    }
    const long tickBlue = countPixels(afterTicks, kDarkBlue);

    // The same discs with QPainter: the circle of radius 4 board units
    // around (10c + 5, 10r + 5), as an integer rectangle in device pixels.
    QImage canvas(board.image().size(), QImage::Format_RGB32);
    canvas.fill(kBlack);
    const double perUnit = view.drawingArea / kBoardUnits;
    const double radius = kDiscRadius * perUnit;
    const int diameter = static_cast<int>(std::lround(2.0 * radius));
    std::vector<QRect> ellipses;
    for (const Change change : changes) {
        const double x = (10.0 * change.column + 5.0) * perUnit;
        const double y = (10.0 * change.row + 5.0) * perUnit;
        ellipses.emplace_back(static_cast<int>(std::lround(x - radius)),
                              static_cast<int>(std::lround(y - radius)), diameter, diameter);
    }
    bool ellipseLive = true;
    const auto ellipseTick = [&] {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, false);
        bool live = ellipseLive;
        for (const QRect& ellipse : ellipses) {
            const QColor color = QColor::fromRgb(live ? kDarkBlue : kBlack);
            painter.setPen(color);
            painter.setBrush(color);
            painter.drawEllipse(ellipse);
            live = !live;
        }
        ellipseLive = !ellipseLive;
    };
    ellipseTick();
    const long ellipseBlue = countPixels(canvas, kDarkBlue);

    CellState full;
    for (std::int16_t column = 0; column < kFieldSize; ++column) {
        for (std::int16_t row = 0; row < kFieldSize; ++row) {
            full.cellGrid[column][row] = 1;
        }
    }
    RedrawCells(board, full);
    QImage image = board.image();
    const long fullBlue = countPixels(image, kDarkBlue);
    for (std::int16_t column = 0; column < kFieldSize; ++column) {
        for (std::int16_t row = 0; row < kFieldSize; ++row) {
            const QPoint centre(static_cast<int>((10.0 * column + 5.0) * perUnit),
                                static_cast<int>((10.0 * row + 5.0) * perUnit));
            if ((image.pixel(centre) | 0xFF000000u) != kDarkBlue) {
                Fail(view.name, "a full redraw misses a disc");
            }
        }
    }
    ClearBoard(board);
    if (countPixels(board.image(), kDarkBlue) != 0) {
        Fail(view.name, "ClearBoard leaves blue on the board");
    }

    // The same board shown in its frame: a repaint of the board paints the
    // part in sight.
    FramedBoard shown(*view.settings);
    shown.frame.show();
    while (!shown.frame.windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents();
    const auto redrawThenShow = [&] {
        RedrawCells(*shown.board, full);
        shown.board->repaint();
    };
    redrawThenShow();
    if (!sameInSight(*shown.board)) {
        Fail(view.name, "the board on screen is not its image after a full redraw");
    }
    // The tick on the shown board, until what changed in sight is painted.
    CellState shownCells = cells;
    RedrawCells(*shown.board, shownCells);
    const auto tickThenShow = [&] {
        for (const Change change : changes) {
            shownCells.ToggleCell(change.column, change.row);
            DrawCell(*shown.board, shownCells, change.column, change.row);
        }
        shown.board->showChanges();
        QCoreApplication::processEvents();
    };
    tickThenShow();
    if (!sameInSight(*shown.board)) {
        Fail(view.name, "the board on screen is not its image after a tick");
    }
    std::fprintf(stderr,
                 "draw-bench: %s view, %d x %d device px: full redraw 10000 discs, %ld blue px;"
                 " tick %zu discs, %ld blue px after two passes; drawEllipse %zu discs, %ld blue"
                 " px after one pass\n",
                 view.name, image.width(), image.height(), fullBlue, changes.size(), tickBlue,
                 ellipses.size(), ellipseBlue);

    // The plain fill of an image of the drawing area: the yardstick of what
    // making every pixel of the board costs.
    QImage& backing = image;
    const double discs = static_cast<double>(changes.size());
    const std::vector<double> seconds = secondsPerCall({
        tick,
        tickThenShow,
        ellipseTick,
        [&] { backing.fill(kBlack); },
        [&] { ClearBoard(board); },
        [&] { RedrawCells(board, full); },
        redrawThenShow,
        [&] {
            RedrawCells(board, full);
            board.image();
        },
    });
    Figures figures{};
    figures.drawCellNs = seconds[0] / discs * 1e9;
    figures.drawCellThenShowNs = seconds[1] / discs * 1e9;
    figures.drawEllipseNs = seconds[2] / discs * 1e9;
    figures.fillMs = seconds[3] * 1e3;
    figures.clearBoardMs = seconds[4] * 1e3;
    figures.redrawFullMs = seconds[5] * 1e3;
    figures.redrawThenShowMs = seconds[6] * 1e3;
    figures.redrawThenImageMs = seconds[7] * 1e3;
    return figures;
}

void print(const View& view, const Figures& figures) {
    std::printf("%sdrawcell_ns: %.1f\n", view.prefix, figures.drawCellNs);
    std::printf("%sdrawcell_then_show_ns: %.1f\n", view.prefix, figures.drawCellThenShowNs);
    std::printf("%sdrawellipse_ns: %.1f\n", view.prefix, figures.drawEllipseNs);
    std::printf("%sfill_ms: %.4f\n", view.prefix, figures.fillMs);
    std::printf("%sclearboard_ms: %.4f\n", view.prefix, figures.clearBoardMs);
    std::printf("%sredraw_full_ms: %.4f\n", view.prefix, figures.redrawFullMs);
    std::printf("%sredraw_then_show_ms: %.4f\n", view.prefix, figures.redrawThenShowMs);
    std::printf("%sredraw_then_image_ms: %.4f\n", view.prefix, figures.redrawThenImageMs);
    std::fflush(stdout);

    // Against the work that makes pixels: a DrawCell and a full redraw until
    // they are shown.
    const double drawCellSpeedUp = figures.drawEllipseNs / figures.drawCellThenShowNs;
    const double clearRatio = figures.clearBoardMs / figures.fillMs;
    const double showRatio = figures.redrawThenShowMs / figures.fillMs;
    const double imageRatio = figures.redrawThenImageMs / figures.fillMs;
    const auto verdict = [](bool met) { return met ? "met" : "MISSED"; };
    std::fprintf(stderr,
                 "draw-bench: %s view: DrawCell until shown %.1fx faster than"
                 " drawEllipse (target 10x, %s); ClearBoard %.2fx the fill (target 1.1x, %s);"
                 " full redraw until shown %.2fx the fill (target 2x, %s), until the image is"
                 " read %.2fx\n",
                 view.name, drawCellSpeedUp, verdict(drawCellSpeedUp >= 10.0), clearRatio,
                 verdict(clearRatio <= 1.1), showRatio, verdict(showRatio <= 2.0), imageRatio);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Off screen and at a pixel ratio of 1 whatever the session says, so
    // that the drawing areas are exactly 1980 and 492 device pixels.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    QApplication app(argc, argv);

    const View views[] = {
        {"magnified", "", &kMagnifiedView, 1980},
        {"whole", "whole_", &kWholeView, 492},
    };
    for (const View& view : views) {
        print(view, measure(view));
    }
    return 0;
}
