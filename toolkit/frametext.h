#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;

// Text for a line edit that changes faster than a screen can show it. The
// latest text set goes into the box as the window's next frame begins (see
// RepaintClock), so the box lays it out, paints it and tells assistive
// technology about it at most once a frame, whatever the rate of setText().
// Text that the user types after a setText() stays: the edit drops the text
// still to come.
class FrameText : public QObject {
    Q_OBJECT

public:
    explicit FrameText(QLineEdit* box);

    // Shown with the next frame; at once while the box is not on screen,
    // where no frame comes.
    void setText(const QString& text);
    // Shown at once, in place of any text still to come.
    void setTextNow(const QString& text);
    // Puts the text still to come, if any, into the box now.
    void flush();

private:
    void frameBegins();

    QLineEdit* const box_;
    QPointer<QObject> clock_;
    QString text_;
    bool pending_ = false;
};
