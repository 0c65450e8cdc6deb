// What the window tells a screen reader of its controls as their state
// changes.

#include "ui/windowaccessibility.h"
#include "board/boardviews.h"
#include "toolkit/accessibility/buttonlabel.h"
#include "ui/frmvivarium.h"
#include "ui/spokenwords.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

namespace {

// What a screen reader is given of a button: its words, whether they follow
// the caption in its name or stand alone as its description (labelButton),
// and a name that begins with the caption that the button shows.
QString heardWords(QPushButton* button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    const QString name = accessible->text(QAccessible::Name);
    const QString description = accessible->text(QAccessible::Description);
    if (name == button->text()) {
        return description;
    }
    const QString captionFirst = captionWithWords(button->text(), QString());
    if (!description.isEmpty() || !name.startsWith(captionFirst)) {
        return QStringLiteral("name %1, description %2").arg(name, description);
    }
    return name.sliced(captionFirst.size());
}

TEST(WindowAccessibility, TheButtonsWordsFollowTheWindowsHandlers) {
    frmVivarium window;
    const auto words = [](QPushButton* button) { return heardWords(button); };
    EXPECT_EQ(words(window.comStart), runButtonWords(false));
    EXPECT_EQ(words(window.cmdkakudai), zoomButtonWords(true));
    EXPECT_EQ(words(window.cmdCls), clearButtonWords());
    window.comStart_Click();
    window.cmdkakudai_Click();
    EXPECT_EQ(words(window.comStart), runButtonWords(true));
    EXPECT_EQ(words(window.cmdkakudai), zoomButtonWords(false));
    window.comStart_Click();
    window.cmdkakudai_Click();
    EXPECT_EQ(words(window.comStart), runButtonWords(false));
    EXPECT_EQ(words(window.cmdkakudai), zoomButtonWords(true));
}

// The state is read from the controls, not kept beside them: a run that the
// timer shows is running is spoken as one, whatever came before.
TEST(WindowAccessibility, ReadsTheRunFromTheTimerTheViewFromTheCaptionAndTheBoardFromTheCells) {
    QWidget window;
    QLineEdit countBox(&window);
    QPushButton runButton(QStringLiteral("STOP"), &window);
    QPushButton zoomButton(kWholeView.caption, &window);
    QPushButton clearButton(QStringLiteral("クリア"), &window);
    QScrollBar horizontalBar(Qt::Horizontal, &window);
    QScrollBar verticalBar(Qt::Vertical, &window);
    QWidget frame(&window);
    QWidget board(&frame);
    QTimer runTimer;
    runTimer.start(1000);
    CellState cells;
    cells.cellGrid[3][4] = 1;
    WindowAccessibility accessibility({&countBox, &runButton, &zoomButton, &clearButton,
                                       &horizontalBar, &verticalBar, &frame, &board, &runTimer},
                                      cells, nullptr);

    EXPECT_EQ(heardWords(&runButton), runButtonWords(true));
    EXPECT_EQ(heardWords(&zoomButton), zoomButtonWords(false));
    EXPECT_EQ(board.accessibleDescription(), boardDescription(cells));

    runTimer.stop();
    accessibility.showRunState(QStringLiteral("START"));
    EXPECT_EQ(runButton.text(), QStringLiteral("START"));
    EXPECT_EQ(heardWords(&runButton), runButtonWords(false));

    accessibility.showView(kMagnifiedView.caption);
    EXPECT_EQ(zoomButton.text(), kMagnifiedView.caption);
    EXPECT_EQ(heardWords(&zoomButton), zoomButtonWords(true));

    cells.cellGrid[5][6] = 1;
    EXPECT_NE(board.accessibleDescription(), boardDescription(cells)) << "only as a frame shows it";
    accessibility.boardShown();
    EXPECT_EQ(board.accessibleDescription(), boardDescription(cells));
}

}  // namespace
