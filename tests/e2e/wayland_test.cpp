// Under a Wayland session the program is still the window that it is on X:
// where Xwayland is at hand it runs there, as an X client, and tells its
// window manager what it tells any X server. Where no X server is named or
// the one named does not answer, or where the user chose Wayland, it starts
// on Wayland and shows its window.

#include "boardpicture.h"
#include "childprocess.h"
#include "dialoghints.h"
#include "e2etest.h"
#include "screengeometry.h"
#include "vivariumwindow.h"
#include "waylandsession.h"

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <ostream>

namespace {

constexpr int kPollMs = 15;

// The client area of the program's window as the compositor shows it: the
// opaque part of the xdg toplevel that process `pid` titled VIVARIUM, which
// leaves out the frame that Qt draws around it. Empty when there is none.
QRect toplevelClientArea(const QString& sceneGraph, qint64 pid) {
    // A view's line, then its details on lines indented one step deeper.
    const QRegularExpression view(
        QStringLiteral("\\tView \\d+ \\(role xdg_toplevel, PID %1, [^\\n]*"
                       "top-level window 'VIVARIUM'[^\\n]*\\n(?:\\t\\t[^\\n]*\\n)*?"
                       "\\t\\t\\[opaque: \\((\\d+), (\\d+)\\) -> \\((\\d+), (\\d+)\\)\\]")
            .arg(pid));
    const QRegularExpressionMatch match = view.match(sceneGraph);
    if (!match.hasMatch()) {
        return QRect();
    }
    return QRect(QPoint(match.captured(1).toInt(), match.captured(2).toInt()),
                 QPoint(match.captured(3).toInt() - 1, match.captured(4).toInt() - 1));
}

class WaylandDesktop : public ::testing::Test {
protected:
    ~WaylandDesktop() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    void SetUp() override { ASSERT_TRUE(session.isRunning()) << session.error().toStdString(); }

    // Starts the program as a client of the session, with `additions` to
    // what the session gives every client.
    void start(const QProcessEnvironment& additions, const QStringList& arguments = {}) {
        QProcessEnvironment environment = session.clientEnvironment();
        environment.insert(additions);
        program.setProcessEnvironment(programEnvironment(environment));
        bindToHarness(program);
        program.start(QStringLiteral(E2E_VIVARIUM), arguments);
        ASSERT_TRUE(program.waitForStarted(VivariumWindow::kPatienceMs))
            << program.errorString().toStdString();
    }

    // What the program wrote to stderr so far (sanitizer reports land here).
    std::string diagnostics() {
        return QString::fromUtf8(program.readAllStandardError()).toStdString();
    }

    void expectStillRunning() {
        EXPECT_EQ(program.state(), QProcess::Running) << "the program ended: " << diagnostics();
    }

    WaylandSession session;
    QProcess program;
};

TEST_F(WaylandDesktop, WithXwaylandAtHandTheWindowIsAnX11ClientOfIt) {
    QProcessEnvironment x11;
    x11.insert(QStringLiteral("DISPLAY"), session.xDisplay());
    start(x11);
    QString error;
    const xcb_window_t window =
        waitForProgramWindow(session.xDisplay(), program.processId(), error);
    ASSERT_NE(window, 0u) << error.toStdString() << diagnostics();
    expectFixedDialogHints(session.xDisplay(), window);
    expectStillRunning();
}

// What DISPLAY names.
enum class XDisplay { Unset, Xwayland, NoServer };

struct WaylandCase {
    const char* name;
    XDisplay display;
    const char* platformSetting;   // QT_QPA_PLATFORM, if set
    const char* platformArgument;  // -platform, if given
};

const WaylandCase kOnWayland[] = {
    {"NoXServerNamed", XDisplay::Unset, nullptr, nullptr},
    {"TheXServerNamedDoesNotAnswer", XDisplay::NoServer, nullptr, nullptr},
    {"UserChoseItInTheEnvironment", XDisplay::Xwayland, "wayland", nullptr},
    {"UserChoseItOnTheCommandLine", XDisplay::Xwayland, nullptr, "wayland"},
};

// Names the case in test listings.
void PrintTo(const WaylandCase& test, std::ostream* out) {
    *out << test.name;
}

class OnWayland : public WaylandDesktop, public ::testing::WithParamInterface<WaylandCase> {};

TEST_P(OnWayland, TheWindowShowsAsAWaylandToplevel) {
    QProcessEnvironment additions;
    if (GetParam().display == XDisplay::Xwayland) {
        additions.insert(QStringLiteral("DISPLAY"), session.xDisplay());
    } else if (GetParam().display == XDisplay::NoServer) {
        ASSERT_FALSE(xServerAnswers(kSilentXDisplay))
            << "an X server answers on " << kSilentXDisplay;
        additions.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(kSilentXDisplay));
    }
    if (GetParam().platformSetting) {
        additions.insert(QStringLiteral("QT_QPA_PLATFORM"),
                         QString::fromLatin1(GetParam().platformSetting));
    }
    QStringList arguments;
    if (GetParam().platformArgument) {
        arguments << QStringLiteral("-platform")
                  << QString::fromLatin1(GetParam().platformArgument);
    }
    start(additions, arguments);

    const QDeadlineTimer deadline(VivariumWindow::kPatienceMs);
    QString graph;
    QRect client;
    while (client.isEmpty() && !deadline.hasExpired()) {
        graph = session.sceneGraph();
        client = toplevelClientArea(graph, program.processId());
        QThread::msleep(kPollMs);
    }
    ASSERT_FALSE(client.isEmpty()) << "the program shows no Wayland window:\n"
                                   << graph.toStdString() << diagnostics();
    EXPECT_EQ(client.size(), screen::kClientSize);

    // Painted, and two screenshots in a row agree.
    QImage previous;
    QImage shown;
    bool painted = false;
    while (!painted && !deadline.hasExpired()) {
        shown = session.screenshot().copy(client);
        painted = !shown.isNull() && screen::looksPainted(shown) && shown == previous;
        previous = shown;
        QThread::msleep(kPollMs);
    }
    EXPECT_TRUE(painted) << "the window did not paint; screenshot kept at "
                         << keepScreenshot(session.screenshot(), "screen") << "\n"
                         << diagnostics();
    expectStillRunning();
}

INSTANTIATE_TEST_SUITE_P(E2e, OnWayland, ::testing::ValuesIn(kOnWayland),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
