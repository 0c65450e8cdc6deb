#include "ui/frmvivarium.h"

#include <QApplication>
#include <QIcon>
#include <QtGlobal>

namespace {

// Qt picks Wayland wherever WAYLAND_DISPLAY is set, and Wayland lets a client
// neither place its window, nor keep it off the task bar, nor leave out the
// minimise and maximise buttons that Qt then draws itself. Most Wayland
// sessions run Xwayland beside it, so where DISPLAY names an X server the
// window goes there, and Wayland is tried only when that server cannot be
// reached. A platform that the user chose stands: QT_QPA_PLATFORM is left as
// it is, and Qt reads -platform after the variable.
void preferX11() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    }
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
    preferX11();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VIVARIUM"));
    QApplication::setApplicationVersion(QStringLiteral(VIVARIUM_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(VIVARIUM_DESKTOP_FILE_NAME));
    QApplication::setWindowIcon(QIcon(QStringLiteral(VIVARIUM_ICON_RESOURCE)));

    frmVivarium window;
    window.show();
    return QApplication::exec();
}
