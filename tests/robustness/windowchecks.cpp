/*
 * Looks a frmVivarium over and reports the first thing wrong as text, an empty string meaning that
 * all held. checkInvariants tests the window against itself: the stores, then the run button
 * against the timer, then the board's place against the bars. checkState runs those checks first
 * and goes on to compare the window with an ExpectedWindow. checkBoardImage compares pixels, first
 * the board's image with a fresh rendering, then the painted widget with that image.
 * takeUnexpectedWarnings empties a list that the Qt message handler fills between calls.
 */
#include "tests/robustness/windowchecks.h"

#include "board/boardcanvas.h"
#include "board/boardviews.h"
#include "tests/robustness/windowevents.h"
#include "toolkit/discgrid.h"
#include "ui/frmvivarium.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtGlobal>
#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

std::string cellText(int column, int row) {
    return '(' + std::to_string(column) + ", " + std::to_string(row) + ')';
}

// Flat views of a store: the checks run after every event, so they read the
// stores as plain memory rather than through two subscripts per cell.
static_assert(sizeof(CellStore) == sizeof(std::int16_t) * kStoreSize * kStoreSize);

// The pointer runs through the whole store column by column, so cell (column, row) lies at column
// * kStoreSize + row. The size check above is what permits walking on past the first column.
const std::int16_t* flat(const CellStore& store) {
    return store.front().data();
}

std::string checkStores(const CellState& cells) {
    const std::int16_t* cell = flat(cells.cellGrid);
    const std::int16_t* work = flat(cells.workGrid);
    // The one index is split back into a cell: with 102 rows to a column, index 207 is column 2,
    // row 3.
    for (int index = 0; index < kStoreSize * kStoreSize; ++index) {
        const int column = index / kStoreSize;
        const int row = index % kStoreSize;
        // Masking out the lowest bit leaves 0 for the values 0 and 1 alone, so 2 and also -1 are
        // reported.
        if ((cell[index] & ~1) != 0) {
            return "cellGrid: " + cellText(column, row) + " holds " + std::to_string(cell[index]);
        }
        if ((work[index] & ~1) != 0) {
            return "workGrid: " + cellText(column, row) + " holds " + std::to_string(work[index]);
        }
        // All four sides of workGrid count as the frame, while cellGrid is held to 0 just at the
        // far ends, index kStoreSize - 1; its index 0 is an ordinary cell.
        const bool frame =
            column == 0 || row == 0 || column == kStoreSize - 1 || row == kStoreSize - 1;
        if (frame && work[index] != 0) {
            return "workGrid: the dead frame holds 1 at " + cellText(column, row);
        }
        if ((column == kStoreSize - 1 || row == kStoreSize - 1) && cell[index] != 0) {
            return "cellGrid: index 101 was written at " + cellText(column, row);
        }
    }
    if (cells.generationCount < 0) {
        return "counter: " + std::to_string(cells.generationCount) + " is below 0";
    }
    return {};
}

std::string compareStores(const char* name, const CellStore& store, const CellStore& expected) {
    const std::int16_t* got = flat(store);
    const std::int16_t* want = flat(expected);
    if (std::memcmp(got, want, sizeof(CellStore)) == 0) {
        return {};
    }
    int index = 0;
    // The loop needs no bound: memcmp has found a difference, and equal 16-bit integers have equal
    // bytes, so some index must stop it.
    while (got[index] == want[index]) {
        ++index;
    }
    return std::string(name) + ": " + cellText(index / kStoreSize, index % kStoreSize) + " holds " +
           std::to_string(got[index]) + ", expected " + std::to_string(want[index]);
}

std::string checkAgainstExpected(const CellState& cells, const CellState& expected) {
    std::string message = compareStores("cellGrid", cells.cellGrid, expected.cellGrid);
    if (message.empty()) {
        message = compareStores("workGrid", cells.workGrid, expected.workGrid);
    }
    if (!message.empty()) {
        return message;
    }
    if (cells.pressCol != expected.pressCol || cells.pressRow != expected.pressRow) {
        return "pressed cell: " + cellText(cells.pressCol, cells.pressRow) + ", expected " +
               cellText(expected.pressCol, expected.pressRow);
    }
    if (cells.generationCount != expected.generationCount) {
        return "counter: " + std::to_string(cells.generationCount) + ", expected " +
               std::to_string(expected.generationCount);
    }
    return {};
}

