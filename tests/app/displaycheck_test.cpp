/*
 * Checks how a display platform is picked from the environment, the command line and what answers,
 * and how the error reads when none can be used. Two tables of cases go through chooseDisplay with
 * probes that give set answers and record what they were asked, so they need no display server;
 * each case checks the result and also which display and socket were probed. Further cases read
 * argument lists directly. The last fixture runs the system's own compositor probe on Unix sockets
 * that it makes in a temporary folder and removes afterwards.
 */
#include "app/displaycheck.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The tail of the error when no platform was chosen and nothing answers: the test joins it to a
// case's whyNone with a semicolon.
const char kAdvice[] = "set DISPLAY to an X server or WAYLAND_DISPLAY to a Wayland compositor";

// The two answers matter even where no probe may be asked. In NothingNamed both are true, so code
// that asked anyway would pick a platform and fail the case.
struct ChoiceCase {
    const char* name;
    DisplaySettings settings;
    bool xServerAnswers;
    bool compositorAnswers;
    const char* platform;     // what QT_QPA_PLATFORM is set to; "" leaves it
    const char* whyNone;      // part of the error where nothing answers; nullptr: no error
    const char* xAsked;       // the display probed; "" when none is
    const char* socketAsked;  // the socket probed; "" when none is
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ChoiceCase. Without it a failure would print the struct's bytes instead of the case's name.
void PrintTo(const ChoiceCase& test, std::ostream* out) {
    *out << test.name;
}

// Names an X display and a compositor beside the chosen platform, so that a case shows the user's
// choice holding although other displays are on offer.
DisplaySettings chosen(const char* platform) {
    DisplaySettings settings;
    settings.platform = platform;
    settings.display = ":1";
    settings.waylandDisplay = "wayland-1";
    settings.runtimeDir = "/run/user/7";
    return settings;
}

// No platform is set here, and "" stands for a variable that is not set. The folder matters only
// for a bare socket name: wayland-1 becomes /run/user/7/wayland-1, while a full path is used as it
// is.
DisplaySettings named(const char* display, const char* waylandDisplay,
                      const char* runtimeDir = "/run/user/7") {
    DisplaySettings settings;
    settings.display = display;
    settings.waylandDisplay = waylandDisplay;
    settings.runtimeDir = runtimeDir;
    return settings;
}

// Names no display but keeps the runtime folder, so a case that asks for wayland this way is
// expected to probe the default socket, /run/user/7/wayland-0.
DisplaySettings onCommandLine(const char* platform = "offscreen") {
    DisplaySettings settings = named("", "");
    settings.platformArgument = platform;
    return settings;
}

// The platforms that Qt has plugins for, as Debian's Qt has them.
const std::vector<std::string> kPlugins = {"eglfs", "linuxfb", "minimal",     "offscreen",
                                           "vnc",   "wayland", "wayland-egl", "xcb"};

// The program already has its connection to the compositor, so wayland is expected without a
// probe, although no display is named.
DisplaySettings handedASocket() {
    DisplaySettings settings = named("", "");
    settings.waylandSocket = true;
    return settings;
}

// The rows fix an order of precedence. A platform the user chose comes back as "", untouched; next
// comes a socket handed down; then X, and the compositor only if X is silent.
// XAnswersInAWaylandSession has both answering, yet only :1 is asked and xcb wins; in
// XSilentCompositorAnswers :1 fails first and then the socket is asked. A display that is not
// named is not probed, and its part of the error says so.
const ChoiceCase kChoices[] = {
    {"UserChoseOffscreenWithNothingNamed", chosen("offscreen"), false, false, "", nullptr, "", ""},
    {"UserChoseWaylandWhereXAnswers", chosen("wayland"), true, true, "", nullptr, "",
     "/run/user/7/wayland-1"},
    {"UserChoseOnTheCommandLine", onCommandLine(), false, false, "", nullptr, "", ""},
    {"XAnswersInAWaylandSession", named(":1", "wayland-1"), true, true, "xcb", nullptr, ":1", ""},
    {"XSilentCompositorAnswers", named(":1", "wayland-1"), false, true, "wayland", nullptr, ":1",
     "/run/user/7/wayland-1"},
    {"OnlyACompositorNamedByPath", named("", "/tmp/session/wayland-2", ""), false, true, "wayland",
     nullptr, "", "/tmp/session/wayland-2"},
    {"CompositorHandedDownItsSocket", handedASocket(), false, false, "wayland", nullptr, "", ""},
    {"NothingNamed", named("", ""), true, true, "",
     "(DISPLAY is not set; WAYLAND_DISPLAY is not set)", "", ""},
    {"XSilentNoCompositorNamed", named(":1", ""), false, true, "",
     "(no X server answers on DISPLAY=:1; WAYLAND_DISPLAY is not set)", ":1", ""},
    {"CompositorSilent", named("", "wayland-1"), true, false, "",
     "(DISPLAY is not set; no Wayland compositor answers at /run/user/7/wayland-1)", "",
     "/run/user/7/wayland-1"},
    {"CompositorNamedWithoutARuntimeFolder", named("", "wayland-0", ""), true, true, "",
     "(DISPLAY is not set; WAYLAND_DISPLAY=wayland-0 but XDG_RUNTIME_DIR is not set)", "", ""},
};

// Probes that answer as told, and remember what they were asked.
class AnsweringProbes {
public:
    AnsweringProbes(bool xServerAnswers, bool compositorAnswers, std::vector<std::string> plugins)
        : xServerAnswers_(xServerAnswers),
          compositorAnswers_(compositorAnswers),
          plugins_(std::move(plugins)) {}

