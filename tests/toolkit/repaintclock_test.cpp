// The repaint clock decides when a window paints: at most once a screen
// frame, and every repaint it lets through, or an expose, shows one moment
// of the window whole. A window with two picture boxes and a count box whose
// text comes once a frame is driven by a 1-ms timer, each tick drawing a
// disc of the tick's colour on both boxes and setting the tick's number,
// with an expose now and then between a tick and its repaint; each repaint
// must show one tick on all three, and no more repaints come than frames.

#include "toolkit/repaintclock.h"
#include "tests/support/screenpixels.h"
#include "toolkit/frametext.h"
#include "toolkit/picturebox.h"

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
#include <string>
#include <vector>

namespace {

constexpr std::array<std::uint32_t, 5> kColors = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};

std::uint32_t ColorOf(int tick) {
    return kColors[static_cast<std::size_t>(tick) % kColors.size()];
}

class PacedWindow : public QWidget {
public:
    PacedWindow()
        : left(new PictureBox(this)), right(new PictureBox(this)), count(new QLineEdit(this)) {
        setGeometry(50, 50, 300, 140);
        left->setGeometry(10, 10, 100, 100);
        right->setGeometry(120, 10, 100, 100);
        count->setGeometry(230, 10, 60, 24);
        for (PictureBox* box : {left, right}) {
            box->setBackColor(0x000000);
        }
    }

    void tick(int number) {
        for (PictureBox* box : {left, right}) {
            box->setFillColor(ColorOf(number));
            box->circle(50, 50, 30, ColorOf(number));
        }
        countText.setText(QString::number(number));
    }

    PictureBox* const left;
    PictureBox* const right;
    QLineEdit* const count;
    FrameText countText{count};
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
        const QRgb expected = PictureBox::toRgb(ColorOf(shownText_.toInt())) | 0xFF000000u;
        for (PictureBox* box : {window_.left, window_.right}) {
            const QPoint centre = box->drawingRect().center();
            if (ScreenPixel(*box, centre) != expected) {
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

}  // namespace