// Takes the zoom button's caption as the statement of which view is on and holds the board to it
// three times: in frame units, in pixels and by the visibility of the bars.
std::string checkView(const frmVivarium& window) {
    const PictureBox& board = *window.picvivarium;
    const QScrollBar& hsb = *window.hsbVivarium;
    const QScrollBar& vsb = *window.VScroll1;
    const QString caption = window.cmdkakudai->text();
    for (const QScrollBar* bar : {&hsb, &vsb}) {
        if (bar->value() < 0 || bar->value() > 3030) {
            return "bars: a value of " + std::to_string(bar->value()) + " is out of 0 to 3030";
        }
    }
    double size = 0.0;
    double left = 0.0;
    double top = 0.0;
    bool barsShown = false;
    if (caption == kShrinkCaption) {
        size = kMagnifiedBoardSize;
        left = -hsb.value();
        top = -vsb.value();
        barsShown = true;
    } else if (caption == kEnlargeCaption) {
        size = kWholeBoardSize;
    } else {
        return "view: the zoom button reads \"" + caption.toStdString() + "\"";
    }
    const std::string view = caption == kShrinkCaption ? "magnified" : "whole";
    if (board.outerWidth() != size || board.outerHeight() != size || board.left() != left ||
        board.top() != top) {
        std::ostringstream out;
        out << "view: " << view << ", but the board is " << board.outerWidth() << " x "
            << board.outerHeight() << " at (" << board.left() << ", " << board.top()
            << ") frame units, expected " << size << " x " << size << " at (" << left << ", " << top
            << ")";
        return out.str();
    }
    const QRect frame = window.picCago->drawingRect();
    // Turns frame units, 1010 across the frame, into whole pixels. lround takes halves away from
    // zero: in a frame 505 pixels wide, -1515 units are -757.5 and give -758.
    const auto pixels = [](double units, int across) {
        return static_cast<int>(std::lround(units * across / 1010.0));
    };
    const QRect wanted(pixels(left, frame.width()), pixels(top, frame.height()),
                       pixels(size, frame.width()), pixels(size, frame.height()));
    if (board.geometry() != wanted) {
        std::ostringstream out;
        out << "view: the board covers " << board.geometry().x() << ", " << board.geometry().y()
            << " " << board.width() << " x " << board.height() << " px, its frame units give "
            << wanted.x() << ", " << wanted.y() << " " << wanted.width() << " x "
            << wanted.height();
        return out.str();
    }
    // isVisible is also false while the window itself is hidden, so a magnified window has to be
    // on show for this check to pass.
    if (hsb.isVisible() != barsShown || vsb.isVisible() != barsShown) {
        return "view: " + view + ", but the bars are " + (hsb.isVisible() ? "shown" : "hidden") +
               " and " + (vsb.isVisible() ? "shown" : "hidden");
    }
    return {};
}

// Counts the pixels whose colours differ and names the first in reading order. Both images need 4
// bytes a pixel, because their lines are read as QRgb; pixelsPerUnit serves only to name the cell
// in the message.
std::string compareImages(const QImage& got, const QImage& want, const std::string& what,
                          double pixelsPerUnit) {
    if (got.size() != want.size() || got.devicePixelRatio() != want.devicePixelRatio()) {
        std::ostringstream out;
        out << what << ": " << got.width() << " x " << got.height() << " at ratio "
            << got.devicePixelRatio() << ", expected " << want.width() << " x " << want.height()
            << " at ratio " << want.devicePixelRatio();
        return out.str();
    }
    int differing = 0;
    QPoint first;
    const auto bytes = static_cast<std::size_t>(want.width()) * 4;
    for (int y = 0; y < want.height(); ++y) {
        const auto* gotLine = reinterpret_cast<const QRgb*>(got.constScanLine(y));
        const auto* wantLine = reinterpret_cast<const QRgb*>(want.constScanLine(y));
        // Equal lines are passed over whole. A line that differs in its bytes may still match in
        // colour, since the comparison below drops the alpha byte.
        if (std::memcmp(gotLine, wantLine, bytes) == 0) {
            continue;
        }
        for (int x = 0; x < want.width(); ++x) {
            if (qRgb(qRed(gotLine[x]), qGreen(gotLine[x]), qBlue(gotLine[x])) !=
                qRgb(qRed(wantLine[x]), qGreen(wantLine[x]), qBlue(wantLine[x]))) {
                if (differing++ == 0) {
                    first = QPoint(x, y);
                }
            }
        }
    }
    if (differing == 0) {
        return {};
    }
    const QRgb gotPixel = got.pixel(first);
    const QRgb wantPixel = want.pixel(first);
    // With 0.5 pixels to a unit, pixel 27 is unit 54 and so lies in cell 5.
    const auto cell = [&](int pixel) { return static_cast<int>(pixel / pixelsPerUnit / 10.0); };
    std::ostringstream out;
    out << what << ": " << differing << " pixels differ; the first at (" << first.x() << ", "
        << first.y() << "), in cell " << cellText(cell(first.x()), cell(first.y())) << ", is #"
        << std::hex << (gotPixel & 0xFFFFFF) << ", expected #" << (wantPixel & 0xFFFFFF);
    return out.str();
}

