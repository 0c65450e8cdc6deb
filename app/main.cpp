#include "ui/frmvivarium.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VIVARIUM"));
    QApplication::setApplicationVersion(QStringLiteral(VIVARIUM_VERSION));

    frmVivarium window;
    window.show();
    return QApplication::exec();
}
