#include "ui/spokenwords.h"

#include <QCoreApplication>

QString runButtonWords(bool running) {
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
