/*
 * Decides, before Qt is up, whether the program can open a window and on which platform, and
 * leaves the answer in QT_QPA_PLATFORM or on stderr. useReachableDisplay gathers the environment
 * and the arguments into a DisplaySettings and passes it to chooseDisplay, which judges it with
 * the probes it is handed and changes nothing itself. A platform that the user named is only
 * checked, entry by entry, through whyChosenCannotStart and obstacleTo. Without one, X is probed
 * before Wayland, and waylandSocketPath supplies the path for both the probe and the message.
 */
#include "app/displaycheck.h"
#include "app/platformplugins.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if VIVARIUM_X11
#include <xcb/xcb.h>
#endif

namespace {

// getenv gives null for an unset variable, and a std::string must not be built from null. Unset
// and set-but-empty look the same from here on.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool xServerAnswers([[maybe_unused]] const std::string& display) {
#if VIVARIUM_X11
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    // xcb_connect returns a connection object even when it fails, so the error is asked for
    // separately and the object is released either way.
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
#else
    return true;
#endif
}

bool compositorAnswers(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating null has to fit too: with the 108 bytes that sun_path has on Linux, a path
    // of 107 characters passes and one of 108 counts as no answer.
    if (socketPath.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    // A socket file that nobody listens on any more, left by a compositor
    // that ended, refuses the connection.
    const bool answers =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return answers;
}

std::string whyNoX(const DisplaySettings& settings) {
    return settings.display.empty() ? "DISPLAY is not set"
                                    : "no X server answers on DISPLAY=" + settings.display;
}

// Tests in the order in which waylandSocketPath gives up, so an empty socketPath that gets past
// the first test means a relative name without a runtime directory.
std::string whyNoWayland(const DisplaySettings& settings, const std::string& socketPath) {
    if (settings.waylandDisplay.empty()) {
        return "WAYLAND_DISPLAY is not set";
    }
    if (socketPath.empty()) {
        return "WAYLAND_DISPLAY=" + settings.waylandDisplay + " but XDG_RUNTIME_DIR is not set";
    }
    return "no Wayland compositor answers at " + socketPath;
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        // tolower is defined only for EOF and the values of unsigned char, so a negative char must
        // be converted first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string joined(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list;
}

bool isWayland(const std::string& name) {
    // Searching backwards from position 0 can match only at the start, so wayland-egl passes and
    // xwayland does not.
    return name.rfind("wayland", 0) == 0;
}

// Why one platform of a choice cannot start, and what to set or install
// for it; empty where nothing stands in its way.
struct Obstacle {
    std::string why;
    std::string remedy;
};

// `platform` is a plugin's name, with its own arguments after a colon. Where no
// plugin was found at all, Qt may have them where they cannot be read, and
// it is left to say.
Obstacle obstacleTo(const std::string& platform, const DisplaySettings& settings,
                    const DisplayProbes& probes, const std::vector<std::string>& plugins) {
    // Without a colon find gives npos and substr keeps the whole text. Lower case matches the
    // plugin names, so XCB:option is looked up as xcb.
    const std::string name = lowerCase(platform.substr(0, platform.find(':')));
    if (!plugins.empty() && std::find(plugins.begin(), plugins.end(), name) == plugins.end()) {
        // Debian's Qt has the Wayland plugins apart from the others.
        return {"Qt has no platform plugin of that name",
                isWayland(name) ? std::string("install qt6-wayland")
                                : "choose one that Qt has (" + joined(plugins) + ")"};
    }
    if (name == "xcb") {
        const std::string display =
            settings.displayArgument.empty() ? settings.display : settings.displayArgument;
        if (display.empty()) {
            return {"DISPLAY is not set", "set DISPLAY to an X server"};
        }
        if (!probes.xServerAnswers(display)) {
            return {"no X server answers on " + display, "set DISPLAY to an X server"};
        }
    }
    // With WAYLAND_SOCKET the connection already exists, so there is no path to probe.
    if (isWayland(name) && !settings.waylandSocket) {
        // libwayland's own default where WAYLAND_DISPLAY is not set.
        DisplaySettings named = settings;
        if (named.waylandDisplay.empty()) {
            named.waylandDisplay = "wayland-0";
        }
        const std::string socketPath = waylandSocketPath(named);
        // The name is filled in by now, so an empty path can only come from a missing runtime
        // directory. With /run/user/1000 the default gives /run/user/1000/wayland-0.
        if (socketPath.empty()) {
            return {"XDG_RUNTIME_DIR is not set", "set XDG_RUNTIME_DIR"};
        }
        if (!probes.compositorAnswers(socketPath)) {
            return {"no Wayland compositor answers at " + socketPath,
                    "set WAYLAND_DISPLAY to a Wayland compositor"};
        }
    }
    return {};
}

// Empty where the platform chosen can start: Qt takes the first of a list
// (name;name) that does. Else what the program says instead of Qt's abort.
std::string whyChosenCannotStart(const std::string& choice, const std::string& how,
                                 const std::string& orElse, const DisplaySettings& settings,
                                 const DisplayProbes& probes) {
    // Read once for the whole list, as the real probe goes through every plugin folder.
    const std::vector<std::string> plugins = probes.platformPlugins();
    Obstacle first;
    std::size_t begin = 0;
    // For wayland;xcb (size 11) the entries are taken at 0 to 7 and 8 to 11, then begin is 12 and
    // the loop ends. begin may equal the size after a trailing semicolon; substr allows that and
    // gives an empty entry, which is skipped.
    while (begin <= choice.size()) {
        const std::size_t end = std::min(choice.find(';', begin), choice.size());
        const std::string platform = choice.substr(begin, end - begin);
        begin = end + 1;
        if (platform.empty()) {
            continue;
        }
        const Obstacle obstacle = obstacleTo(platform, settings, probes, plugins);
        if (obstacle.why.empty()) {
            return {};
        }
        // Keeps the obstacle of the entry named first; later ones are tested but not reported.
        if (first.why.empty()) {
            first = obstacle;
        }
    }
    // Nothing was recorded, so the choice held no names at all, only semicolons; no error is
    // raised for it.
    if (first.why.empty()) {
        return {};
    }
    return "cannot start the platform " + choice + " " + how + " (" + first.why + "); " +
           first.remedy + ", or " + orElse;
}

}  // namespace

