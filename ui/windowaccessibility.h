#pragma once

#include "ui/screenreaderevents.h"

#include <QObject>
#include <QString>

struct CellState;
class QAbstractButton;
class QLineEdit;
class QScrollBar;
class QTimer;
class QWidget;

// Everything that a screen reader is told of the window, in one place: every
// control's accessible name and description, and the events that announce
// their changes (ScreenReaderEvents). The window's handlers set none of it
// themselves; they tell this object what changed, and it reads the rest from
// what the controls hold: the run state is the timer's enabled flag, the
// view is the zoom button's caption, the board is the cell state.
class WindowAccessibility : public QObject {
    Q_OBJECT

public:
    // The window's controls, by their roles.
    struct Controls {
        QLineEdit* countBox;
        QAbstractButton* runButton;
        QAbstractButton* zoomButton;
        QAbstractButton* clearButton;
        QScrollBar* horizontalBar;
        QScrollBar* verticalBar;
        QWidget* frame;
        QWidget* board;
        const QTimer* runTimer;
    };

    // Names and describes every control as the window stands now.
    WindowAccessibility(const Controls& controls, const CellState& cells, QObject* parent,
                        ScreenReaderEvents::DescriptionSpeech speech =
                            ScreenReaderEvents::DescriptionSpeech::ofRunningQt());

    // The run button's new caption, for the run that the timer's enabled
    // flag has just begun or ended: the button's words change with it, and
    // the count's and the board's announcements follow the run.
    void showRunState(const QString& caption);

    // The zoom button's new caption, which names the other view: its words
    // say which view shows.
    void showView(const QString& caption);

    // A frame shows the board as the cells stand: its description follows.
    void boardShown();

private:
    Controls controls_;
    const CellState& cells_;
    ScreenReaderEvents* const events_;
};