std::vector<std::string>& warnings() {
    static std::vector<std::string> messages;
    return messages;
}

void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The test library remarks on every release that no widget accepts.
    if (type == QtDebugMsg || type == QtInfoMsg ||
        message.contains(QStringLiteral("not accepted by receiving widget"))) {
        return;
    }
    warnings().push_back(message.toStdString());
}

}  // namespace

std::string checkInvariants(const frmVivarium& window) {
    std::string message = checkStores(window.cells());
    if (!message.empty()) {
        return message;
    }
    const bool running = window.Timer1->isActive();
    const QString caption = window.comStart->text();
    if (caption != (running ? QStringLiteral("STOP") : QStringLiteral("START"))) {
        return "run button: reads \"" + caption.toStdString() + "\" while the timer is " +
               (running ? "on" : "off");
    }
    return checkView(window);
}

// The later comparisons lean on the invariants: the zoom caption is known to be one of two by
// then, so a caption other than the expected one can only mean the other view.
std::string checkState(const frmVivarium& window, const ExpectedWindow& expected) {
    std::string message = checkInvariants(window);
    if (message.empty()) {
        message = checkAgainstExpected(window.cells(), expected.cells);
    }
    if (!message.empty()) {
        return message;
    }
    if (window.Timer1->isActive() != expected.running) {
        return std::string("run state: the timer is ") +
               (window.Timer1->isActive() ? "on" : "off") + ", expected the other";
    }
    if (window.cmdkakudai->text() != (expected.magnified ? kShrinkCaption : kEnlargeCaption)) {
        return std::string("view: ") + (expected.magnified ? "whole" : "magnified") +
               ", expected the other";
    }
    const int hsb = window.hsbVivarium->value();
    const int vsb = window.VScroll1->value();
    // The values are compared in the whole view too, where the bars are hidden but must still hold
    // what is expected of them.
    if (hsb != expected.hsbValue || vsb != expected.vScrollValue) {
        return "bars: at " + std::to_string(hsb) + " and " + std::to_string(vsb) + ", expected " +
               std::to_string(expected.hsbValue) + " and " + std::to_string(expected.vScrollValue);
    }
    if (window.Text1->text() != expected.text) {
        return "status text: \"" + window.Text1->text().toStdString() + "\", expected \"" +
               expected.text.toStdString() + "\"";
    }
    return {};
}

// Two comparisons tell two faults apart: a wrong image points to the drawing of the cells, while a
// right image with a wrong grab points to the painting of the widget.
std::string checkBoardImage(const frmVivarium& window, const ExpectedWindow& expected) {
    const DiscGrid& board = *window.picvivarium;
    DiscGrid fresh;
    fresh.resize(board.size());
    setUpBoard(fresh);
    fresh.setScaleWidth(kBoardUnits);
    fresh.setScaleHeight(kBoardUnits);
    RedrawCells(fresh, expected.cells);
    const QImage want = fresh.image();
    const QImage got = board.image();
    const double pixelsPerUnit = want.width() / kBoardUnits;
    std::string message = compareImages(got, want, "board image", pixelsPerUnit);
    if (!message.empty()) {
        return message;
    }
    // What a repaint shows over the drawing area is the image.
    const QRect area = board.drawingRect();
    // Converted to RGB32 so that compareImages can read 4 bytes a pixel. grab renders the widget
    // anew rather than copying the screen.
    const QImage shown =
        window.picvivarium->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    return compareImages(shown, got, "board on screen", pixelsPerUnit);
}

// The first call installs the handler, so messages from before it are not in any result; call it
// once ahead of the events that matter. The list is emptied on return, so a warning is reported by
// one call only.
std::string takeUnexpectedWarnings() {
    static const bool installed = [] {
        qInstallMessageHandler(recordWarning);
        return true;
    }();
    (void)installed;
    std::string joined;
    for (const std::string& message : warnings()) {
        joined += (joined.empty() ? "Qt warning: " : "; ") + message;
    }
    warnings().clear();
    return joined;
}
