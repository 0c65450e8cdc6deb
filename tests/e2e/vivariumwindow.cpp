/*
 * Starts the program on the harness's X server and works it from outside through command-line
 * tools: xdotool finds the window and sends pointer and keys, xwininfo tells its place, and xclip
 * reads the clipboard. waitUntilMapped() or waitUntilShown() has to come before any input, since
 * it fills in window_ and origin_; clicks and screenshots both add origin_ to client-area
 * coordinates. Conditions on the screen go through waitFor(), which polls shot(). Failing steps
 * return false or an empty value and leave the reason in error_.
 */
#include "vivariumwindow.h"

#include "boardpicture.h"
#include "childprocess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

namespace {

constexpr int kPollMs = 15;
// Outside the window: at the default origin (104, 34) the 614 x 514 client area ends at pixel
// (717, 547).
const QPoint kParking{1010, 750};

// The X server handles the pointer's moves and clicks in the order xdotool
// sends them, so a click lands where the move before it went; xdotool's
// --sync is not used, as it waits forever for a move to where the pointer
// already is.

// xdotool pauses 100 ms after every click unless told otherwise.
const QStringList kNoPause{QStringLiteral("--delay"), QStringLiteral("1")};

}  // namespace

QProcessEnvironment programEnvironment(const QProcessEnvironment& additions) {
    QProcessEnvironment full = QProcessEnvironment::systemEnvironment();
    for (const char* setting : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM",
                                "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI", "QT_STYLE_OVERRIDE"}) {
        full.remove(QString::fromLatin1(setting));
    }
    // On xcb, libxkbcommon-x11 hands strndup a buffer without a terminating
    // NUL, which is allowed but which strict_string_checks reports as an
    // overflow before the window exists. Every other option stays; the
    // last setting of a flag wins.
    const QString asan = QStringLiteral("ASAN_OPTIONS");
    // When the variable is not set, nothing is added.
    if (full.contains(asan)) {
        full.insert(asan, full.value(asan) + QStringLiteral(":strict_string_checks=0"));
    }
    // Inserted after the removals, so a caller can set DISPLAY or QT_QPA_PLATFORM afresh without
    // inheriting the harness's values.
    full.insert(additions);
    return full;
}

xcb_window_t waitForProgramWindow(const QString& display, qint64 pid, QString& error) {
    const QDeadlineTimer deadline(VivariumWindow::kPatienceMs);
    ToolResult search;
    do {
        // Each retry gets only the time left of the one deadline, so repeated BadWindow failures
        // cannot stretch the wait to several times kPatienceMs.
        search =
            runTool(display, QStringLiteral(E2E_XDOTOOL),
                    {QStringLiteral("search"), QStringLiteral("--sync"),
                     QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid),
                     QStringLiteral("--name"), QStringLiteral("^VIVARIUM$")},
                    static_cast<int>(deadline.remainingTime()));
        // xdotool dies of BadWindow when a window that it is looking at goes
        // away, as the frames of a window manager's own windows do.
    } while (!search.ok && search.err.contains(QStringLiteral("BadWindow")) &&
             !deadline.hasExpired());
    bool isNumber = false;
    // xdotool prints one id per line; the first is taken. Empty output is no number and so counts
    // as a failure.
    const xcb_window_t window = search.out.section(QLatin1Char('\n'), 0, 0).toUInt(&isNumber);
    if (!search.ok || !isNumber) {
        error = QStringLiteral("no window named VIVARIUM came up: ") + search.err;
        return 0;
    }
    return window;
}

VivariumWindow::VivariumWindow(const XServer& server, const QProcessEnvironment& environment,
                               const QStringList& unset)
    : server_(server) {
    // Three layers, later ones winning: the harness's defaults, then the caller's `environment`,
    // then `unset`, which removes a variable even if an earlier layer has set it.
    QProcessEnvironment own;
    own.insert(QStringLiteral("DISPLAY"), server.display());
    own.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    own.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_.path());
    own.insert(environment);
    QProcessEnvironment full = programEnvironment(own);
    for (const QString& name : unset) {
        full.remove(name);
    }
    program_.setProcessEnvironment(full);
    bindToHarness(program_);
    program_.start(QStringLiteral(E2E_VIVARIUM), {});
}

VivariumWindow::~VivariumWindow() {
    // The process has to be gone before the members are destroyed, because runtimeDir_ deletes the
    // directory that XDG_RUNTIME_DIR points the program to.
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished();
    }
}

bool VivariumWindow::waitUntilMapped() {
    if (!program_.waitForStarted(kPatienceMs)) {
        error_ = QStringLiteral("the program did not start: ") + program_.errorString();
        return false;
    }
    window_ = waitForProgramWindow(server_.display(), program_.processId(), error_);
    if (window_ == 0) {
        error_ += diagnostics();
        return false;
    }
    // A window manager may have moved the window, so its real place replaces the default in
    // origin_. The patterns admit a minus sign, as a window can begin left of or above the screen.
    const ToolResult info = runTool(server_.display(), QStringLiteral(E2E_XWININFO),
                                    {QStringLiteral("-id"), QString::number(window_)});
    const QRegularExpression x(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)"));
    const QRegularExpression y(QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)"));
    const auto xMatch = x.match(info.out);
    const auto yMatch = y.match(info.out);
    if (!xMatch.hasMatch() || !yMatch.hasMatch()) {
        error_ = QStringLiteral("xwininfo told no place: ") + info.out + info.err;
        return false;
    }
    origin_ = QPoint(xMatch.captured(1).toInt(), yMatch.captured(1).toInt());
    return true;
}

