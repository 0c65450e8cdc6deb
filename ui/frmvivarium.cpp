#include "ui/frmvivarium.h"

#include "board/boardcanvas.h"
#include "toolkit/classicscrollbar.h"
#include "toolkit/framepacer.h"
#include "toolkit/picturebox.h"
#include "toolkit/windowhints.h"
#include "ui/countboxfont.h"
#include "ui/layout.h"
#include "ui/statustext.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace {

const QString kStartCaption = QStringLiteral("START");
const QString kStopCaption = QStringLiteral("STOP");

constexpr std::uint32_t kFrameColor = 0xC0C0C0;
constexpr std::uint32_t kBoardColor = 0x000000;
constexpr std::uint32_t kBoardFillColor = 0x800000;

QPushButton* commandButton(QWidget* parent, const QString& caption, const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(place);
    button->setAutoDefault(false);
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
      cmdkakudai(commandButton(this, kShrinkCaption, layout::kCmdKakudai)),
      hsbVivarium(scrollBar(this, Qt::Horizontal, layout::kHsbVivarium)),
      VScroll1(scrollBar(this, Qt::Vertical, layout::kVScroll1)),
      Timer1(new QTimer(this)),
      comStart(commandButton(this, kStartCaption, layout::kComStart)),
      picCago(new PictureBox(this)),
      picvivarium(new PictureBox(picCago)),
      view_{*picvivarium, *cmdkakudai, *hsbVivarium, *VScroll1} {
    setUpControls();
    connectHandlers();
    Form_Load();
}

void frmVivarium::setUpControls() {
    setWindowTitle(QStringLiteral("VIVARIUM"));
    setGeometry(layout::kClientArea);
    setFixedSize(layout::kClientArea.size());

    Text1->setGeometry(layout::kText1);
    fitCountBoxFont(*Text1, StatusText(kMaxGenerationCount));

    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(layout::kTimerIntervalMs);

    picCago->setGeometry(layout::kPicCago);
    picCago->setBackColor(kFrameColor);
    picCago->setScaleWidth(layout::kFrameUnits);
    picCago->setScaleHeight(layout::kFrameUnits);

    picvivarium->setOuterWidth(kMagnifiedBoardSize);
    picvivarium->setOuterHeight(kMagnifiedBoardSize);
    picvivarium->setBackColor(kBoardColor);
    picvivarium->setScaleWidth(kBoardUnits);
    picvivarium->setScaleHeight(kBoardUnits);
    picvivarium->setFillColor(kBoardFillColor);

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
    new FramePacer(this);

    // A screen reader reads the buttons by their captions; the other
    // controls show no text of their own to read.
    picCago->setAccessibleName(QStringLiteral("Board frame"));
    picvivarium->setAccessibleName(QStringLiteral("Board"));
    Text1->setAccessibleName(QStringLiteral("Generation count"));
    hsbVivarium->setAccessibleName(QStringLiteral("Pan the board left and right"));
    VScroll1->setAccessibleName(QStringLiteral("Pan the board up and down"));
}

void frmVivarium::connectHandlers() {
    connect(comStart, &QPushButton::clicked, this, &frmVivarium::comStart_Click);
    connect(Timer1, &QTimer::timeout, this, &frmVivarium::Timer1_Timer);
    connect(cmdCls, &QPushButton::clicked, this, &frmVivarium::cmdCls_Click);
    connect(picvivarium, &PictureBox::mouseDown, this, &frmVivarium::picvivarium_MouseDown);
    connect(cmdkakudai, &QPushButton::clicked, this, &frmVivarium::cmdkakudai_Click);
    connect(hsbVivarium, &QScrollBar::valueChanged, this, &frmVivarium::hsbVivarium_Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmVivarium::VScroll1_Change);
}

void frmVivarium::Form_Load() {
    ApplyScrollHorizontal(view_);
    ApplyScrollVertical(view_);
}

void frmVivarium::comStart_Click() {
    if (!Timer1->isActive()) {
        Timer1->start();
        comStart->setText(kStopCaption);
    } else {
        Timer1->stop();
        comStart->setText(kStartCaption);
    }
}

void frmVivarium::Timer1_Timer() {
    Timer1->stop();
    if (cells_.generationCount < kMaxGenerationCount) {
        ++cells_.generationCount;
    }
    Text1->setText(StatusText(cells_.generationCount));
    cells_.StepGeneration([this](std::int16_t column, std::int16_t row, std::int16_t) {
        DrawCell(*picvivarium, cells_, column, row);
    });
    Timer1->start();
}

void frmVivarium::cmdCls_Click() {
    ClearBoard(*picvivarium);
    cells_.ClearCells();
    cells_.generationCount = 0;
    Text1->setText(QString());
}

void frmVivarium::picvivarium_MouseDown(std::int16_t, std::int16_t, float x, float y) {
    const Cell cell = CellFromPoint(x, y);
    // The board reports only points inside its drawing area, which map to 0
    // to 100; anything else would index past the cell store.
    if (cell.column < 0 || cell.column > kFieldSize || cell.row < 0 || cell.row > kFieldSize) {
        return;
    }
    cells_.pressCol = cell.column;
    cells_.pressRow = cell.row;
    cells_.ToggleCell(cells_.pressCol, cells_.pressRow);
    DrawCell(*picvivarium, cells_, cells_.pressCol, cells_.pressRow);
}

void frmVivarium::cmdkakudai_Click() {
    ToggleZoom(view_, cells_);
}

void frmVivarium::hsbVivarium_Change() {
    ApplyScrollHorizontal(view_);
}

void frmVivarium::VScroll1_Change() {
    ApplyScrollVertical(view_);
}

void frmVivarium::closeEvent(QCloseEvent* event) {
    // The timer goes with the window: no generation runs after a close.
    Timer1->stop();
    event->accept();
}
