#include "ui/frmvivarium.h"

#include "board/boardcanvas.h"
#include "board/boardviews.h"
#include "toolkit/classicscrollbar.h"
#include "toolkit/commandbutton.h"
#include "toolkit/discgrid.h"
#include "toolkit/picturebox.h"
#include "toolkit/repaintclock.h"
#include "toolkit/timerslack.h"
#include "toolkit/windowhints.h"
#include "ui/countboxfont.h"
#include "ui/layout.h"
#include "ui/statustext.h"
#include "ui/windowaccessibility.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace {

const QString kStartCaption = QStringLiteral("START");
const QString kStopCaption = QStringLiteral("STOP");

QPushButton* commandButton(QWidget* parent, const QString& caption, const QRect& place) {
    auto* button = new CommandButton(caption, parent);
    button->setGeometry(place);
    return button;
}

QScrollBar* scrollBar(QWidget* parent, Qt::Orientation orientation, const QRect& place) {
    auto* bar = new ClassicScrollBar(orientation, parent);
    bar->setGeometry(place);
    bar->setRange(0, layout::kScrollMaximum);
    bar->setSingleStep(layout::kScrollSmallChange);
    bar->setPageStep(layout::kScrollLargeChange);
    bar->setValue(layout::kScrollStart);
    // valueChanged then comes for each step and for a released thumb, not
    // for every position a dragged thumb passes.
    bar->setTracking(false);
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

}  // namespace

