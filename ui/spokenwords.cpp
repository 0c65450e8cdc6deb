/*
 * Builds the phrases that WindowAccessibility sets as descriptions, choosing each from the state
 * passed in and keeping none of it. Each phrase is looked up when the function is called, so a
 * translator has to be installed before then for it to take effect.
 */
#include "ui/spokenwords.h"

#include <QCoreApplication>

QString runButtonWords(bool running) {
    // The context and the English text together are the lookup key: changing either here loses its
    // translation.
    return running ? QCoreApplication::translate("SpokenWords", "Running; stops the run")
                   : QCoreApplication::translate("SpokenWords", "Stopped; starts the run");
}

QString zoomButtonWords(bool magnified) {
    return magnified
               ? QCoreApplication::translate("SpokenWords",
                                             "Magnified board; shows the whole field")
               : QCoreApplication::translate("SpokenWords", "Whole field; magnifies the board");
}

QString clearButtonWords() {
    return QCoreApplication::translate("SpokenWords", "Clears the field and the count");
}

QString frameWords() {
    return QCoreApplication::translate("SpokenWords",
                                       "Holds the board, which is edited with the mouse");
}

QString boardDescription(const CellState& cells) {
    int live = 0;
    for (int column = 0; column < kFieldSize; ++column) {
        for (int row = 0; row < kFieldSize; ++row) {
            // Only a value of exactly 1 counts as live.
            live += cells.cellGrid[column][row] == 1 ? 1 : 0;
        }
    }
    // Three live cells give, untranslated, "3 live cells; edited with the mouse".
    const QString count =
        live == 0   ? QCoreApplication::translate("BoardDescription", "No live cells")
        : live == 1 ? QCoreApplication::translate("BoardDescription", "1 live cell")
                    : QCoreApplication::translate("BoardDescription", "%1 live cells").arg(live);
    return count + QCoreApplication::translate("BoardDescription", "; edited with the mouse");
}