bool choosesPlatform(int argc, const char* const* argv) {
    return !argumentValue(argc, argv, "platform").empty();
}

std::string argumentValue(int argc, const char* const* argv, const char* name) {
    const std::string single = std::string("-") + name;
    const std::string doubled = "-" + single;
    std::string value;
    // Stops one short of the end, since an option in last place has no value. The inner increment
    // steps over the value, so it is not read as an option itself: --platform wayland -platform
    // xcb gives xcb.
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == single || argv[i] == doubled) {
            value = argv[++i];
        }
    }
    return value;
}

DisplaySettings currentDisplaySettings(int argc, const char* const* argv) {
    DisplaySettings settings;
    settings.platform = environmentValue("QT_QPA_PLATFORM");
    settings.platformArgument = argumentValue(argc, argv, "platform");
    settings.displayArgument = argumentValue(argc, argv, "display");
    settings.display = environmentValue("DISPLAY");
    settings.waylandDisplay = environmentValue("WAYLAND_DISPLAY");
    settings.waylandSocket = !environmentValue("WAYLAND_SOCKET").empty();
    settings.runtimeDir = environmentValue("XDG_RUNTIME_DIR");
    return settings;
}

std::string waylandSocketPath(const DisplaySettings& settings) {
    if (settings.waylandDisplay.empty()) {
        return {};
    }
    // An absolute path needs no XDG_RUNTIME_DIR, so this test comes before the one for it.
    if (settings.waylandDisplay.front() == '/') {
        return settings.waylandDisplay;
    }
    if (settings.runtimeDir.empty()) {
        return {};
    }
    return settings.runtimeDir + "/" + settings.waylandDisplay;
}

DisplayProbes systemDisplayProbes() {
    // The order must follow the fields of DisplayProbes: the first two have the same signature, so
    // swapping them would still compile.
    return {xServerAnswers, compositorAnswers, installedPlatformPlugins};
}

// At most one field of the result is filled. Both stay empty when the user's own choice can start,
// and a choice that cannot start gives an error rather than falling through to the probing below.
DisplayChoice chooseDisplay(const DisplaySettings& settings, const DisplayProbes& probes) {
    if (!settings.platformArgument.empty()) {
        return {{},
                whyChosenCannotStart(settings.platformArgument, "chosen with -platform",
                                     "leave out -platform", settings, probes)};
    }
    if (!settings.platform.empty()) {
        return {{},
                whyChosenCannotStart(settings.platform, "chosen in QT_QPA_PLATFORM",
                                     "unset QT_QPA_PLATFORM", settings, probes)};
    }
    if (!settings.display.empty() && probes.xServerAnswers(settings.display)) {
        return {"xcb", {}};
    }
    // Comes after the X probe, so an X server that answers wins even over a connection handed
    // down.
    if (settings.waylandSocket) {
        return {"wayland", {}};
    }
    const std::string socketPath = waylandSocketPath(settings);
    if (!socketPath.empty() && probes.compositorAnswers(socketPath)) {
        return {"wayland", {}};
    }
    return {{},
            "cannot reach a display server (" + whyNoX(settings) + "; " +
                whyNoWayland(settings, socketPath) +
                "); set DISPLAY to an X server or WAYLAND_DISPLAY to a Wayland compositor"};
}

bool useReachableDisplay(int argc, const char* const* argv) {
    const DisplayChoice choice =
        chooseDisplay(currentDisplaySettings(argc, argv), systemDisplayProbes());
    if (!choice.error.empty()) {
        std::fprintf(stderr, "vivarium: %s\n", choice.error.c_str());
        return false;
    }
    // Empty when the user chose: the environment stays untouched, and Qt reads that choice for
    // itself.
    if (!choice.platform.empty()) {
        ::setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
    }
    return true;
}
