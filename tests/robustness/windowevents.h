#pragma once

#include "sim/cellstate.h"

#include <QString>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

class frmVivarium;

// What the window should hold after the events so far, worked out apart from
// the window: the field by the plain step, the rest by the rules of the
// commands.
struct ExpectedWindow {
    CellState cells;
    bool running = false;
    bool magnified = true;
    int hsbValue = 1515;
    int vScrollValue = 1515;
    QString text;
};

enum class EventKind {
    BoardPress,   // QMouseEvent at a fractional point, straight to the board
    BoardQTest,   // QTest mouse functions on the board at a whole pixel
    WindowPress,  // QMouseEvent to the window, which routes it to the widget under it
    Stamp,        // presses on the cells of a small pattern
    Tick,         // the timer's handler, when the timer is running
    StartStop,
    Clear,
    Zoom,
    BarArrow,
    BarTrough,
    BarKey,
    BarThumb,
    Type,   // keys typed into the text box
    Wheel,  // the mouse wheel over a bar or the board
    Idle,   // posted events delivered: the board flushes and repaints
};

// Where on or around the board a press lands, resolved against the board's
// size when the press is sent, so the same event means the same cell in
// either view.
enum class PressPlace {
    InCell,     // (10 column + offsetX, 10 row + offsetY) board units
    AroundEdge  // offsetX pixels from one edge of the widget (offsetY picks it)
};

struct Event {
    EventKind kind = EventKind::Idle;
    int button = 0;     // Qt::MouseButton
    int modifiers = 0;  // Qt::KeyboardModifiers
    // Presses: 0 press and release, 1 double-click (press, release, double-
    // click, release), 2 a drag across the board (press, moves by `distance`
    // pixels each way, release). Buttons: 0 left click, 1 Space key, 2 click with another
    // button, 3 left press released outside. Wheel: 0 or 1 over that bar, 2 over
    // the board.
    int gesture = 0;
    int bar = 0;  // 0 hsbVivarium, 1 VScroll1
    PressPlace place = PressPlace::InCell;
    int column = 0;  // also the pattern of a stamp, the key of a bar key
    int row = 0;
    double offsetX = 0.0;  // also the side of an arrow or trough (< 0.5 lower)
    double offsetY = 0.0;  // also where along a trough or thumb
    int distance = 0;      // how far a thumb is dragged, in pixels; the wheel's turn
    std::string text;
};

// Events drawn from a seeded generator; the same seed gives the same list.
std::vector<Event> randomEvents(std::uint64_t seed, int count);

// Sends one event through the window's widgets and applies the same event to
// the expected state. Returns what was done, with the resolved positions;
// `fault` is set when the event itself saw something wrong on the way (a
// board that followed a thumb before it was let go, say).
std::string applyEvent(frmVivarium& window, ExpectedWindow& expected, const Event& event,
                       std::string& fault);

// Toggles cells in the expected field as a press at a board point would: a
// point in the strip of column or row 100 changes nothing. Returns whether a
// cell was toggled.
bool expectPress(ExpectedWindow& expected, double offsetX, double offsetY, double areaWidth,
                 double areaHeight);

// One tick of the expected state: counter, status text and the plain step.
void expectTick(ExpectedWindow& expected);
