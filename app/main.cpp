/*
 * Starts the program: it settles the display and the session bus while the environment can still
 * steer Qt, then builds the application and its window.
 */
#include "app/displaycheck.h"
#include "app/sessionbus.h"
#include "toolkit/accessibility/accessiblefactory.h"
#include "ui/frmvivarium.h"
#include "ui/translation.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    if (!useReachableDisplay(argc, argv)) {
        return 1;
    }
    keepFromLaunchingASessionBus();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VIVARIUM"));
    QApplication::setApplicationVersion(QStringLiteral(VIVARIUM_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(VIVARIUM_DESKTOP_FILE_NAME));
    QApplication::setWindowIcon(QIcon(QStringLiteral(VIVARIUM_ICON_RESOURCE)));

    // Locals are destroyed in reverse order, so the window goes before the translations, and both
    // before the application object.
    const InstalledTranslations translations = installTranslations();
    installAccessibleInterfaces();

    frmVivarium window;
    window.show();
    return QApplication::exec();
}
