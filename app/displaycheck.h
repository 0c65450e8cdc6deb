#pragma once

#include <functional>
#include <string>
#include <vector>

// Which window system the program starts on, settled before Qt starts, on
// the desktops where Qt runs on X11 or Wayland.
//
// Qt picks Wayland wherever WAYLAND_DISPLAY is set, and Wayland lets a client
// neither place its window, nor keep it off the task bar, nor leave out the
// minimise and maximise buttons that Qt then draws itself. Most Wayland
// sessions run Xwayland beside it, so where DISPLAY names an X server that
// answers, the window goes there, and Wayland is tried only when none does.
// Where neither answers, Qt would abort with a message about reinstalling;
// the program says instead what to set. A platform that the user chose, in
// QT_QPA_PLATFORM or with -platform, stands; only where it cannot start (Qt
// has no such plugin, or xcb finds no X server, or wayland no compositor)
// the program says so, in one line, in place of Qt's abort.

// What the environment and the command line say about the window system.
struct DisplaySettings {
    std::string platform;          // QT_QPA_PLATFORM
    std::string platformArgument;  // -platform on the command line, which Qt puts first
    std::string displayArgument;   // -display on the command line: xcb's X server before DISPLAY
    std::string display;           // DISPLAY
    std::string waylandDisplay;    // WAYLAND_DISPLAY
    bool waylandSocket = false;    // WAYLAND_SOCKET: a compositor's connection handed down
    std::string runtimeDir;        // XDG_RUNTIME_DIR
};

DisplaySettings currentDisplaySettings(int argc, const char* const* argv);

// Whether the command line chooses a platform as Qt reads it: -platform or
// --platform followed by a name.
bool choosesPlatform(int argc, const char* const* argv);

// The value that the command line gives an option as Qt reads it (-name or
// --name followed by the value; the last one counts), or empty.
std::string argumentValue(int argc, const char* const* argv, const char* name);

// Where libwayland looks for the compositor that WAYLAND_DISPLAY names: the
// name itself where it is a path, else the name in XDG_RUNTIME_DIR. Empty
// where no socket is named.
std::string waylandSocketPath(const DisplaySettings& settings);

struct DisplayProbes {
    std::function<bool(const std::string& display)> xServerAnswers;
    std::function<bool(const std::string& socketPath)> compositorAnswers;
    // The names of the platforms that Qt has plugins for, in lower case.
    std::function<std::vector<std::string>()> platformPlugins;
};

// Connects to the X server and to the compositor's socket, and hangs up;
// reads the platform plugins' names where Qt looks for them, without
// loading any. Without libxcb (VIVARIUM_X11 off) a DISPLAY that is set
// counts as an X server that answers, and Qt's own xcb plugin finds out.
DisplayProbes systemDisplayProbes();

struct DisplayChoice {
    std::string platform;  // for QT_QPA_PLATFORM; empty: leave the platform as it is
    std::string error;     // where no display server answers: what to tell the user
};

DisplayChoice chooseDisplay(const DisplaySettings& settings, const DisplayProbes& probes);

// For main(), before QApplication exists: sets QT_QPA_PLATFORM to the
// platform chosen, or writes the error as one line to stderr and gives false.
bool useReachableDisplay(int argc, const char* const* argv);
