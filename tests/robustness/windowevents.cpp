/*
 * Plays events on a real frmVivarium and keeps an ExpectedWindow in step with it, so that the two
 * can be compared afterwards. randomEvents makes a list of events from a seed; applyEvent takes
 * one at a time, sends the input through Qt and changes the expected state by rules of its own.
 * The exceptions are a few bar movements that the platform decides, where the expected value is
 * read back from the bar. Board presses inside the drawing area go through expectPress. Events
 * have to be applied in order, as each builds on the state left by the one before.
 */
#include "tests/robustness/windowevents.h"

#include "tests/support/straightforwardstep.h"
#include "toolkit/discgrid.h"
#include "ui/frmvivarium.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>

namespace {

// The board is 1010 units across, 10 to a cell. That makes columns and rows 0 to 100, of which 100
// is a strip that holds no cell.
constexpr double kUnits = 1010.0;
constexpr int kBarMaximum = 3030;
constexpr int kArrowStep = 40;
constexpr int kPageStep = 505;

// Event::column picks a key here and its name in kBarKeyNames, so the two tables must keep the
// same order and length. randomEvents draws 0 to 7 for them.
const Qt::Key kBarKeys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
const char* const kBarKeyNames[] = {"Left",   "Right",    "Up",   "Down",
                                    "PageUp", "PageDown", "Home", "End"};

// Small pictures for stamps ('O' live); a stamp presses each of its cells.
const char* const kPatterns[] = {
    ".OO\nOO.\n.O.",              // R-pentomino
    ".O.\n..O\nOOO",              // glider
    "OOO",                        // blinker
    ".O.....\n...O...\nOO..OOO",  // acorn
};
// randomEvents draws from 0 up to and including this count, and the count itself stands for a
// random picture.
constexpr int kFixedPatterns = static_cast<int>(std::size(kPatterns));

std::string buttonName(int button) {
    switch (button) {
        case Qt::LeftButton:
            return "Left";
        case Qt::RightButton:
            return "Right";
        case Qt::MiddleButton:
            return "Middle";
        case Qt::BackButton:
            return "Back";
        case Qt::ForwardButton:
            return "Forward";
        default:
            return "button " + std::to_string(button);
    }
}

std::string modifierNames(int modifiers) {
    std::string names;
    const std::pair<int, const char*> known[] = {{Qt::ShiftModifier, "+Shift"},
                                                 {Qt::ControlModifier, "+Ctrl"},
                                                 {Qt::AltModifier, "+Alt"},
                                                 {Qt::MetaModifier, "+Meta"},
                                                 {Qt::KeypadModifier, "+Keypad"}};
    for (const auto& [flag, name] : known) {
        if (modifiers & flag) {
            names += name;
        }
    }
    return names;
}

std::string point(QPointF p) {
    std::ostringstream out;
    out.precision(6);
    out << "(" << p.x() << ", " << p.y() << ")";
    return out.str();
}

// Bar 0 is hsbVivarium and any other number VScroll1. expectedValueOf must make the same choice,
// or a move of one bar would be booked to the other.
QScrollBar& barOf(frmVivarium& window, int bar) {
    return bar == 0 ? *window.hsbVivarium : *window.VScroll1;
}

int& expectedValueOf(ExpectedWindow& expected, int bar) {
    return bar == 0 ? expected.hsbValue : expected.vScrollValue;
}

// Asks the bar's style where a part lies, in the bar's own coordinates. QScrollBar keeps its own
// filling of the option protected, so it is filled here from the public getters. The thumb and
// troughs depend on the value, so their rectangles go stale once the bar moves.
QRect barPart(const QScrollBar& bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    if (bar.orientation() == Qt::Horizontal) {
        option.state |= QStyle::State_Horizontal;
    }
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

// A point `along` (0 to 1) the part's length, in the middle of its width.
QPoint alongPart(const QScrollBar& bar, const QRect& part, double along) {
    // The product is cut to a whole pixel: a part that starts at 20 and is 100 long gives 70 at
    // 0.5. At 1 the point would lie one pixel past the part; randomEvents stays between 0.02 and
    // 0.98.
    if (bar.orientation() == Qt::Horizontal) {
        return QPoint(part.left() + static_cast<int>(along * part.width()), part.center().y());
    }
    return QPoint(part.center().x(), part.top() + static_cast<int>(along * part.height()));
}

// Sends the event to the widget itself, without the window's search for the child under the
// pointer, and returns when the handlers have run. `buttons` is what is held after the event, so a
// release leaves its own button out.
void sendMouse(QWidget& target, QEvent::Type type, QPointF local, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    const QPointF global = target.mapToGlobal(local);
    const QPointF scene = target.window()->mapFromGlobal(global);
    QMouseEvent event(type, local, scene, global, button, buttons, modifiers);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::sendEvent(&target, &event);
}

// Gives the event to the native window, so that Qt itself finds the widget under the point. The
// local and the scene point are the same here, as both count from the window's corner.
void sendWindowMouse(QWindow& window, QEvent::Type type, QPoint local, Qt::MouseButton button,
                     Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    const QPointF global = window.mapToGlobal(local);
    QMouseEvent event(type, QPointF(local), QPointF(local), global, button, buttons, modifiers);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::sendEvent(&window, &event);
}

// The real sequence of a press, or of a double-click, whose second press Qt
// delivers as a double-click event.
template <typename Send>
void pressGesture(bool doubleClick, Send send) {
    // `send` gets the event type and whether the button is down afterwards. A double-click is
    // expected to flip the cell twice, at the first press and at the double-click event.
    send(QEvent::MouseButtonPress, true);
    send(QEvent::MouseButtonRelease, false);
    if (doubleClick) {
        send(QEvent::MouseButtonDblClick, true);
        send(QEvent::MouseButtonRelease, false);
    }
}

// The board point an event aims at, in the board widget's coordinates.
QPointF pressPoint(const PictureBox& board, const Event& event) {
    if (event.place == PressPlace::InCell) {
        // Cell 3 with offset 5 is unit 35; on an area 505 pixels wide that is 17.5 pixels from the
        // area's left edge. The result stays fractional, and an offset just below 0 or above 10
        // falls outside the named cell.
        const QRectF area = board.drawingRect();
        const double unitsX = 10.0 * event.column + event.offsetX;
        const double unitsY = 10.0 * event.row + event.offsetY;
        return area.topLeft() +
               QPointF(unitsX * area.width() / kUnits, unitsY * area.height() / kUnits);
    }
    // Around the edge the fields mean something else: column 0 to 3 names the left, top, right or
    // bottom side, offsetX is the distance inwards in pixels, and offsetY the fraction of the
    // side's length. On a board 505 wide, side 2 with -2 gives x = 507, outside it.
    const double width = board.width();
    const double height = board.height();
    const double in = event.offsetX;
    const double along = event.offsetY;
    switch (event.column) {
        case 0:
            return QPointF(in, along * height);
        case 1:
            return QPointF(along * width, in);
        case 2:
            return QPointF(width - in, along * height);
        default:
            return QPointF(along * width, height - in);
    }
}

// Applies a press at a board-widget point to the expected state and says
// which cell it hit.
std::string expectBoardPress(const PictureBox& board, ExpectedWindow& expected, QPointF local,
                             int presses) {
    const QRectF area = board.drawingRect();
    const QPointF offset = local - area.topLeft();
    std::string what = "board " + point(local) + " px";
    // The left and top edges belong to the area, the right and bottom ones do not. An area with no
    // width or height lets nothing through, which keeps expectPress from dividing by 0.
    if (!(offset.x() >= 0.0 && offset.y() >= 0.0 && offset.x() < area.width() &&
          offset.y() < area.height())) {
        return what + ", outside the drawing area: no cell";
    }
    bool toggled = false;
    // Two presses put the cell back as it was but still leave it as the pressed cell, so both are
    // played.
    for (int i = 0; i < presses; ++i) {
        toggled = expectPress(expected, offset.x(), offset.y(), area.width(), area.height());
    }
    if (!toggled) {
        return what + ", in the strip of column or row 100: no cell";
    }
    return what + " -> cell (" + std::to_string(expected.cells.pressCol) + ", " +
           std::to_string(expected.cells.pressRow) + ")";
}

std::string applyPress(frmVivarium& window, ExpectedWindow& expected, const Event& event) {
    DiscGrid& board = *window.picvivarium;
    const auto button = static_cast<Qt::MouseButton>(event.button);
    const auto modifiers = static_cast<Qt::KeyboardModifiers>(event.modifiers);
    const bool doubleClick = event.gesture == 1;
    const std::string how = buttonName(event.button) + modifierNames(event.modifiers) +
                            (doubleClick ? " double-click" : " press");
    const QPointF local = pressPoint(board, event);

    if (event.kind == EventKind::BoardPress && event.gesture == 2) {
        // Only the press flips a cell; the moves and the release over other
        // cells change nothing.
        const QPointF step(event.distance / 3.0, -event.distance / 5.0);
        // A distance of 300 makes steps of (100, -60), so the pointer ends (300, -180) away from
        // the press. The expected state gets one press, at the starting point.
        sendMouse(board, QEvent::MouseButtonPress, local, button, button, modifiers);
        for (int i = 1; i <= 3; ++i) {
            sendMouse(board, QEvent::MouseMove, local + i * step, Qt::NoButton, button, modifiers);
        }
        sendMouse(board, QEvent::MouseButtonRelease, local + 3 * step, button, Qt::NoButton,
                  modifiers);
        return how + " dragged by " + point(3 * step) + " px, sent to " +
               expectBoardPress(board, expected, local, 1);
    }
    if (event.kind == EventKind::BoardPress) {
        pressGesture(doubleClick, [&](QEvent::Type type, bool down) {
            sendMouse(board, type, local, button, down ? Qt::MouseButtons(button) : Qt::NoButton,
                      modifiers);
        });
        return how + " sent to " + expectBoardPress(board, expected, local, doubleClick ? 2 : 1);
    }

    // The test library takes (0, 0) for "the middle of the widget".
    const QPoint pixel = local.toPoint().isNull() ? board.rect().center() : local.toPoint();
    if (doubleClick) {
        QTest::mousePress(&board, button, modifiers, pixel);
        QTest::mouseRelease(&board, button, modifiers, pixel);
        QTest::mouseDClick(&board, button, modifiers, pixel);
        QTest::mouseRelease(&board, button, modifiers, pixel);
    } else {
        QTest::mouseClick(&board, button, modifiers, pixel);
    }
    // The test library takes whole pixels, so the expected press uses the rounded pixel and not
    // `local`: 17.5 is sent as 18, and near an edge the rounding can lead into another cell.
    return "QTest " + how + " on " +
           expectBoardPress(board, expected, QPointF(pixel), doubleClick ? 2 : 1);
}

// Presses a point of the window and leaves the choice of widget to Qt. The expected state changes
// only if the point is on the board; a press elsewhere is expected to have no effect. The window
// needs its native handle by then, so it must have been shown or created.
std::string applyWindowPress(frmVivarium& window, ExpectedWindow& expected, const Event& event) {
    const auto button = static_cast<Qt::MouseButton>(event.button);
    const auto modifiers = static_cast<Qt::KeyboardModifiers>(event.modifiers);
    const bool doubleClick = event.gesture == 1;
    const QPoint at(static_cast<int>(event.offsetX), static_cast<int>(event.offsetY));
    std::string what = "window " + buttonName(event.button) + modifierNames(event.modifiers) +
                       (doubleClick ? " double-click" : " press") + " at (" +
                       std::to_string(at.x()) + ", " + std::to_string(at.y()) + ")";

    DiscGrid& board = *window.picvivarium;
    // Looked up before the press goes out, so that it names what was there at that moment. childAt
    // gives the innermost widget, hence the second test for a child of the board, and null where
    // no child lies.
    QWidget* under = window.childAt(at);
    const bool onBoard = under == &board || (under && board.isAncestorOf(under));
    pressGesture(doubleClick, [&](QEvent::Type type, bool down) {
        sendWindowMouse(*window.windowHandle(), type, at, button,
                        down ? Qt::MouseButtons(button) : Qt::NoButton, modifiers);
    });
    if (!onBoard) {
        return what + " on " + (under ? under->metaObject()->className() : "the window") +
               ": no cell";
    }
    return what + " on " +
           expectBoardPress(board, expected, QPointF(board.mapFrom(&window, at)),
                            doubleClick ? 2 : 1);
}

// Presses the centre of the cell under each 'O' of the picture, whose top left corner goes to the
// event's cell. A press flips, so an 'O' over a live cell kills it.
std::string applyStamp(frmVivarium& window, ExpectedWindow& expected, const Event& event) {
    DiscGrid& board = *window.picvivarium;
    const QRectF area = board.drawingRect();
    int x = 0;
    int y = 0;
    int presses = 0;
    for (const char character : event.text) {
        if (character == '\n') {
            ++y;
            x = 0;
            continue;
        }
        // The column moves on for each character of a line, before the test below can skip it;
        // otherwise a '.' would pull the rest of its line to the left.
        const int column = event.column + x++;
        const int row = event.row + y;
        // Column and row 100 are still pressed, to no effect, and beyond them there is no board.
        // "OOO" at column 99 presses 99 and 100 and leaves out 101, and the description counts 2.
        if (character != 'O' || column > 100 || row > 100) {
            continue;
        }
        const QPointF local =
            area.topLeft() + QPointF((10.0 * column + 5.0) * area.width() / kUnits,
                                     (10.0 * row + 5.0) * area.height() / kUnits);
        pressGesture(false, [&](QEvent::Type type, bool down) {
            sendMouse(board, type, local, Qt::LeftButton,
                      down ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton, Qt::NoModifier);
        });
        expectBoardPress(board, expected, local, 1);
        ++presses;
    }
    std::string picture = event.text;
    std::replace(picture.begin(), picture.end(), '\n', '/');
    return "stamp " + picture + " at cell (" + std::to_string(event.column) + ", " +
           std::to_string(event.row) + "): " + std::to_string(presses) + " presses";
}

std::string applyButton(frmVivarium& window, ExpectedWindow& expected, const Event& event) {
    QPushButton* button = event.kind == EventKind::StartStop ? window.comStart
                          : event.kind == EventKind::Clear   ? window.cmdCls
                                                             : window.cmdkakudai;
    const auto modifiers = static_cast<Qt::KeyboardModifiers>(event.modifiers);
    // Read before the click, because a click can change the caption.
    std::string what = '"' + button->text().toStdString() + "\" ";
    bool clicked = false;
    switch (event.gesture) {
        case 0:
            QTest::mouseClick(button, Qt::LeftButton, modifiers);
            what += "Left" + modifierNames(event.modifiers) + " click";
            clicked = true;
            break;
        case 1:
            QTest::keyClick(button, Qt::Key_Space);
            what += "Space key";
            clicked = true;
            break;
        case 2:
            // randomEvents sets the right or middle button for this case; the left one would click
            // after all while the expected state stayed put.
            QTest::mouseClick(button, static_cast<Qt::MouseButton>(event.button), modifiers);
            what +=
                buttonName(event.button) + modifierNames(event.modifiers) + " click: not a click";
            break;
        default:
            QTest::mousePress(button, Qt::LeftButton, modifiers);
            // A push button does not count a release outside its rectangle as a click, and (-4,
            // -4) lies above and to the left of it.
            QTest::mouseRelease(button, Qt::LeftButton, modifiers, QPoint(-4, -4));
            what += "Left press let go outside: not a click";
            break;
    }
    if (!clicked) {
        return what;
    }
    switch (event.kind) {
        case EventKind::StartStop:
            expected.running = !expected.running;
            break;
        // Clearing empties the field's cells, the counter and the text. workGrid, the pressed
        // cell, the run state and the view are expected to stay as they are, so checkState reports
        // a change to them.
        case EventKind::Clear:
            for (int column = 0; column < kFieldSize; ++column) {
                for (int row = 0; row < kFieldSize; ++row) {
                    expected.cells.cellGrid[column][row] = 0;
                }
            }
            expected.cells.generationCount = 0;
            expected.text.clear();
            break;
        default:
            expected.magnified = !expected.magnified;
            break;
    }
    return what;
}

// A step that would pass an end stops there: 3010 + 40 gives 3030, and 300 - 505 gives 0.
int clampToBar(int value) {
    return std::clamp(value, 0, kBarMaximum);
}

// Works one bar by mouse or key. The rectangles are taken just before the input, as the thumb and
// troughs move with the value. `fault` is written only when a thumb drag goes wrong and is not
// cleared here, so the caller has to hand it in empty.
std::string applyBar(frmVivarium& window, ExpectedWindow& expected, const Event& event,
                     std::string& fault) {
    QScrollBar& bar = barOf(window, event.bar);
    int& value = expectedValueOf(expected, event.bar);
    const auto button = static_cast<Qt::MouseButton>(event.button);
    const auto modifiers = static_cast<Qt::KeyboardModifiers>(event.modifiers);
    const bool lower = event.offsetX < 0.5;
    std::string what = std::string(event.bar == 0 ? "hsbVivarium" : "VScroll1") + " ";
    // A hidden bar gets no input and keeps its expected value. checkView wants both bars hidden in
    // the whole view.
    if (!bar.isVisible()) {
        return what + "hidden: nothing to press";
    }

    switch (event.kind) {
        case EventKind::BarArrow: {
            const QRect arrow =
                barPart(bar, lower ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine);
            QTest::mouseClick(&bar, button, modifiers, arrow.center());
            what += buttonName(event.button) + modifierNames(event.modifiers) + " click on the " +
                    (lower ? "lower" : "upper") + " arrow";
            // The middle button is expected to work the arrows as the left one does, and other
            // buttons to move nothing.
            if (button == Qt::LeftButton || button == Qt::MiddleButton) {
                value = clampToBar(value + (lower ? -kArrowStep : kArrowStep));
            }
            break;
        }
        case EventKind::BarTrough: {
            const QRect trough =
                barPart(bar, lower ? QStyle::SC_ScrollBarSubPage : QStyle::SC_ScrollBarAddPage);
            // With the thumb against an end there is no trough on that side, and so no point to
            // press.
            if (trough.isEmpty()) {
                return what + "no trough on the " + (lower ? "lower" : "upper") + " side";
            }
            const QPoint at = alongPart(bar, trough, event.offsetY);
            QTest::mouseClick(&bar, button, modifiers, at);
            what += buttonName(event.button) + modifierNames(event.modifiers) +
                    " click in the trough at " + point(at);
            if (button == Qt::LeftButton) {
                value = clampToBar(value + (lower ? -kPageStep : kPageStep));
            } else if (button == Qt::MiddleButton) {
                // The platform's jump to the pressed place: only its range is known.
                value = bar.value();
            }
            break;
        }
        case EventKind::BarKey: {
            bar.setFocus(Qt::TabFocusReason);
            const Qt::Key key = kBarKeys[event.column];
            QTest::keyClick(&bar, key);
            what += std::string(kBarKeyNames[event.column]) + " key";
            // Left and Up do the same on either bar, as do Right and Down; the bar's direction
            // plays no part.
            switch (key) {
                case Qt::Key_Left:
                case Qt::Key_Up:
                    value = clampToBar(value - kArrowStep);
                    break;
                case Qt::Key_Right:
                case Qt::Key_Down:
                    value = clampToBar(value + kArrowStep);
                    break;
                case Qt::Key_PageUp:
                    value = clampToBar(value - kPageStep);
                    break;
                case Qt::Key_PageDown:
                    value = clampToBar(value + kPageStep);
                    break;
                case Qt::Key_Home:
                    value = 0;
                    break;
                default:
                    value = kBarMaximum;
                    break;
            }
            break;
        }
        default: {
            const QRect thumb = barPart(bar, QStyle::SC_ScrollBarSlider);
            const QPoint from = alongPart(bar, thumb, event.offsetY);
            // The whole-number division comes first: a distance of 700 gives steps of 233 and a
            // drag of 699, the figure the description reports.
            const QPoint step = bar.orientation() == Qt::Horizontal ? QPoint(event.distance / 3, 0)
                                                                    : QPoint(0, event.distance / 3);
            // The board may move only on release, so its place is kept here and compared while the
            // thumb is still held.
            const QPoint boardBefore = window.picvivarium->pos();
            QTest::mousePress(&bar, button, {}, from);
            for (int i = 1; i <= 3; ++i) {
                QTest::mouseMove(&bar, from + i * step);
            }
            if (window.picvivarium->pos() != boardBefore) {
                fault = "the board followed the thumb before it was let go";
            }
            QTest::mouseRelease(&bar, button, {}, from + 3 * step);
            what += buttonName(event.button) + " drag of the thumb from " + point(from) + " by " +
                    std::to_string(3 * (event.distance / 3)) + " px";
            // Where a dragged thumb lands is the platform's; the check holds
            // the board to whatever value the bar took.
            value = bar.value();
            break;
        }
    }
    return what + " -> " + std::to_string(bar.value());
}

// Turns the wheel over a bar or over the board. Over the board the expected state stays as it was,
// so checkState reports a turn there that moved the bars.
std::string applyWheel(frmVivarium& window, ExpectedWindow& expected, const Event& event) {
    const bool overBoard = event.gesture == 2;
    QWidget& target = overBoard ? static_cast<QWidget&>(*window.picvivarium)
                                : static_cast<QWidget&>(barOf(window, event.bar));
    const bool horizontal = event.offsetX < 0.5;
    std::string what = std::string(horizontal ? "sideways " : "") + "wheel turn of " +
                       std::to_string(event.distance) + modifierNames(event.modifiers) + " over " +
                       (overBoard        ? "the board"
                        : event.bar == 0 ? "hsbVivarium"
                                         : "VScroll1");
    if (!target.isVisible()) {
        return what + ": hidden, no wheel reaches it";
    }
    // The one fraction serves both directions, so the point lies on the target's diagonal.
    const QPointF local(event.offsetY * target.width(), event.offsetY * target.height());
    const QPoint turn = horizontal ? QPoint(event.distance, 0) : QPoint(0, event.distance);
    QWheelEvent wheel(local, target.mapToGlobal(local), QPoint(), turn, Qt::NoButton,
                      static_cast<Qt::KeyboardModifiers>(event.modifiers), Qt::NoScrollPhase,
                      false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::sendEvent(&target, &wheel);
    if (overBoard) {
        return what;
    }
    // How far the wheel moves a bar is the platform's; the check holds the
    // board to whatever value the bar took.
    expectedValueOf(expected, event.bar) = barOf(window, event.bar).value();
    return what + " -> " + std::to_string(barOf(window, event.bar).value());
}

}  // namespace

// Turns a point of the drawing area into a cell and flips it. The offsets must be at least 0 and
// below the area's size, which expectBoardPress has checked. On an area 505 pixels wide, 17.5 is
// unit 35 and so column 3. A point in strip 100 returns false and leaves the pressed cell as it
// was.
bool expectPress(ExpectedWindow& expected, double offsetX, double offsetY, double areaWidth,
                 double areaHeight) {
    // The press point in single precision, inside the drawing area.
    const auto toUnits = [](double offset, double pixels) {
        // Rounding to float decides presses next to a cell edge: 29.9999999 becomes 30 and falls
        // to cell 3, not 2.
        const auto units = static_cast<float>(offset * kUnits / pixels);
        // A point just short of the far edge can round up to 1010 itself, which would be index
        // 101. The limit is the next float below 1010, so the index stays at 100.
        return std::min(units, std::nextafter(static_cast<float>(kUnits), 0.0f));
    };
    const auto column = static_cast<std::int16_t>(
        std::floor(static_cast<double>(toUnits(offsetX, areaWidth)) / 10));
    const auto row = static_cast<std::int16_t>(
        std::floor(static_cast<double>(toUnits(offsetY, areaHeight)) / 10));
    if (column == kFieldSize || row == kFieldSize) {
        return false;
    }
    CellState& cells = expected.cells;
    cells.pressCol = column;
    cells.pressRow = row;
    std::int16_t& cell = cells.cellGrid[column][row];
    cell = cell == 1 ? 0 : 1;
    return true;
}

// Plays one timer tick on the expected state: the counter, the text with the new count, then the
// step. At 32767 the counter stands still, but the cells go on changing.
void expectTick(ExpectedWindow& expected) {
    CellState& cells = expected.cells;
    // The counter stops at the largest 16-bit value rather than wrapping.
    if (cells.generationCount < 32767) {
        ++cells.generationCount;
    }
    expected.text = QStringLiteral("COUNT %1").arg(cells.generationCount);
    straightforwardStep(cells, [](std::int16_t, std::int16_t, std::int16_t) {});
}

std::string applyEvent(frmVivarium& window, ExpectedWindow& expected, const Event& event,
                       std::string& fault) {
    switch (event.kind) {
        case EventKind::BoardPress:
        case EventKind::BoardQTest:
            return applyPress(window, expected, event);
        case EventKind::WindowPress:
            return applyWindowPress(window, expected, event);
        case EventKind::Stamp:
            return applyStamp(window, expected, event);
        case EventKind::Tick: {
            // The handler is called directly, with no waiting for the timer. The window goes by
            // its own timer and the expected state by its own flag, so a disagreement between them
            // is left for checkState to find.
            const bool running = window.Timer1->isActive();
            if (running) {
                window.Timer1_Timer();
            }
            if (expected.running) {
                expectTick(expected);
            }
            return running ? "tick" : "tick due: none, the timer is off";
        }
        case EventKind::StartStop:
        case EventKind::Clear:
        case EventKind::Zoom:
            return applyButton(window, expected, event);
        case EventKind::BarArrow:
        case EventKind::BarTrough:
        case EventKind::BarKey:
        case EventKind::BarThumb:
            return applyBar(window, expected, event, fault);
        case EventKind::Type:
            // The letters are expected behind the text already there, which needs the cursor to
            // stand at its end. The next tick replaces the whole text with the count.
            QTest::keyClicks(window.Text1, QString::fromStdString(event.text));
            expected.text += QString::fromStdString(event.text);
            return "typed \"" + event.text + "\" into Text1";
        case EventKind::Wheel:
            return applyWheel(window, expected, event);
        case EventKind::Idle:
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents();
            return "posted events delivered (flush and repaint)";
    }
    return "?";
}

// Makes `count` events that follow from the seed, so the same build repeats the same run. The
// helpers all draw from one generator: a draw added, dropped or moved changes the events after it.
std::vector<Event> randomEvents(std::uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    const auto chance = [&](double p) {
        return std::uniform_real_distribution<>(0.0, 1.0)(random) < p;
    };
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<>(low, high)(random);
    };
    const auto integer = [&](int low, int high) {
        return std::uniform_int_distribution<>(low, high)(random);
    };
    const auto pressButton = [&] {
        const int buttons[] = {Qt::LeftButton,   Qt::LeftButton, Qt::RightButton,
                               Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton};
        return buttons[integer(0, 5)];
    };
    const auto modifiers = [&] {
        int result = 0;
        for (const int flag :
             {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
            result |= chance(0.2) ? flag : 0;
        }
        return result | (chance(0.05) ? static_cast<int>(Qt::KeypadModifier) : 0);
    };
    // Mostly inside a cell, sometimes a hair's breadth from a cell edge.
    const auto cellOffset = [&] {
        // Three times in ten the point lies within 0.002 units of an edge, on either side of it.
        // At cell 0 an offset of -0.001 is off the drawing area; elsewhere it aims at the cell
        // before.
        return chance(0.7) ? uniform(0.0, 10.0)
                           : (chance(0.5) ? 0.0 : 10.0) + uniform(-0.002, 0.002);
    };
    // Index 100, the strip without cells, gets 15 per cent of the draws; evenly spread it would
    // get about one.
    const auto cellIndex = [&] { return chance(0.15) ? 100 : integer(0, 99); };

    // Weights of the event kinds, in the order of EventKind.
    std::discrete_distribution<> kinds({20, 8, 8, 3, 30, 4, 0.7, 2, 5, 4, 5, 3, 2, 2, 4});
    std::vector<Event> events;
    events.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Event event;
        // The drawn index is cast to the enum, so the weights and EventKind must match in order
        // and number. The weights add up to 100.7, which makes each nearly a percentage: 20 is
        // just under one event in five.
        event.kind = static_cast<EventKind>(kinds(random));
        event.button = pressButton();
        event.modifiers = modifiers();
        event.bar = integer(0, 1);
        switch (event.kind) {
            case EventKind::BoardPress:
            case EventKind::BoardQTest:
                event.gesture = chance(0.15) ? 1 : 0;
                // A drag replaces the click or double-click just chosen. BoardQTest never gets it,
                // as applyPress drags with sent events only.
                if (event.kind == EventKind::BoardPress && chance(0.1)) {
                    event.gesture = 2;
                    event.distance = integer(-300, 300);
                }
                if (chance(0.85)) {
                    event.place = PressPlace::InCell;
                    event.column = cellIndex();
                    event.row = cellIndex();
                    event.offsetX = cellOffset();
                    event.offsetY = cellOffset();
                } else {
                    event.place = PressPlace::AroundEdge;
                    event.column = integer(0, 3);
                    event.offsetX = uniform(-4.0, 4.0);
                    event.offsetY = uniform(0.0, 1.0);
                }
                break;
            case EventKind::WindowPress:
                // The frame and what lies just left of it; the bars are pressed
                // on their own, as their menus would open under a right press.
                event.gesture = chance(0.15) ? 1 : 0;
                event.offsetX = integer(4, 507);
                event.offsetY = integer(0, 499);
                break;
            case EventKind::Stamp: {
                event.column = integer(0, 100);
                event.row = integer(0, 100);
                const int pattern = integer(0, kFixedPatterns);
                if (pattern < kFixedPatterns) {
                    event.text = kPatterns[pattern];
                } else {
                    for (int y = 0; y < 8; ++y) {
                        for (int x = 0; x < 8; ++x) {
                            event.text += chance(0.4) ? 'O' : '.';
                        }
                        event.text += y < 7 ? "\n" : "";
                    }
                }
                break;
            }
            case EventKind::StartStop:
            case EventKind::Clear:
            case EventKind::Zoom: {
                const double how = uniform(0.0, 1.0);
                // Seven in ten are plain clicks; the Space key, a button other than the left and a
                // release outside get one in ten each.
                event.gesture = how < 0.7 ? 0 : how < 0.8 ? 1 : how < 0.9 ? 2 : 3;
                event.button = chance(0.5) ? Qt::RightButton : Qt::MiddleButton;
                break;
            }
            case EventKind::BarArrow:
            case EventKind::BarTrough:
            case EventKind::BarThumb: {
                const double which = uniform(0.0, 1.0);
                event.button = which < 0.8   ? Qt::LeftButton
                               : which < 0.9 ? Qt::MiddleButton
                                             : Qt::RightButton;
                event.modifiers = chance(0.2) ? event.modifiers : 0;
                event.offsetX = uniform(0.0, 1.0);
                event.offsetY = uniform(0.02, 0.98);
                event.distance = integer(-700, 700);
                // The right button becomes the left, so nine thumb drags in ten use the left
                // button and the rest the middle one.
                if (event.kind == EventKind::BarThumb && event.button == Qt::RightButton) {
                    event.button = Qt::LeftButton;
                }
                break;
            }
            case EventKind::BarKey:
                event.column = integer(0, 7);
                break;
            case EventKind::Wheel:
                event.gesture = integer(0, 2);
                event.bar = event.gesture == 2 ? 0 : event.gesture;
                event.offsetX = uniform(0.0, 1.0);
                event.offsetY = uniform(0.05, 0.95);
                // Whole notches of 120 from -3 to 3, and one time in five a part of a notch on
                // top: 2 * 120 - 35 is 205. A turn of 0 can come up as well.
                event.distance = integer(-3, 3) * 120 + (chance(0.2) ? integer(-60, 60) : 0);
                break;
            case EventKind::Type: {
                const std::string characters =
                    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-";
                const int length = integer(1, 8);
                for (int c = 0; c < length; ++c) {
                    event.text += characters[static_cast<std::size_t>(
                        integer(0, static_cast<int>(characters.size()) - 1))];
                }
                break;
            }
            // Tick and Idle need nothing beyond their kind.
            default:
                break;
        }
        events.push_back(event);
    }
    return events;
}
