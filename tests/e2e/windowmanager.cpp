/*
 * Runs a real window manager on a harness X server for the life of the object. The constructor
 * picks the command, points the manager at a home of its own, starts a session bus first if the
 * manager is Xfwm4, launches the manager and then blocks until a probe window has been managed. A
 * step that fails ends the constructor early with error_ set; the destructor ends whichever
 * processes are still running.
 */
#include "windowmanager.h"

#include "childprocess.h"
#include "vivariumwindow.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kPollMs = 15;
// How long a probe window waits to be managed before another one tries.
constexpr int kProbeMs = 250;

struct Command {
    const char* name;
    const char* program;  // where CMake found it, or NAME-NOTFOUND
    QStringList arguments;
};

Command commandFor(Manager manager) {
    switch (manager) {
        case Manager::Openbox:
            return {"openbox", E2E_OPENBOX, {QStringLiteral("--sm-disable")}};
        case Manager::Xfwm4:
            return {"xfwm4",
                    E2E_XFWM4,
                    {QStringLiteral("--compositor=off"), QStringLiteral("--sm-client-disable")}};
        case Manager::Metacity:
            // Without its compositor metacity draws another frame, with a
            // border around the window and a title bar 5 pixels higher.
            return {"metacity", E2E_METACITY, {QStringLiteral("--sm-disable")}};
        case Manager::KWin:
            return {"kwin_x11", E2E_KWIN_X11, {}};
    }
    return {"", "", {}};
}

}  // namespace

WindowManager::WindowManager(const XServer& server, Manager manager) {
    const Command command = commandFor(manager);
    // NAME-NOTFOUND names no executable, so a manager that CMake did not find ends here, before
    // anything is started.
    if (!QFileInfo(QString::fromLocal8Bit(command.program)).isExecutable()) {
        error_ = QStringLiteral("%1 is not installed; scripts/setup.sh installs it")
                     .arg(QString::fromLatin1(command.name));
        return;
    }
    if (!home_.isValid()) {
        error_ = QStringLiteral("no temporary folder for the window manager's home");
        return;
    }
    // Takes out the shell's scale settings, which KWin as a Qt program would follow. The DISPLAY
    // taken out with them is set again below, to the test's server.
    QProcessEnvironment environment = programEnvironment({});
    const QDir home(home_.path());
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    // KWin is a Qt program too, and metacity keeps its settings in memory
    // rather than in the user's dconf database; none of them asks for the
    // accessibility bus.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("N"));
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    // Keeps the manager off the user's own bus. It has to precede startBus, which sets this
    // variable to the new bus's address.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    if (manager == Manager::Xfwm4 && !startBus(environment)) {
        return;
    }

    manager_.setProcessEnvironment(environment);
    manager_.setStandardOutputFile(home.filePath(QStringLiteral("manager.log")));
    manager_.setStandardErrorFile(home.filePath(QStringLiteral("manager.log")));
    bindToHarness(manager_);
    manager_.start(QString::fromLocal8Bit(command.program), command.arguments);

    const QDeadlineTimer deadline(VivariumWindow::kPatienceMs);
    // The probe runs once a manager has announced itself, and shows that it handles windows too.
    while (!server.hasWindowManager() || !server.windowManagerManagesAWindow(kProbeMs)) {
        // A manager that dies ends the wait early rather than after the full 30 seconds.
        if (deadline.hasExpired() || manager_.state() == QProcess::NotRunning) {
            // The log lies in home_, which is deleted with this object, so its text is copied into
            // the error now.
            QFile log(home.filePath(QStringLiteral("manager.log")));
            error_ = QStringLiteral("%1 did not take over the screen: %2")
                         .arg(QString::fromLatin1(command.name),
                              log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll())
                                                            : QString());
            return;
        }
        // Sleeps, unless the manager ends first.
        manager_.waitForFinished(kPollMs);
    }
}

WindowManager::~WindowManager() {
    // The manager goes before the bus that it may be connected to. Processes that were not started
    // are skipped, which covers a constructor that returned early.
    for (QProcess* process : {&manager_, &bus_}) {
        if (process->state() == QProcess::NotRunning) {
            continue;
        }
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished();
        }
    }
}

// Changes environment in place, so the manager started with it afterwards finds the bus.
bool WindowManager::startBus(QProcessEnvironment& environment) {
    const QString address =
        QStringLiteral("unix:path=") + QDir(home_.path()).filePath(QStringLiteral("bus"));
    bus_.setProcessEnvironment(environment);
    bus_.setStandardErrorFile(QProcess::nullDevice());
    bindToHarness(bus_);
    // --nofork keeps the daemon a child of the harness, so that the destructor can end it through
    // bus_.
    bus_.start(
        QStringLiteral(E2E_DBUS_DAEMON),
        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
         QStringLiteral("--address=") + address, QStringLiteral("--print-address=1")});
    // The daemon prints its address once it takes connections.
    QByteArray printed;
    const QDeadlineTimer deadline(VivariumWindow::kPatienceMs);
    // The address may arrive in pieces; the newline tells that it is whole.
    while (!printed.contains('\n') && !deadline.hasExpired() &&
           bus_.state() != QProcess::NotRunning) {
        bus_.waitForReadyRead(kPollMs);
        printed += bus_.readAllStandardOutput();
    }
    if (!printed.contains('\n')) {
        error_ = QStringLiteral("the session bus did not start");
        return false;
    }
    // The printed address is used rather than the one asked for, as the daemon adds its guid to
    // it.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QString::fromUtf8(printed.trimmed()));
    return true;
}
