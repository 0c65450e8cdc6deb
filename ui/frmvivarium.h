#pragma once

#include "board/zoomandpan.h"
#include "sim/cellstate.h"

#include <QWidget>
#include <cstdint>

class PictureBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;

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

    // The controls, in the order the window creates them.
    QLineEdit* const Text1;
    QPushButton* const cmdCls;
    QPushButton* const cmdkakudai;
    QScrollBar* const hsbVivarium;
    QScrollBar* const VScroll1;
    QTimer* const Timer1;
    QPushButton* const comStart;
    PictureBox* const picCago;
    PictureBox* const picvivarium;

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

    CellState cells_;
    BoardView view_;
};
