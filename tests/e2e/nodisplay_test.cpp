// Where no display server answers, or the platform that the user chose
// cannot start, the program says in one line what to set and ends with
// status 1. A platform that the user chose and that needs no display server
// starts and runs until it is stopped.

#include "childprocess.h"
#include "vivariumwindow.h"
#include "xserver.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// The length of one wait in the offscreen test, between two looks at what the program is doing.
// The whole wait is bounded by VivariumWindow::kPatienceMs instead.
constexpr int kPollMs = 15;

// A relative name, which Wayland looks up as a socket in XDG_RUNTIME_DIR. The tests point that
// variable at a new, empty folder, so nothing can answer there. The expected texts below spell the
// name out again and must change with it.
const QString kSilentCompositor = QStringLiteral("wayland-none");

// Owns one run of the program for the length of a test. A failed ASSERT leaves the test body at
// once, so the destructor ends whatever is still running.
class StartedProgram {
public:
    StartedProgram(const QProcessEnvironment& additions, const QStringList& arguments = {}) {
        // Set before start(), since QProcess hands the environment over only when it launches the
        // child.
        program.setProcessEnvironment(programEnvironment(additions));
        bindToHarness(program);
        program.start(QStringLiteral(E2E_VIVARIUM), arguments);
    }
    ~StartedProgram() {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            // Collects the killed child, so that QProcess is not destroyed while its process is
            // still running.
            program.waitForFinished();
        }
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    // Whether the main thread waits in poll, as the event loop does once the
    // window is up and nothing happens.
    bool waitsInEventLoop() const {
        // The process id is also the id of the main thread, so this file tells of that thread
        // alone. Once the program has ended the id is 0, there is no such file, and the answer is
        // false.
        QFile syscall(QStringLiteral("/proc/%1/syscall").arg(program.processId()));
        if (!syscall.open(QIODevice::ReadOnly)) {
            return false;
        }
        // The first field is the number of the system call the thread is blocked in, or the word
        // "running". The word converts to 0, which is neither poll nor ppoll, so a busy program
        // counts as not waiting.
        const long number = syscall.readAll().split(' ').value(0).toLong();
#ifdef SYS_poll
        // Some architectures, such as 64-bit ARM, have no poll call of their own and offer only
        // ppoll, hence the guard.
        if (number == SYS_poll) {
            return true;
        }
#endif
        return number == SYS_ppoll;
    }

    QProcess program;
};

struct NoDisplayCase {
    const char* name;
    bool displayNamed;         // DISPLAY names an X server that is not there
    bool waylandDisplayNamed;  // WAYLAND_DISPLAY names a compositor that is not there
    const char* tried;         // what the program says it tried; %1 the runtime folder, %2 DISPLAY
};

// The four rows are the four combinations of the two flags. The display number is written out
// here, so it has to agree with kSilentXDisplay.
const NoDisplayCase kNoDisplay[] = {
    {"NothingNamed", false, false, "DISPLAY is not set; WAYLAND_DISPLAY is not set"},
    {"DisplayNamesNoXServer", true, false,
     "no X server answers on DISPLAY=:9999; WAYLAND_DISPLAY is not set"},
    {"WaylandDisplayNamesNoCompositor", false, true,
     "DISPLAY is not set; no Wayland compositor answers at %1/wayland-none"},
    {"NeitherAnswers", true, true,
     "no X server answers on DISPLAY=:9999; no Wayland compositor answers at %1/wayland-none"},
};

