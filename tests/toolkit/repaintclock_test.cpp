// The repaint clock decides when a window paints: at most once a screen
// frame, and before every repaint it lets through, or an expose, it runs the
// window's frame step. A window with two disc grids and a count box is
// driven by a 1-ms timer, each tick drawing a disc of the tick's colour on
// both grids and keeping the tick's number for the box, which its frame
// step puts in with the grids' changes; an expose comes now and then between
// a tick and its repaint. Each repaint must show one tick on all three, and
// no more repaints come than frames.

#include "toolkit/repaintclock.h"
#include "tests/support/screenpixels.h"
#include "toolkit/discgrid.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QExposeEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr std::array<std::uint32_t, 5> kColors = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};

std::uint32_t colorOf(int tick) {
    return kColors[static_cast<std::size_t>(tick) % kColors.size()];
}

class PacedWindow : public QWidget {
public:
    PacedWindow()
        : left(new DiscGrid(this)), right(new DiscGrid(this)), count(new QLineEdit(this)) {
        setGeometry(50, 50, 300, 140);
        left->setGeometry(10, 10, 104, 104);
        right->setGeometry(120, 10, 104, 104);
        count->setGeometry(230, 10, 60, 24);
        for (DiscGrid* grid : {left, right}) {
            grid->setBackColor(0x000000);
            grid->setGrid(1, 1, 100, 30);
        }
    }

    void tick(int number) {
        for (DiscGrid* grid : {left, right}) {
            grid->setFillColor(colorOf(number));
            grid->fillDisc(0, 0);
        }
        countText = QString::number(number);
        clock.requestFrame();
    }

    DiscGrid* const left;
    DiscGrid* const right;
    QLineEdit* const count;
    QString countText;
    RepaintClock clock{this, [this] {
                           count->setText(countText);
                           left->showChanges();
                           right->showChanges();
                       }};
};

// Sees each repaint first, lets it through everything else that watches the
// window, and then, if anything was painted, checks the screen against the
// count box's text as it was last painted.
class RepaintWatcher : public QObject {
public:
    explicit RepaintWatcher(PacedWindow& window) : window_(window) {
        window_.count->installEventFilter(this);
        window_.left->installEventFilter(this);
        window_.right->installEventFilter(this);
        window_.windowHandle()->installEventFilter(this);
        window_.installEventFilter(this);
    }

    // Repaints for update requests, which the clock paces; exposes paint
    // at once.
    int updates() const { return updates_; }
    const std::vector<std::string>& faults() const { return faults_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (watched == window_.count) {
                shownText_ = window_.count->text();
            }
            ++paints_;
            return false;
        }
        const bool repaint = (watched == &window_ && event->type() == QEvent::UpdateRequest) ||
                             (watched == window_.windowHandle() && event->type() == QEvent::Expose);
        if (!repaint || inside_) {
            return false;
        }
        const int before = paints_;
        inside_ = true;
        QCoreApplication::sendEvent(watched, event);
        inside_ = false;
        if (paints_ != before) {
            ++repaints_;
            const bool expose = event->type() == QEvent::Expose;
            updates_ += expose ? 0 : 1;
            check(expose ? "expose" : "update");
        }
        return true;
    }

private:
    void check(const char* kind) {
        if (shownText_.isEmpty() || faults_.size() >= 10) {
            return;
        }
        const QRgb expected = PictureBox::toRgb(colorOf(shownText_.toInt())) | 0xFF000000u;
        for (DiscGrid* box : {window_.left, window_.right}) {
            const QPoint centre = box->drawingRect().center();
            if (screenPixel(*box, centre) != expected) {
                faults_.push_back(std::string(kind) + " " + std::to_string(repaints_) +
                                  ": the count shows " + shownText_.toStdString() +
                                  " but a box shows another tick's disc");
                return;
            }
        }
    }

    PacedWindow& window_;
    QString shownText_;
    int paints_ = 0;
    int repaints_ = 0;
    int updates_ = 0;
    bool inside_ = false;
    std::vector<std::string> faults_;
};

TEST(RepaintClock, ShowsEachFrameWholeAndNoMoreFramesThanTheScreenShows) {
    PacedWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    RepaintWatcher watcher(window);

    int number = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        window.tick(++number);
        if (number % 50 == 0) {
            // An expose of the whole window, both boxes of which are to be
            // painted anew, before the tick's repaint.
            QTimer::singleShot(0, &window, [&] {
                window.left->update();
                window.right->update();
                QExposeEvent expose(QRegion(QRect(QPoint(), window.windowHandle()->size())));
                QCoreApplication::sendEvent(window.windowHandle(), &expose);
            });
        }
    });
    QElapsedTimer elapsed;
    elapsed.start();
    timer.start();
    // Not QTest::qWait(), which sleeps between its rounds of events.
    QEventLoop loop;
    QTimer::singleShot(1500, &loop, &QEventLoop::quit);
    loop.exec();
    timer.stop();
    const double frames = elapsed.elapsed() / 1000.0 * window.screen()->refreshRate();

    EXPECT_EQ(watcher.faults(), std::vector<std::string>{});
    EXPECT_GT(number, 100) << "too few ticks to tell";
    EXPECT_LE(watcher.updates(), frames + 2) << "over " << frames << " frames";
    EXPECT_GE(watcher.updates(), frames / 4) << "the clock let too few repaints through";
}

// An expose paints at once, with no update request before it: the step runs
// first, so that what it puts in is what the expose shows, and once.
TEST(RepaintClock, AnExposeBeginsAFrameOfItsOwn) {
    QWidget window;
    window.setGeometry(50, 50, 100, 60);
    int steps = 0;
    RepaintClock clock(&window, [&steps] { ++steps; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const int before = steps;

    QExposeEvent expose(QRegion(QRect(QPoint(), window.windowHandle()->size())));
    QCoreApplication::sendEvent(window.windowHandle(), &expose);
    EXPECT_EQ(steps, before + 1);
}

// A handler that draws and asks for nothing: the clock asks the grid it
// watches once the handler has returned, and the frame that follows shows
// the disc, both where the event loop waits for events of its own and where
// a caller runs rounds of events without waiting.
TEST(RepaintClock, ShowsWhatAHandlerDrewWithoutAskingAtTheNextFrame) {
    struct Round {
        const char* name;
        std::function<void()> runEvents;
    };
    const Round rounds[] = {
        {"the event loop",
         [] {
             QEventLoop loop;
             QTimer::singleShot(200, &loop, &QEventLoop::quit);
             loop.exec();
         }},
        {"processEvents",
         [] {
             QElapsedTimer elapsed;
             elapsed.start();
             while (elapsed.elapsed() < 200) {
                 QCoreApplication::processEvents();
             }
         }},
    };
    QWidget window;
    window.setGeometry(50, 50, 124, 124);
    auto* const grid = new DiscGrid(&window);
    grid->setGeometry(10, 10, 104, 104);
    grid->setBackColor(0x000000);
    grid->setGrid(1, 1, 100, 30);
    RepaintClock clock(&window, [grid] { grid->showChanges(); });
    clock.watch([grid] { return grid->hasChanges(); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint centre = grid->drawingRect().center();

    int tick = 0;
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        const std::uint32_t color = colorOf(++tick);
        QTimer::singleShot(0, &window, [grid, color] { grid->fillDisc(0, 0, color); });
        round.runEvents();
        EXPECT_EQ(screenPixel(*grid, centre), PictureBox::toRgb(color) | 0xFF000000u);
    }
}

}  // namespace