    // The functions returned hold a pointer to this object, so it must outlive them and must not
    // be moved while they are in use.
    DisplayProbes probes() {
        return {[this](const std::string& display) {
                    xAsked_.push_back(display);
                    return xServerAnswers_;
                },
                [this](const std::string& socketPath) {
                    socketsAsked_.push_back(socketPath);
                    return compositorAnswers_;
                },
                [this] { return plugins_; }};
    }

    // The X display and the compositor's socket asked for, each "" for none.
    void expectAsked(const std::string& xAsked, const std::string& socketAsked) const {
        // An empty name means that no question is expected, not a question about "". So ":1"
        // becomes a list of one entry and "" an empty list.
        const auto asked = [](const std::string& one) {
            return one.empty() ? std::vector<std::string>{} : std::vector<std::string>{one};
        };
        // Whole lists are compared, so a display probed twice fails as surely as a wrong one. The
        // two lists are separate, so the order between X and the compositor is not checked here.
        EXPECT_EQ(xAsked_, asked(xAsked));
        EXPECT_EQ(socketsAsked_, asked(socketAsked));
    }

private:
    const bool xServerAnswers_;
    const bool compositorAnswers_;
    const std::vector<std::string> plugins_;
    std::vector<std::string> xAsked_;
    std::vector<std::string> socketsAsked_;
};

class ChooseDisplay : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseDisplay, PicksWhatAnswersAndLeavesTheUsersChoice) {
    const ChoiceCase& test = GetParam();
    AnsweringProbes answering(test.xServerAnswers, test.compositorAnswers, kPlugins);
    const DisplayChoice choice = chooseDisplay(test.settings, answering.probes());

    EXPECT_EQ(choice.platform, test.platform);
    // A null whyNone means success, where the error must be empty. Otherwise the full sentence is
    // compared, so a change of its wording in chooseDisplay has to be made here too.
    if (test.whyNone) {
        EXPECT_EQ(choice.error,
                  std::string("cannot reach a display server ") + test.whyNone + "; " + kAdvice);
    } else {
        EXPECT_EQ(choice.error, "");
    }
    answering.expectAsked(test.xAsked, test.socketAsked);
}

// The empty prefix leaves names such as
// ChooseDisplay.PicksWhatAnswersAndLeavesTheUsersChoice/NothingNamed. GoogleTest wants each case
// name unique and made of letters, digits and underscores, so a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(, ChooseDisplay, testing::ValuesIn(kChoices),
                         [](const auto& test) { return std::string(test.param.name); });

// There is no expected platform here, since the test wants "" in each case. The plugin list varies
// instead, because a chosen platform without its plugin cannot start.
struct ChosenCase {
    const char* name;
    DisplaySettings settings;
    bool xServerAnswers;
    bool compositorAnswers;
    std::vector<std::string> plugins;
    const char* error;        // "": the platform can start and is left to Qt
    const char* xAsked;       // the display probed; "" when none is
    const char* socketAsked;  // the socket probed; "" when none is
};

void PrintTo(const ChosenCase& test, std::ostream* out) {
    *out << test.name;
}

// The environment still says :1, so a case passing another display, such as :2, proves that the
// argument comes before DISPLAY.
DisplaySettings withDisplayArgument(const char* platform, const char* display) {
    DisplaySettings settings = chosen(platform);
    settings.displayArgument = display;
    return settings;
}

// Sets two different platforms, so the result tells which one was read: nonsense in the
// environment would give an error if offscreen on the command line did not override it.
DisplaySettings bothChosen(const char* inTheEnvironment, const char* onTheCommandLine) {
    DisplaySettings settings = chosen(inTheEnvironment);
    settings.platformArgument = onTheCommandLine;
    return settings;
}

// Starts from named rather than chosen, so that a case can leave out just the variable whose
// absence the error must report.
DisplaySettings chosenWithout(const char* platform, const char* display, const char* waylandDisplay,
                              const char* runtimeDir = "/run/user/7") {
    DisplaySettings settings = named(display, waylandDisplay, runtimeDir);
    settings.platform = platform;
    return settings;
}

