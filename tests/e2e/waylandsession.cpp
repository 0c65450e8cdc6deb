#include "waylandsession.h"

#include "childprocess.h"

#include <sys/stat.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

const QString kSocket = QStringLiteral("vivarium-e2e");

// No idle fade or lock, a white background and no panel.
const char kConfig[] = R"([core]
idle-time=0

[shell]
background-color=0xffffffff
panel-position=none
locking=false

[xwayland]
path=)" E2E_XWAYLAND "\n";

constexpr int kStartMs = 15000;
constexpr int kPollMs = 15;

// Weston binds Xwayland's socket in the folder that X servers share, but
// unlike an X server it does not make the folder, which is missing where no
// X server has run since the machine started; weston then crashes.
void makeX11SocketFolder() {
    const char folder[] = "/tmp/.X11-unix";
    if (::mkdir(folder, 01777) == 0) {
        ::chmod(folder, 01777);
    }
}

}  // namespace

WaylandSession::WaylandSession() {
    if (!runtimeDir_.isValid() || !workDir_.isValid()) {
        error_ = QStringLiteral("no temporary folder for the session");
        return;
    }
    QFile config(workDir_.filePath(QStringLiteral("weston.ini")));
    if (!config.open(QIODevice::WriteOnly) || config.write(kConfig) < 0) {
        error_ = QStringLiteral("cannot write ") + config.fileName();
        return;
    }
    config.close();
    makeX11SocketFolder();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_.path());
    for (const char* session : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"}) {
        environment.remove(QString::fromLatin1(session));
    }
    weston_.setProcessEnvironment(environment);
    // The log goes to a file, so that a full pipe can never stall weston.
    weston_.setStandardOutputFile(QProcess::nullDevice());
    weston_.setStandardErrorFile(QProcess::nullDevice());
    bindToHarness(weston_);
    weston_.start(QStringLiteral(E2E_WESTON),
                  {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                   QStringLiteral("--width=1024"), QStringLiteral("--height=768"),
                   QStringLiteral("--xwayland"), QStringLiteral("--socket=") + kSocket,
                   QStringLiteral("--config=") + config.fileName(), QStringLiteral("--debug"),
                   QStringLiteral("--log=") + workDir_.filePath(QStringLiteral("weston.log"))});

    // Weston names Xwayland's display once both take connections.
    const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
    const QDeadlineTimer deadline(kStartMs);
    while (!deadline.hasExpired() && weston_.state() != QProcess::NotRunning) {
        const QRegularExpressionMatch match = listening.match(log());
        if (match.hasMatch()) {
            xDisplay_ = match.captured(1);
            return;
        }
        // Sleeps, unless weston ends first.
        weston_.waitForFinished(kPollMs);
    }
    error_ = QStringLiteral("weston named no X display: ") + log();
}

WaylandSession::~WaylandSession() {
    if (weston_.state() == QProcess::NotRunning) {
        return;
    }
    // Weston ends Xwayland and its own clients as it goes.
    weston_.terminate();
    if (!weston_.waitForFinished(5000)) {
        weston_.kill();
        weston_.waitForFinished();
    }
}

QProcessEnvironment WaylandSession::clientEnvironment() const {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_.path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocket);
    return environment;
}

QString WaylandSession::sceneGraph() const {
    const ToolResult dump = runTool(clientEnvironment(), QStringLiteral(E2E_WESTON_DEBUG),
                                    {QStringLiteral("scene-graph")});
    return dump.ok ? dump.out : QString();
}

QImage WaylandSession::screenshot() const {
    // weston-screenshooter saves the picture in its working folder, under a
    // name of its own.
    const QDir folder(workDir_.path());
    const QStringList pattern{QStringLiteral("wayland-screenshot-*.png")};
    if (!runTool(clientEnvironment(), QStringLiteral(E2E_WESTON_SCREENSHOOTER), {}, 10000,
                 folder.path())
             .ok) {
        return QImage();
    }
    QImage picture;
    for (const QString& name : folder.entryList(pattern, QDir::Files)) {
        picture = QImage(folder.filePath(name));
        QFile::remove(folder.filePath(name));
    }
    return picture;
}

QString WaylandSession::log() const {
    QFile file(workDir_.filePath(QStringLiteral("weston.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
