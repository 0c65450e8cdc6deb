/*
 * Counts the cells whose grid value is exactly 1 and puts the total into a translated phrase.
 */
#include "ui/boarddescription.h"

#include <QCoreApplication>

QString boardDescription(const CellState& cells) {
    int live = 0;
    for (int column = 0; column < kFieldSize; ++column) {
        for (int row = 0; row < kFieldSize; ++row) {
            live += cells.cellGrid[column][row] == 1 ? 1 : 0;
        }
    }
    // Zero and one have their own wording, so "%1" is filled only from 2 up: "2 live cells".
    const QString count =
        live == 0   ? QCoreApplication::translate("BoardDescription", "No live cells")
        : live == 1 ? QCoreApplication::translate("BoardDescription", "1 live cell")
                    : QCoreApplication::translate("BoardDescription", "%1 live cells").arg(live);
    return count + QCoreApplication::translate("BoardDescription", "; edited with the mouse");
}