// Defined before kChosenPlatforms because that table copies it while it is being initialised, and
// objects in one source file are initialised in order. The errors list the plugins in this same
// order.
const std::vector<std::string> kWithoutWayland = {"minimal", "offscreen", "xcb"};

// A list is tried from left to right until one entry can start: wayland;xcb asks the socket, gets
// no answer, then asks :1 and succeeds. When none can, the error quotes the whole list but gives
// the first entry's reason, as nonsense;xcb shows, although :1 was asked too. Names match in any
// case and end at a colon. An empty plugin list gives no error, so the missing name is left for Qt
// to report.
const ChosenCase kChosenPlatforms[] = {
    {"NoSuchPlugin", chosen("nonsense"), true, true, kWithoutWayland,
     "cannot start the platform nonsense chosen in QT_QPA_PLATFORM (Qt has no platform plugin "
     "of that name); choose one that Qt has (minimal, offscreen, xcb), or unset QT_QPA_PLATFORM",
     "", ""},
    {"WaylandPluginMissing", onCommandLine("wayland"), true, true, kWithoutWayland,
     "cannot start the platform wayland chosen with -platform (Qt has no platform plugin of that "
     "name); install qt6-wayland, or leave out -platform",
     "", ""},
    {"NoPluginsFoundLeavesItToQt", chosen("nonsense"), true, true, {}, "", "", ""},
    {"NameInAnyCase", chosen("XCB"), true, false, kPlugins, "", ":1", ""},
    {"PluginArgumentsAfterTheName", chosen("offscreen:fontconfig"), false, false, kPlugins, "", "",
     ""},
    {"XcbWithoutDisplay", chosenWithout("xcb", "", ""), true, true, kPlugins,
     "cannot start the platform xcb chosen in QT_QPA_PLATFORM (DISPLAY is not set); set DISPLAY "
     "to an X server, or unset QT_QPA_PLATFORM",
     "", ""},
    {"XcbWhereNoXServerAnswers", chosen("xcb"), false, true, kPlugins,
     "cannot start the platform xcb chosen in QT_QPA_PLATFORM (no X server answers on :1); set "
     "DISPLAY to an X server, or unset QT_QPA_PLATFORM",
     ":1", ""},
    {"XcbOnTheDisplayOfTheCommandLine", withDisplayArgument("xcb", ":2"), true, false, kPlugins, "",
     ":2", ""},
    {"WaylandWhereNoCompositorAnswers", onCommandLine("wayland"), true, false, kPlugins,
     "cannot start the platform wayland chosen with -platform (no Wayland compositor answers at "
     "/run/user/7/wayland-0); set WAYLAND_DISPLAY to a Wayland compositor, or leave out -platform",
     "", "/run/user/7/wayland-0"},
    {"WaylandEglAtTheNamedSocket", chosen("wayland-egl"), false, true, kPlugins, "", "",
     "/run/user/7/wayland-1"},
    {"WaylandWithoutARuntimeFolder", chosenWithout("wayland", "", "wayland-1", ""), true, true,
     kPlugins,
     "cannot start the platform wayland chosen in QT_QPA_PLATFORM (XDG_RUNTIME_DIR is not set); "
     "set XDG_RUNTIME_DIR, or unset QT_QPA_PLATFORM",
     "", ""},
    {"TheFirstOfAListThatCanStart", chosen("wayland;xcb"), true, false, kPlugins, "", ":1",
     "/run/user/7/wayland-1"},
    {"NoneOfAListCanStart", chosen("nonsense;xcb"), false, false, kPlugins,
     "cannot start the platform nonsense;xcb chosen in QT_QPA_PLATFORM (Qt has no platform plugin "
     "of that name); choose one that Qt has (eglfs, linuxfb, minimal, offscreen, vnc, wayland, "
     "wayland-egl, xcb), or unset QT_QPA_PLATFORM",
     ":1", ""},
    {"TheCommandLineBeforeTheEnvironment", bothChosen("nonsense", "offscreen"), false, false,
     kPlugins, "", "", ""},
};

class ChosenPlatform : public testing::TestWithParam<ChosenCase> {};

TEST_P(ChosenPlatform, IsLeftToQtUnlessItCannotStart) {
    const ChosenCase& test = GetParam();
    AnsweringProbes answering(test.xServerAnswers, test.compositorAnswers, test.plugins);
    const DisplayChoice choice = chooseDisplay(test.settings, answering.probes());

    EXPECT_EQ(choice.platform, "") << "the platform stays as the user chose it";
    EXPECT_EQ(choice.error, test.error);
    answering.expectAsked(test.xAsked, test.socketAsked);
}

