// Every frame that reaches the screen shows one moment of the window whole:
// the board as the cells stand and the count box with the text it holds,
// never part of what a handler drew, or a count without its generation. A
// watcher checks both at each repaint of a running window, in both views,
// with presses, a clear and zoom switches between the ticks; and the window
// repaints no more often than the screen shows frames.

#include "tests/ui/shownwindow.h"
#include "ui/frmvivarium.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <functional>
#include <string>
#include <vector>

namespace {

// Sees each update request of the window first, lets the window repaint
// through everything else that watches it, and then, if anything was
// painted, checks what the screen holds, given the text that the count box
// showed when it was last painted.
class RepaintWatcher : public QObject {
public:
    using Check = std::function<std::string(const QString& shownText)>;

    RepaintWatcher(frmVivarium& window, Check check) : window_(window), check_(std::move(check)) {
        window.Text1->installEventFilter(this);
        window.picvivarium->installEventFilter(this);
        window.installEventFilter(this);
    }
    ~RepaintWatcher() override {
        window_.removeEventFilter(this);
        window_.picvivarium->removeEventFilter(this);
        window_.Text1->removeEventFilter(this);
    }

    int frames() const { return frames_; }
    const std::vector<std::string>& faults() const { return faults_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched != &window_) {
            if (watched == window_.Text1) {
                shownText_ = window_.Text1->text();
            }
            ++paints_;
            return false;
        }
        if (watched != &window_ || event->type() != QEvent::UpdateRequest || repainting_) {
            return false;
        }
        const int before = paints_;
        repainting_ = true;
        QCoreApplication::sendEvent(&window_, event);
        repainting_ = false;
        if (paints_ != before) {
            ++frames_;
            std::string fault = check_(shownText_);
            if (!fault.empty() && faults_.size() < 10) {
                faults_.push_back("frame " + std::to_string(frames_) + ": " + fault);
            }
        }
        return true;
    }

private:
    frmVivarium& window_;
    Check check_;
    QString shownText_;
    int paints_ = 0;
    int frames_ = 0;
    bool repainting_ = false;
    std::vector<std::string> faults_;
};

class Frames : public ShownWindow {
protected:
    // Vertical blinkers centred at every fourth cell of every other row of
    // the lattice from (1, 1): about 1,200 cells change each generation,
    // all over the field.
    void seedBlinkers() {
        for (int i = 0; i < 25; ++i) {
            for (int j = 0; j < 25; j += 2) {
                for (int offset = -1; offset <= 1; ++offset) {
                    window.picvivarium_MouseDown(1, 0, static_cast<float>(40 * i + 15),
                                                 static_cast<float>(40 * j + 15 + 10 * offset));
                }
            }
        }
    }

    // The screen against the window as it stands: the count box shows its
    // text, and every field cell whose centre is in sight on the board shows
    // a disc exactly when it is live.
    std::string checkFrame(const QString& shownText) {
        if (shownText != window.Text1->text()) {
            return "the count box shows \"" + shownText.toStdString() + "\" but holds \"" +
                   window.Text1->text().toStdString() + "\"";
        }
        const QRect frame(window.picCago->mapTo(&window, window.picCago->drawingRect().topLeft()),
                          window.picCago->drawingRect().size());
        for (std::int16_t column = 0; column < kFieldSize; ++column) {
            for (std::int16_t row = 0; row < kFieldSize; ++row) {
                const Cell cell{column, row};
                const QPoint at = windowPointOf(cell);
                if (!frame.contains(at) || underABar(at)) {
                    continue;
                }
                const bool live = valueOf(cell) == 1;
                if ((onScreen(cell) == kDarkBlue) != live) {
                    return "cell (" + std::to_string(column) + ", " + std::to_string(row) +
                           ") is " + (live ? "live" : "dead") + " but shows otherwise, beside \"" +
                           shownText.toStdString() + "\"";
                }
            }
        }
        return {};
    }

    bool underABar(QPoint at) const {
        for (const QScrollBar* bar : {window.hsbVivarium, window.VScroll1}) {
            if (bar->isVisible() && bar->geometry().contains(at)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(Frames, ShowTheBoardAndTheCountOfOneGenerationWhole) {
    seedBlinkers();
    RepaintWatcher watcher(window,
                           [this](const QString& shownText) { return checkFrame(shownText); });
    QElapsedTimer elapsed;
    elapsed.start();
    QTest::mouseClick(window.comStart, Qt::LeftButton);
    QTest::qWait(400);

    for (const Cell cell : {Cell{48, 50}, Cell{52, 47}, Cell{45, 45}}) {
        press(cell);
        QTest::qWait(40);
    }
    QTest::mouseClick(window.cmdkakudai, Qt::LeftButton);
    QTest::qWait(400);
    for (const Cell cell : {Cell{10, 10}, Cell{90, 12}, Cell{33, 87}}) {
        press(cell);
        QTest::qWait(40);
    }
    QTest::mouseClick(window.cmdCls, Qt::LeftButton);
    QTest::qWait(100);
    seedBlinkers();
    QTest::qWait(200);
    QTest::mouseClick(window.cmdkakudai, Qt::LeftButton);
    QTest::qWait(300);
    QTest::mouseClick(window.comStart, Qt::LeftButton);
    const double screenFrames = elapsed.elapsed() / 1000.0 * window.screen()->refreshRate();

    EXPECT_EQ(watcher.faults(), std::vector<std::string>{});
    EXPECT_GE(watcher.frames(), 30) << "too few repaints to tell";
    EXPECT_LE(watcher.frames(), screenFrames + 2) << "over " << screenFrames << " screen frames";
}

}  // namespace
