#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

// Paces a window's repaints to the refresh rate of its screen.
//
// Qt repaints and flushes a widget window to the screen once for every
// update request, so handlers that draw a thousand times a second would make
// it repaint a thousand times a second: far more often than any screen can
// show, and at a cost above that of the handlers themselves. The pacer lets
// an update request through at most once a frame and holds a later one back
// until the frame is over. What is drawn in between reaches the screen
// together at the next repaint; expose events are not affected.
class FramePacer : public QObject {
    Q_OBJECT

public:
    explicit FramePacer(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 frameNanoseconds() const;
    void deliverHeldRequest();

    QWidget* const window_;
    QElapsedTimer sinceLastRepaint_;
    QTimer held_;
    bool delivering_ = false;
};