bool VivariumWindow::waitUntilShown() {
    if (!waitUntilMapped()) {
        return false;
    }
    // Painted, and two screenshots in a row agree.
    QImage previous;
    // `previous` starts out null and waitFor() passes on only non-null images, so the first shot
    // never counts as settled; at least two are taken, kPollMs or more apart.
    const bool painted = waitFor([&](const QImage& client) {
        const bool settled = screen::looksPainted(client) && client == previous;
        previous = client;
        return settled;
    });
    if (!painted) {
        error_ = QStringLiteral("the window did not paint") + diagnostics();
    }
    return painted;
}

QImage VivariumWindow::shot() {
    lastShot_ = server_.grab(QRect(origin_, screen::kClientSize));
    return lastShot_;
}

bool VivariumWindow::waitFor(const std::function<bool(const QImage&)>& ready, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // The deadline is checked only after a shot, so the condition is tried at least once, even
        // with a timeout of 0. A failed grab counts as not ready yet.
        const QImage client = shot();
        if (!client.isNull() && ready(client)) {
            return true;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(kPollMs);
    }
}

bool VivariumWindow::xdotool(const QStringList& arguments) {
    const ToolResult result =
        runTool(server_.display(), QStringLiteral(E2E_XDOTOOL), arguments, kPatienceMs);
    if (!result.ok) {
        // The arguments are cut to 200 characters because clickCells() can pass a very long chain.
        // Giving both values to one arg() call keeps a "%2" inside the arguments from being
        // replaced.
        error_ = QStringLiteral("xdotool %1 failed: %2")
                     .arg(arguments.join(QLatin1Char(' ')).left(200), result.err);
    }
    return result.ok;
}

bool VivariumWindow::click(QPoint pixel, int button) {
    // For example, the centre of kCmdCls is (572, 100), which at origin (104, 34) becomes screen
    // pixel (676, 134).
    const QPoint at = origin_ + pixel;
    return xdotool(QStringList{QStringLiteral("mousemove"), QString::number(at.x()),
                               QString::number(at.y()), QStringLiteral("click")}
                   << kNoPause << QString::number(button));
}

bool VivariumWindow::clickCells(const screen::Board& board, const screen::Cells& cells) {
    // All cells go into one xdotool run, in the set's order: by column, then by row. An empty set
    // succeeds without running xdotool.
    QStringList chain;
    for (const screen::Cell& cell : cells) {
        const QPoint at = origin_ + board.centrePixel(cell);
        chain << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y())
              << QStringLiteral("click") << kNoPause << QStringLiteral("1");
    }
    return chain.isEmpty() || xdotool(chain);
}

bool VivariumWindow::type(const QString& text) {
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

bool VivariumWindow::key(const QStringList& keys) {
    return xdotool(
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} + keys);
}

bool VivariumWindow::parkPointer() {
    return xdotool({QStringLiteral("mousemove"), QString::number(kParking.x()),
                    QString::number(kParking.y())});
}

bool VivariumWindow::typeIntoText1(const QString& text) {
    // The click gives the box the focus but may put the caret inside the text; End makes sure that
    // typing appends.
    return click(screen::kText1.center()) && key({QStringLiteral("End")}) && type(text) &&
           parkPointer();
}

std::optional<QString> VivariumWindow::readText1() {
    // The number grows with every call, so a clipboard still holding "hello#1" does not pass for
    // the copy that should end in "#2".
    const QString marker = QStringLiteral("#%1").arg(++markers_);
    if (!typeIntoText1(marker) || !key({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")})) {
        return std::nullopt;
    }
    std::optional<QString> text;
    const QDeadlineTimer deadline(kPatienceMs);
    while (!text && !deadline.hasExpired()) {
        // The program takes over the clipboard some time after xdotool has sent the keys, so an
        // old or missing selection here just means trying again.
        const ToolResult clipboard = runTool(
            server_.display(), QStringLiteral(E2E_XCLIP),
            {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
        if (clipboard.ok && clipboard.out.endsWith(marker)) {
            // "hello#3" gives "hello", and "#3" alone gives an empty string, which differs from
            // the nullopt of a failure.
            text = clipboard.out.chopped(marker.size());
        } else {
            QThread::msleep(kPollMs);
        }
    }
    if (!text) {
        error_ = QStringLiteral("the clipboard never held the text box's text");
        return std::nullopt;
    }
    // End first drops the selection left by ctrl+a; otherwise the first BackSpace would delete the
    // whole text. Then one BackSpace goes out per marker character, three for "#10".
    QStringList erase{QStringLiteral("End")};
    for (qsizetype i = 0; i < marker.size(); ++i) {
        erase << QStringLiteral("BackSpace");
    }
    if (!key(erase)) {
        return std::nullopt;
    }
    return text;
}

void VivariumWindow::requestClose() {
    server_.sendDeleteWindow(window_);
}

bool VivariumWindow::waitForExit(int timeoutMs) {
    // The state is checked first because waitForFinished() returns false for a process that has
    // already ended.
    return program_.state() == QProcess::NotRunning || program_.waitForFinished(timeoutMs);
}

bool VivariumWindow::exitedCleanly() const {
    // The exit code means something only after a normal exit, so a crash is ruled out before it is
    // read.
    return program_.state() == QProcess::NotRunning &&
           program_.exitStatus() == QProcess::NormalExit && program_.exitCode() == 0;
}

QString VivariumWindow::exitDescription() const {
    if (program_.state() != QProcess::NotRunning) {
        return QStringLiteral("still running");
    }
    return program_.exitStatus() == QProcess::NormalExit
               ? QStringLiteral("exit code %1").arg(program_.exitCode())
               : QStringLiteral("crashed");
}

QString VivariumWindow::diagnostics() {
    // Reading drains the process's buffer, so the output is gathered in diagnostics_ and later
    // calls still return the earlier part.
    diagnostics_ += QString::fromUtf8(program_.readAllStandardError());
    return diagnostics_;
}
