#include "ui/boarddescription.h"

QString BoardDescription(const CellState& cells) {
    int live = 0;
    for (int column = 0; column < kFieldSize; ++column) {
        for (int row = 0; row < kFieldSize; ++row) {
            live += cells.cellGrid[column][row] == 1 ? 1 : 0;
        }
    }
    if (live == 0) {
        return QStringLiteral("No live cells");
    }
    return live == 1 ? QStringLiteral("1 live cell") : QStringLiteral("%1 live cells").arg(live);
}