INSTANTIATE_TEST_SUITE_P(, ChosenPlatform, testing::ValuesIn(kChosenPlatforms),
                         [](const auto& test) { return std::string(test.param.name); });

struct ArgumentCase {
    const char* name;
    std::vector<const char*> argv;
    bool chooses;
};

void PrintTo(const ArgumentCase& test, std::ostream* out) {
    *out << test.name;
}

// The name must match whole, so -platformtheme does not count, and it needs a value after it, so a
// closing -platform chooses nothing.
const ArgumentCase kArguments[] = {
    {"NoArguments", {"vivarium"}, false},
    {"PlatformAndName", {"vivarium", "-platform", "offscreen"}, true},
    {"DoubleDash", {"vivarium", "--platform", "xcb"}, true},
    {"AmongOthers", {"vivarium", "-style", "fusion", "-platform", "wayland", "-reverse"}, true},
    {"PlatformWithoutAName", {"vivarium", "-platform"}, false},
    {"PlatformTheme", {"vivarium", "-platformtheme", "gtk3"}, false},
};

class ChoosesPlatform : public testing::TestWithParam<ArgumentCase> {};

TEST_P(ChoosesPlatform, ReadsTheCommandLineAsQtDoes) {
    const ArgumentCase& test = GetParam();
    // Unlike the argv of main, this array has no null pointer at its end, so argc is the only
    // bound the function may rely on.
    EXPECT_EQ(choosesPlatform(static_cast<int>(test.argv.size()), test.argv.data()), test.chooses);
}

INSTANTIATE_TEST_SUITE_P(, ChoosesPlatform, testing::ValuesIn(kArguments),
                         [](const auto& test) { return std::string(test.param.name); });

// The platform and xcb's display as Qt reads them: the last one counts.
TEST(ArgumentValue, IsTheLastOneGivenWithOneDashOrTwo) {
    // The platform is given as xcb, then as wayland, then once more with no value. The last one
    // that has a value counts, so the closing -platform does not undo wayland.
    const std::vector<const char*> argv = {"vivarium", "-platform",  "xcb",     "--display",
                                           ":3",       "--platform", "wayland", "-platform"};
    const int argc = static_cast<int>(argv.size());
    EXPECT_EQ(argumentValue(argc, argv.data(), "platform"), "wayland");
    EXPECT_EQ(argumentValue(argc, argv.data(), "display"), ":3");
    EXPECT_EQ(argumentValue(argc, argv.data(), "style"), "");
}

// A folder of its own with a socket that listens, one that a compositor left
// behind when it ended, and no socket at all.
class CompositorProbe : public testing::Test {
protected:
    void SetUp() override {
        // An array and not a pointer to the literal, because mkdtemp writes the folder's real name
        // over the six X characters.
        char pattern[] = "/tmp/vivarium-probe-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        listening_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_TRUE(bindTo(listening_, path("listening")));
        // Once the socket listens, the system completes a connection by itself and queues it, so
        // the probe can succeed though nothing here calls accept.
        ASSERT_EQ(::listen(listening_, 1), 0);
        // Closing a Unix socket does not delete its file. The path stays behind with nobody
        // listening, and connecting to it is refused.
        const int ended = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_TRUE(bindTo(ended, path("ended")));
        ASSERT_EQ(::listen(ended, 1), 0);
        ::close(ended);
    }

    void TearDown() override {
        ::close(listening_);
        // The socket files go first, since rmdir removes only an empty folder. TearDown also runs
        // after a failed SetUp, when some of them may not exist; unlink then merely fails.
        for (const char* name : {"listening", "ended"}) {
            ::unlink(path(name).c_str());
        }
        ::rmdir(folder_.c_str());
    }

    std::string path(const char* name) const { return folder_ + "/" + name; }

    static bool bindTo(int socket, const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copies at most one byte less than the array holds, and the address starts zeroed, so the
        // path always ends in a null.
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        // A socket that could not be created is -1 and stops here, which makes the caller's
        // ASSERT_TRUE fail before bind is tried.
        return socket >= 0 &&
               ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }

    std::string folder_;
    int listening_ = -1;
};

TEST_F(CompositorProbe, OnlyASocketThatListensAnswers) {
    // Takes the one probe out by value, because the set that systemDisplayProbes returns is gone
    // at the end of this statement.
    const auto answers = systemDisplayProbes().compositorAnswers;
    EXPECT_TRUE(answers(path("listening")));
    EXPECT_FALSE(answers(path("ended"))) << "a socket file nobody listens on";
    EXPECT_FALSE(answers(path("missing")));
    // The folder's 26 characters, the slash and 200 more make 227, while sun_path holds 108 bytes
    // on Linux. The probe has to say no rather than try a shortened path.
    EXPECT_FALSE(answers(folder_ + "/" + std::string(200, 'x'))) << "longer than a socket path";
}

}  // namespace
