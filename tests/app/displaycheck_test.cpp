/*
 * Checks how a display platform is chosen: first the decision, run on fake probes that record what
 * they are asked, then the reading of the command line, then the real compositor probe against
 * Unix sockets in a temporary folder. The first two run through tables of cases whose names become
 * the test names; the last makes its sockets before the test and removes them after it.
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
#include <vector>

namespace {

const char kAdvice[] = "set DISPLAY to an X server or WAYLAND_DISPLAY to a Wayland compositor";

struct ChoiceCase {
    const char* name;
    DisplaySettings settings;
    // What the fake probes say if asked. A case may set these to true with no display named, which
    // shows that an unnamed server is not looked for.
    bool xServerAnswers;
    bool compositorAnswers;
    const char* platform;     // what QT_QPA_PLATFORM is set to; "" leaves it
    const char* whyNone;      // part of the error where nothing answers; nullptr: no error
    const char* xAsked;       // the display probed; "" when none is
    const char* socketAsked;  // the socket probed; "" when none is
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes.
void PrintTo(const ChoiceCase& test, std::ostream* out) {
    *out << test.name;
}

// Both displays are named as well, so a case shows that the user's platform wins over them.
DisplaySettings chosen(const char* platform) {
    DisplaySettings settings;
    settings.platform = platform;
    settings.display = ":1";
    settings.waylandDisplay = "wayland-1";
    settings.runtimeDir = "/run/user/7";
    return settings;
}

// A bare Wayland name is joined to the runtime folder, so wayland-1 is probed at
// /run/user/7/wayland-1; a full path is probed as it stands.
DisplaySettings named(const char* display, const char* waylandDisplay,
                      const char* runtimeDir = "/run/user/7") {
    DisplaySettings settings;
    settings.display = display;
    settings.waylandDisplay = waylandDisplay;
    settings.runtimeDir = runtimeDir;
    return settings;
}

DisplaySettings onCommandLine() {
    DisplaySettings settings = named("", "");
    settings.platformArgument = true;
    return settings;
}

// The compositor's socket is already open here, so wayland is expected without either probe being
// asked.
DisplaySettings handedASocket() {
    DisplaySettings settings = named("", "");
    settings.waylandSocket = true;
    return settings;
}

// The rows pin the order: a user's choice ends the search before any probe, X is asked before the
// compositor, and the compositor is asked only where X is unnamed or silent. With :1 and wayland-1
// both named and X silent, both are asked and wayland is picked.
const ChoiceCase kChoices[] = {
    {"UserChoseOffscreenWithNothingNamed", chosen("offscreen"), false, false, "", nullptr, "", ""},
    {"UserChoseWaylandWhereXAnswers", chosen("wayland"), true, true, "", nullptr, "", ""},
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

class ChooseDisplay : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseDisplay, PicksWhatAnswersAndLeavesTheUsersChoice) {
    const ChoiceCase& test = GetParam();
    // Lists, so that a probe asked twice fails the test just as one asked wrongly does.
    std::vector<std::string> xAsked;
    std::vector<std::string> socketsAsked;
    const DisplayProbes probes{[&](const std::string& display) {
                                   xAsked.push_back(display);
                                   return test.xServerAnswers;
                               },
                               [&](const std::string& socketPath) {
                                   socketsAsked.push_back(socketPath);
                                   return test.compositorAnswers;
                               }};

    const DisplayChoice choice = chooseDisplay(test.settings, probes);

    EXPECT_EQ(choice.platform, test.platform);
    if (test.whyNone) {
        EXPECT_EQ(choice.error,
                  std::string("cannot reach a display server ") + test.whyNone + "; " + kAdvice);
    } else {
        EXPECT_EQ(choice.error, "");
    }
    // An empty expectation means no call at all, so it becomes an empty list and not a list of one
    // empty string.
    EXPECT_EQ(xAsked, std::string(test.xAsked).empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{test.xAsked});
    EXPECT_EQ(socketsAsked, std::string(test.socketAsked).empty()
                                ? std::vector<std::string>{}
                                : std::vector<std::string>{test.socketAsked});
}

// GoogleTest accepts only letters, digits and underscores in these names, and no name twice, which
// binds the names in the table.
INSTANTIATE_TEST_SUITE_P(, ChooseDisplay, testing::ValuesIn(kChoices),
                         [](const auto& test) { return std::string(test.param.name); });

struct ArgumentCase {
    const char* name;
    // Starts with the program's name as main's array does, but has no null pointer at the end, so
    // a reader must stop at the count.
    std::vector<const char*> argv;
    bool chooses;
};

void PrintTo(const ArgumentCase& test, std::ostream* out) {
    *out << test.name;
}

// The option counts with one dash or two, anywhere in the list, but only with a name after it; a
// longer option that starts the same does not count.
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
    EXPECT_EQ(choosesPlatform(static_cast<int>(test.argv.size()), test.argv.data()), test.chooses);
}

INSTANTIATE_TEST_SUITE_P(, ChoosesPlatform, testing::ValuesIn(kArguments),
                         [](const auto& test) { return std::string(test.param.name); });

// A folder of its own with a socket that listens, one that a compositor left
// behind when it ended, and no socket at all.
class CompositorProbe : public testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X's in place with the name it picked.
        char pattern[] = "/tmp/vivarium-probe-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        listening_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_TRUE(bindTo(listening_, path("listening")));
        // Nothing accepts connections here: the kernel completes a connection to a listening Unix
        // socket while its queue has room.
        ASSERT_EQ(::listen(listening_, 1), 0);
        // Closing a bound socket leaves its file behind, so this path exists but refuses
        // connections.
        const int ended = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_TRUE(bindTo(ended, path("ended")));
        ASSERT_EQ(::listen(ended, 1), 0);
        ::close(ended);
    }

    void TearDown() override {
        ::close(listening_);
        // The files must go first, as rmdir removes only an empty folder.
        for (const char* name : {"listening", "ended"}) {
            ::unlink(path(name).c_str());
        }
        ::rmdir(folder_.c_str());
    }

    std::string path(const char* name) const { return folder_ + "/" + name; }

    static bool bindTo(int socket, const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copying one byte less than the zeroed field holds keeps the path terminated.
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        // A failed socket call gives -1 and comes out as false here, so SetUp checks both calls at
        // once.
        return socket >= 0 &&
               ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }

    std::string folder_;
    int listening_ = -1;
};

TEST_F(CompositorProbe, OnlyASocketThatListensAnswers) {
    const auto answers = systemDisplayProbes().compositorAnswers;
    EXPECT_TRUE(answers(path("listening")));
    EXPECT_FALSE(answers(path("ended"))) << "a socket file nobody listens on";
    EXPECT_FALSE(answers(path("missing")));
    EXPECT_FALSE(answers(folder_ + "/" + std::string(200, 'x'))) << "longer than a socket path";
}

}  // namespace