frmVivarium::frmVivarium(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Text1(new QLineEdit(this)),
      cmdCls(commandButton(this, QStringLiteral("クリア"), layout::kCmdCls)),
      cmdkakudai(commandButton(this, kMagnifiedView.caption, layout::kCmdKakudai)),
      hsbVivarium(scrollBar(this, Qt::Horizontal, layout::kHsbVivarium)),
      VScroll1(scrollBar(this, Qt::Vertical, layout::kVScroll1)),
      Timer1(new QTimer(this)),
      comStart(commandButton(this, kStartCaption, layout::kComStart)),
      picCago(new PictureBox(this)),
      picvivarium(new DiscGrid(picCago)),
      clock_(new RepaintClock(this, [this] { frameBegins(); })),
      accessibility_(new WindowAccessibility({Text1, comStart, cmdkakudai, cmdCls, hsbVivarium,
                                              VScroll1, picCago, picvivarium, Timer1},
                                             cells_, this)) {
    setUpControls();
    connectHandlers();
    Form_Load();
}

void frmVivarium::setUpControls() {
    setWindowTitle(QStringLiteral("VIVARIUM"));
    setGeometry(layout::kClientArea);
    setFixedSize(layout::kClientArea.size());

    Text1->setGeometry(layout::kText1);
    fitCountBoxFont(*Text1, statusText(kMaxGenerationCount));

    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(layout::kTimerIntervalMs);
    // Each tick waits out a fresh millisecond, so a late wake-up costs
    // generations.
    keepTimersPunctual();

    picCago->setGeometry(layout::kPicCago);
    picCago->setBackColor(kFrameColor);
    setUpBoard(*picvivarium);
    // Magnified, with the bars shown as every new control is, and centred
    // where they start; Form_Load then applies their values.
    const double start = boardEdgeAt(layout::kScrollStart);
    placeBoardInFrame(*picCago, *picvivarium, kMagnifiedView, start, start);

    setTabOrder(picCago, comStart);
    setTabOrder(comStart, picvivarium);
    setTabOrder(picvivarium, VScroll1);
    setTabOrder(VScroll1, hsbVivarium);
    setTabOrder(hsbVivarium, cmdkakudai);
    setTabOrder(cmdkakudai, cmdCls);
    setTabOrder(cmdCls, Text1);
    picCago->setFocus();

    keepOffTaskbar(this);
    keepFixedSizeAllowed(this);
}

void frmVivarium::connectHandlers() {
    connect(comStart, &QPushButton::clicked, this, &frmVivarium::comStart_Click);
    connect(Timer1, &QTimer::timeout, this, &frmVivarium::Timer1_Timer);
    connect(cmdCls, &QPushButton::clicked, this, &frmVivarium::cmdCls_Click);
    connect(picvivarium, &PictureBox::mouseDown, this, &frmVivarium::picvivarium_MouseDown);
    connect(cmdkakudai, &QPushButton::clicked, this, &frmVivarium::cmdkakudai_Click);
    connect(hsbVivarium, &QScrollBar::valueChanged, this, &frmVivarium::hsbVivarium_Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmVivarium::VScroll1_Change);
    // What the user types stays until the next tick or clear.
    connect(Text1, &QLineEdit::textEdited, this, [this] { countText_.cancel(); });
    // What the handlers leave for the screen asks for the frame itself: the
    // count a tick staged, and whatever was drawn on the board.
    clock_->watch([this] { return countText_.isDue(); });
    clock_->watch([this] { return picvivarium->hasChanges(); });
}

void frmVivarium::Form_Load() {
    ApplyScrollHorizontal();
    ApplyScrollVertical();
}

void frmVivarium::comStart_Click() {
    if (!Timer1->isActive()) {
        Timer1->start();
        accessibility_->showRunState(kStopCaption);
    } else {
        Timer1->stop();
        accessibility_->showRunState(kStartCaption);
        // The last tick's count shows at once, not a frame later.
        countText_.show();
    }
}

void frmVivarium::Timer1_Timer() {
    Timer1->stop();
    if (cells_.generationCount < kMaxGenerationCount) {
        ++cells_.generationCount;
    }
    countText_.stage(statusText(cells_.generationCount));
    cells_.StepGeneration([this](std::int16_t column, std::int16_t row, std::int16_t) {
        DrawCell(*picvivarium, cells_, column, row);
    });
    Timer1->start();
}

void frmVivarium::cmdCls_Click() {
    ClearBoard(*picvivarium);
    cells_.ClearCells();
    cells_.generationCount = 0;
    countText_.cancel();
    Text1->setText(QString());
}

void frmVivarium::picvivarium_MouseDown(std::int16_t, std::int16_t, float x, float y) {
    const Cell cell = CellFromPoint(x, y);
    // Only a cell of the field proper takes a press: one in the strip of
    // column or row 100 along the board's far edges, which nothing else
    // treats as a cell, or a point off the board (kNoCell) changes nothing.
    if (cell.column < 0 || cell.column >= kFieldSize || cell.row < 0 || cell.row >= kFieldSize) {
        return;
    }
    cells_.pressCol = cell.column;
    cells_.pressRow = cell.row;
    cells_.ToggleCell(cells_.pressCol, cells_.pressRow);
    DrawCell(*picvivarium, cells_, cells_.pressCol, cells_.pressRow);
}

void frmVivarium::applyViewSettings(const BoardViewSettings& settings) {
    fitBoardToView(*picvivarium, settings);
    hsbVivarium->setVisible(settings.barsShown);
    VScroll1->setVisible(settings.barsShown);
}

void frmVivarium::cmdkakudai_Click() {
    ToggleZoom();
}

void frmVivarium::ToggleZoom() {
    const BoardViewSettings next = viewAfterZoomClick(cmdkakudai->text());
    if (next.barsShown) {
        applyViewSettings(next);
        accessibility_->showView(next.caption);
        ApplyScrollHorizontal();
        ApplyScrollVertical();
    } else {
        accessibility_->showView(next.caption);
        applyViewSettings(next);
        picvivarium->setLeft(0);
        picvivarium->setTop(0);
    }
    RedrawCells(*picvivarium, cells_);
}

void frmVivarium::hsbVivarium_Change() {
    ApplyScrollHorizontal();
}

void frmVivarium::VScroll1_Change() {
    ApplyScrollVertical();
}

// The two halves of ApplyScroll: each moves one edge of the board to where
// its bar says, and draws nothing.
void frmVivarium::ApplyScrollHorizontal() {
    picvivarium->setLeft(boardEdgeAt(static_cast<std::int16_t>(hsbVivarium->value())));
}

void frmVivarium::ApplyScrollVertical() {
    picvivarium->setTop(boardEdgeAt(static_cast<std::int16_t>(VScroll1->value())));
}

// Everything that the handlers leave for the screen goes in here, as the
// repaint clock begins a frame: the count of the last tick, the board as the
// cells stand, and what a screen reader says of it. The count box is laid
// out and announced at most once a frame however fast the ticks come.
void frmVivarium::frameBegins() {
    countText_.show();
    if (picvivarium->showChanges()) {
        accessibility_->boardShown();
    }
}

void frmVivarium::closeEvent(QCloseEvent* event) {
    // The timer goes with the window: no generation runs after a close.
    Timer1->stop();
    event->accept();
}
