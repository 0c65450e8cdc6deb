// On an X display with no session bus, as under a bare X server, a kiosk or
// ssh -X, the program leaves nothing behind once its window closes: no
// process that it started, and no file in HOME.

#include "vivariumwindow.h"
#include "xserver.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>

namespace {

const QString kMarkName = QStringLiteral("VIVARIUM_TEST_MARK");

// The processes that carry `mark` in their environment, as every process
// the program starts inherits it, however it detaches; each is ended as it
// is found, so that the test itself leaves none.
QStringList endMarkedProcesses(const QString& mark) {
    const QByteArray entry = (kMarkName + QLatin1Char('=') + mark).toUtf8();
    QStringList found;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& pid : pids) {
        bool isNumber = false;
        const int number = pid.toInt(&isNumber);
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!isNumber || !environ.open(QIODevice::ReadOnly) ||
            !environ.readAll().split('\0').contains(entry)) {
            continue;
        }
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        command.open(QIODevice::ReadOnly);
        found << QString::fromLocal8Bit(command.readAll().replace('\0', ' ').trimmed());
        ::kill(number, SIGKILL);
    }
    return found;
}

QStringList everythingUnder(const QString& folder) {
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        paths << it.next();
    }
    return paths;
}

TEST(LeftBehind, NothingOnAnXServerWithoutASessionBus) {
    const XServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    const QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString mark = QStringLiteral("%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate());
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(kMarkName, mark);
    {
        VivariumWindow app(server, environment, {QStringLiteral("DBUS_SESSION_BUS_ADDRESS")});
        ASSERT_TRUE(app.waitUntilShown()) << app.error().toStdString();
        app.requestClose();
        ASSERT_TRUE(app.waitForExit()) << "the program still runs after the close request";
        EXPECT_TRUE(app.exitedCleanly()) << app.exitDescription().toStdString();
        EXPECT_FALSE(app.diagnostics().contains(QStringLiteral("bus"), Qt::CaseInsensitive))
            << "the program says something of a bus: " << app.diagnostics().toStdString();
    }
    EXPECT_EQ(endMarkedProcesses(mark).join(QStringLiteral("; ")).toStdString(), "")
        << "processes that the program started are still running";
    EXPECT_EQ(everythingUnder(home.path()).join(QStringLiteral("; ")).toStdString(), "")
        << "the program wrote into HOME";
}

}  // namespace