// Names the case in test listings.
void PrintTo(const NoDisplayCase& test, std::ostream* out) {
    *out << test.name;
}

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, TheProgramSaysWhatToSetAndEndsWithStatusOne) {
    // A server that did answer there would let the program start, and the test would then fail for
    // a misleading reason.
    ASSERT_FALSE(xServerAnswers(kSilentXDisplay)) << "an X server answers on " << kSilentXDisplay;
    // Declared before the program, so the folder is removed only after the program has been ended.
    QTemporaryDir runtimeDir;
    ASSERT_TRUE(runtimeDir.isValid());
    QProcessEnvironment additions;
    additions.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    if (GetParam().displayNamed) {
        additions.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(kSilentXDisplay));
    }
    if (GetParam().waylandDisplayNamed) {
        additions.insert(QStringLiteral("WAYLAND_DISPLAY"), kSilentCompositor);
    }

    StartedProgram started(additions);
    ASSERT_TRUE(started.program.waitForFinished(VivariumWindow::kPatienceMs))
        << "the program still runs";
    // Checked along with the code because an exit code means something only after a normal exit;
    // an abort would show as CrashExit.
    EXPECT_EQ(started.program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(started.program.exitCode(), 1);
    // The inner %1 in `tried` becomes the runtime folder first, then the result fills the outer
    // %1. With the folder /tmp/x, the third row gives "(DISPLAY is not set; no Wayland compositor
    // answers at /tmp/x/wayland-none)".
    const QString expected =
        QStringLiteral(
            "vivarium: cannot reach a display server (%1); set DISPLAY to an X "
            "server or WAYLAND_DISPLAY to a Wayland compositor\n")
            .arg(QString::fromLatin1(GetParam().tried)
                     .replace(QStringLiteral("%1"), runtimeDir.path()));
    // Compares all of standard error, so one more line from Qt or a library fails the test too.
    EXPECT_EQ(QString::fromUtf8(started.program.readAllStandardError()).toStdString(),
              expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(E2e, NoDisplay, ::testing::ValuesIn(kNoDisplay),
                         [](const auto& test) { return std::string(test.param.name); });

// Each row sets either `platform` or `argument` and leaves the other null, which means that this
// way of choosing is not used.
struct CannotStartCase {
    const char* name;
    const char* platform;  // QT_QPA_PLATFORM, else -platform
    const char* argument;  // -platform
    bool displayNamed;     // DISPLAY names an X server that is not there
    const char* begins;    // the one line the program says, its start and its end
    const char* ends;
};

// The first row needs both a start and an end because the list of platforms between them depends
// on the Qt installation. The last row sets no WAYLAND_DISPLAY, so the message names Wayland's
// default socket, wayland-0.
const CannotStartCase kCannotStart[] = {
    {"NoSuchPlugin", "nonsense", nullptr, false,
     "vivarium: cannot start the platform nonsense chosen in QT_QPA_PLATFORM (Qt has no platform "
     "plugin of that name); choose one that Qt has (",
     "xcb), or unset QT_QPA_PLATFORM"},
    {"XcbWithoutADisplay", "xcb", nullptr, false,
     "vivarium: cannot start the platform xcb chosen in QT_QPA_PLATFORM (DISPLAY is not set); "
     "set DISPLAY to an X server, or unset QT_QPA_PLATFORM",
     ""},
    {"XcbWhereNoXServerAnswers", nullptr, "xcb", true,
     "vivarium: cannot start the platform xcb chosen with -platform (no X server answers on "
     ":9999); set DISPLAY to an X server, or leave out -platform",
     ""},
    {"WaylandWithoutACompositor", nullptr, "wayland", false,
     "vivarium: cannot start the platform wayland chosen with -platform (no Wayland compositor "
     "answers at %1/wayland-0); set WAYLAND_DISPLAY to a Wayland compositor, or leave out "
     "-platform",
     ""},
};

// Names the case in test listings.
void PrintTo(const CannotStartCase& test, std::ostream* out) {
    *out << test.name;
}

class ChosenCannotStart : public ::testing::TestWithParam<CannotStartCase> {};

// A platform that the user chose and that cannot start gets one line and
// status 1, as a missing display server does, not Qt's abort.
TEST_P(ChosenCannotStart, TheProgramSaysWhatToSetOrInstallAndEndsWithStatusOne) {
    const CannotStartCase& test = GetParam();
    ASSERT_FALSE(xServerAnswers(kSilentXDisplay)) << "an X server answers on " << kSilentXDisplay;
    QTemporaryDir runtimeDir;
    ASSERT_TRUE(runtimeDir.isValid());
    QProcessEnvironment additions;
    additions.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    if (test.platform) {
        additions.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(test.platform));
    }
    if (test.displayNamed) {
        additions.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(kSilentXDisplay));
    }
    QStringList arguments;
    if (test.argument) {
        arguments << QStringLiteral("-platform") << QString::fromLatin1(test.argument);
    }

    StartedProgram started(additions, arguments);
    ASSERT_TRUE(started.program.waitForFinished(VivariumWindow::kPatienceMs))
        << "the program still runs";
    EXPECT_EQ(started.program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(started.program.exitCode(), 1);
    const std::string said =
        QString::fromUtf8(started.program.readAllStandardError()).toStdString();
    const std::string begins = QString::fromLatin1(test.begins)
                                   .replace(QStringLiteral("%1"), runtimeDir.path())
                                   .toStdString();
    // For a row with an empty `ends` this is just the newline that closes the line.
    const std::string ends = std::string(test.ends) + "\n";
    EXPECT_EQ(said.substr(0, begins.size()), begins) << said;
    // Keeps the start and the end from matching the same characters: with 10 characters in
    // `begins` and 3 in `ends`, at least 14 must be said, newline included.
    EXPECT_GE(said.size(), begins.size() + std::string(test.ends).size() + 1) << said;
    // The min keeps the position from wrapping below zero when little was said. With 5 characters
    // said and 8 expected, the position is 0 and the whole text is compared; 5 - 8 would make
    // substr throw.
    EXPECT_EQ(said.substr(said.size() - std::min(said.size(), ends.size())), ends) << said;
    // Together with the check that the text ends in a newline, this makes it a single line.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

INSTANTIATE_TEST_SUITE_P(E2e, ChosenCannotStart, ::testing::ValuesIn(kCannotStart),
                         [](const auto& test) { return std::string(test.param.name); });

struct ChosenCase {
    const char* name;
    bool inTheEnvironment;  // QT_QPA_PLATFORM, else -platform
};

const ChosenCase kChosen[] = {{"InTheEnvironment", true}, {"OnTheCommandLine", false}};

// Names the case in test listings.
void PrintTo(const ChosenCase& test, std::ostream* out) {
    *out << test.name;
}

class OffscreenChosen : public ::testing::TestWithParam<ChosenCase> {};

// Success here means not ending, so the test waits for the program to settle in its event loop and
// then stops it itself.
TEST_P(OffscreenChosen, TheProgramRunsWithNoDisplayServerUntilItIsStopped) {
    QProcessEnvironment additions;
    QStringList arguments;
    if (GetParam().inTheEnvironment) {
        additions.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        arguments << QStringLiteral("-platform") << QStringLiteral("offscreen");
    }
    StartedProgram started(additions, arguments);
    // From here on processId() is valid, which waitsInEventLoop() needs.
    ASSERT_TRUE(started.program.waitForStarted(VivariumWindow::kPatienceMs));

    const QDeadlineTimer deadline(VivariumWindow::kPatienceMs);
    bool ended = false;
    // Stops when the program ends, when it waits for events, or when time runs out; the two checks
    // after the loop tell these apart.
    while (!ended && !started.waitsInEventLoop() && !deadline.hasExpired()) {
        // Sleeps, unless the program ends first.
        ended = started.program.waitForFinished(kPollMs);
    }
    ASSERT_EQ(started.program.state(), QProcess::Running)
        << "the program ended: " << started.program.readAllStandardError().toStdString();
    EXPECT_TRUE(started.waitsInEventLoop()) << "the program never came to wait for events";

    // kill() sends SIGKILL, which QProcess reports as CrashExit. A program that had ended by
    // itself in the meantime would report NormalExit.
    started.program.kill();
    ASSERT_TRUE(started.program.waitForFinished(VivariumWindow::kPatienceMs));
    EXPECT_EQ(started.program.exitStatus(), QProcess::CrashExit) << "it ended before the kill";
}

INSTANTIATE_TEST_SUITE_P(E2e, OffscreenChosen, ::testing::ValuesIn(kChosen),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
