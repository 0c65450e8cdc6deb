#pragma once

#include "sim/cellstate.h"
#include "toolkit/stagedtext.h"

#include <QString>
#include <QWidget>
#include <cstdint>

struct BoardViewSettings;
class DiscGrid;
class PictureBox;
class RepaintClock;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class WindowAccessibility;

// The program's one window: the frame with the board, the two scroll bars
// that pan it, the run, zoom and clear buttons, the status text box and the
// timer that drives the evolution. Its state is the cell state and what the
// controls themselves hold: the run state is the timer's enabled flag, the
// view is the zoom button's caption.
class frmVivarium : public QWidget {
    Q_OBJECT

public:
    // Counts stop here rather than wrapping to negative numbers.
    static constexpr std::int16_t kMaxGenerationCount = 32767;

    explicit frmVivarium(QWidget* parent = nullptr);

    // The controls, in the order the window creates them, under the window's
    // own names; what each one is for:
    QLineEdit* const Text1;         // the count box: "COUNT" and the generation number
    QPushButton* const cmdCls;      // clear: empties the field, the board and the count
    QPushButton* const cmdkakudai;  // the zoom button: magnified board or whole field
    QScrollBar* const hsbVivarium;  // the bar that pans the board left and right
    QScrollBar* const VScroll1;     // the bar that pans the board up and down
    QTimer* const Timer1;           // the timer that drives the generations, one a tick
    QPushButton* const comStart;    // run/stop: starts and stops Timer1
    PictureBox* const picCago;      // the grey frame that clips the board
    DiscGrid* const picvivarium;    // the board: the field's cells as discs; a press flips one

    const CellState& cells() const { return cells_; }

    // The event handlers, public so that tests can drive a single step.
    void Form_Load();
    void comStart_Click();
    void Timer1_Timer();
    void cmdCls_Click();
    void picvivarium_MouseDown(std::int16_t button, std::int16_t shift, float x, float y);
    void cmdkakudai_Click();
    void hsbVivarium_Change();
    void VScroll1_Change();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setUpControls();
    void connectHandlers();
    void ToggleZoom();
    void ApplyScrollHorizontal();
    void ApplyScrollVertical();
    void applyViewSettings(const BoardViewSettings& settings);
    void frameBegins();

    CellState cells_;
    RepaintClock* const clock_;
    WindowAccessibility* const accessibility_;
    // The count of the last tick, for the count box at the next frame.
    StagedText countText_{*Text1};
};
