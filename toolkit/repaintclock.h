#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;
class QWindow;

// The one place that decides when a window paints a frame.
//
// Qt repaints a widget window and flushes it to the screen once for every
// update request, and at once for every expose of its platform window. The
// clock lets an update request through at most once a screen frame, holding
// a later one back until the frame is over, and announces every repaint
// that it lets through, and every expose, with frameBegins() before any
// widget paints. Whoever keeps drawing or text back for the screen puts it
// in place from that signal, and only then: so every repaint shows one
// moment of the window whole, whatever was drawn between two frames.
class RepaintClock : public QObject {
    Q_OBJECT

public:
    // The clock of the top-level window of `widget`, made on first use and
    // deleted with the window.
    static RepaintClock* of(QWidget* widget);

    // Begins a frame at once and repaints what is due, held or not: for a
    // caller that must see the screen as it stands now.
    void frameNow();

signals:
    // A repaint of the window is about to begin: update() what is to show,
    // set the text that is to show.
    void frameBegins();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit RepaintClock(QWidget* window);
    qint64 frameNanoseconds() const;
    void watchPlatformWindow();
    void beginFrame();
    void deliverHeldRequest();

    QWidget* const window_;
    QPointer<QWindow> platformWindow_;
    QElapsedTimer sinceLastFrame_;
    QTimer held_;
    bool delivering_ = false;
};
