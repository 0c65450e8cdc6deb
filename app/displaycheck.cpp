/*
 * Picks the Qt platform before Qt starts. The environment and the command line are gathered into a
 * DisplaySettings value, chooseDisplay() weighs it with the help of two probes, and
 * useReachableDisplay() carries the result out by setting QT_QPA_PLATFORM or printing the error.
 * The decision itself reads no environment and opens no connection, since both reach it as
 * arguments, so it can be run with made-up settings and probes. An X server is tried first, then
 * an inherited Wayland connection, then the compositor's socket.
 */
#include "app/displaycheck.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if VIVARIUM_X11
#include <xcb/xcb.h>
#endif

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool xServerAnswers([[maybe_unused]] const std::string& display) {
#if VIVARIUM_X11
    // xcb_connect() returns a connection object even when it fails, so the error has to be asked
    // for, and the object has to be released in both cases.
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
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
    // The path must leave room for its terminating zero, which the copy below includes. A path
    // exactly as long as sun_path is therefore refused instead of being cut short.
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

std::string whyNoWayland(const DisplaySettings& settings, const std::string& socketPath) {
    if (settings.waylandDisplay.empty()) {
        return "WAYLAND_DISPLAY is not set";
    }
    // A name was given but no path came of it, which happens when the name is relative and there
    // is no runtime directory to look in.
    if (socketPath.empty()) {
        return "WAYLAND_DISPLAY=" + settings.waylandDisplay + " but XDG_RUNTIME_DIR is not set";
    }
    return "no Wayland compositor answers at " + socketPath;
}

}  // namespace

bool choosesPlatform(int argc, const char* const* argv) {
    // The bound i + 1 < argc demands a word after the option: with the arguments "app -platform",
    // argc is 2, the loop body never runs and the result is false.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return true;
        }
    }
    return false;
}

DisplaySettings currentDisplaySettings(int argc, const char* const* argv) {
    DisplaySettings settings;
    // An unset variable and an empty one both become an empty string, so the code that follows
    // treats them alike.
    settings.platform = environmentValue("QT_QPA_PLATFORM");
    settings.platformArgument = choosesPlatform(argc, argv);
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
    if (settings.waylandDisplay.front() == '/') {
        return settings.waylandDisplay;
    }
    if (settings.runtimeDir.empty()) {
        return {};
    }
    return settings.runtimeDir + "/" + settings.waylandDisplay;
}

DisplayProbes systemDisplayProbes() {
    return {xServerAnswers, compositorAnswers};
}

DisplayChoice chooseDisplay(const DisplaySettings& settings, const DisplayProbes& probes) {
    // An empty choice, with neither platform nor error, means that the user's own selection stays
    // in force.
    if (!settings.platform.empty() || settings.platformArgument) {
        return {};
    }
    if (!settings.display.empty() && probes.xServerAnswers(settings.display)) {
        return {"xcb", {}};
    }
    // An inherited connection has no socket path to probe, so its presence alone decides. It still
    // comes after X, which wins if both are there.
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
    // The platform is non-empty only if QT_QPA_PLATFORM was unset or empty, so overwriting it
    // loses no choice of the user's.
    if (!choice.platform.empty()) {
        ::setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
    }
    return true;
}
