// startup-probe NAME [--board] -- PROGRAM [ARGUMENT...]
//
// Starts PROGRAM on the X server of DISPLAY and watches the server until a
// mapped top-level window of the program (_NET_WM_PID) whose name contains
// NAME (in any case) appears,
// then until that window has painted. With --board, painted means the
// VIVARIUM board's middle is black and the window's background beside the
// buttons is plain and not the root's white (run the server with a white
// root, Xvfb -wr); otherwise, that the window's centre pixel is not white.
// Prints the program's pid and both times in seconds from the start, and
// leaves the program running for the caller to measure and to end.

#include <xcb/xcb.h>
#include "toolkit/xcbatom.h"

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// One deadline for the whole run, counted from the start and shared by both waiting loops: a
// window that appears after 20 s has 10 s left to paint.
constexpr auto kPatience = std::chrono::seconds(30);
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A pixel rectangle; width and height are counts, so the last column is x + width - 1. Grab
// narrows all four to the 16-bit fields of the X request.
struct Rect {
    int x, y, width, height;
};

// Client-area pixels of the VIVARIUM window at 96 dpi: the middle of the
// frame's inner area, and plain window background beside the buttons.
constexpr Rect kBoardMiddle{254, 246, 8, 8};
constexpr Rect kBackground{530, 160, 70, 300};

// Ends the probe with status 1. Pass 0 for child while no program has been started.
[[noreturn]] void Fail(const std::string& what, pid_t child) {
    std::fprintf(stderr, "startup-probe: %s\n", what.c_str());
    // kill() with 0 would signal the probe's whole process group and with -1 every process it may
    // signal, so only a real pid gets through.
    if (child > 0) {
        ::kill(child, SIGKILL);
    }
    std::exit(1);
}

std::string lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which plain
    // char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Scans the root's direct children once and returns the first that matches, or nothing. The
// requests for all the children go out before any reply is read, so the scan waits for about one
// round trip instead of three per window. The name must already be in lower case, since only the
// title is lowered here.
std::optional<xcb_window_t> findMappedWindow(xcb_connection_t* connection, xcb_window_t root,
                                             xcb_atom_t pidAtom, pid_t pid,
                                             const std::string& name) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    // No reply counts as nothing found, and the caller's loop tries again.
    if (!tree) {
        return std::nullopt;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    std::vector<xcb_get_window_attributes_cookie_t> attributes;
    std::vector<xcb_get_property_cookie_t> names;
    std::vector<xcb_get_property_cookie_t> pids;
    for (int i = 0; i < count; ++i) {
        attributes.push_back(xcb_get_window_attributes(connection, children[i]));
        // The length is in 32-bit units, so up to 1024 bytes of the title are fetched.
        names.push_back(xcb_get_property(connection, 0, children[i], XCB_ATOM_WM_NAME,
                                         XCB_GET_PROPERTY_TYPE_ANY, 0, 256));
        pids.push_back(
            xcb_get_property(connection, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1));
    }
    std::optional<xcb_window_t> found;
    // The loop goes on after a match, because each cookie's reply must be collected and freed or
    // it would stay queued in the connection.
    for (int i = 0; i < count; ++i) {
        // A window may be destroyed between the tree query and these requests; its replies are
        // then null, which the tests below allow for.
        xcb_get_window_attributes_reply_t* attribute = xcb_get_window_attributes_reply(
            connection, attributes[static_cast<std::size_t>(i)], nullptr);
        xcb_get_property_reply_t* property =
            xcb_get_property_reply(connection, names[static_cast<std::size_t>(i)], nullptr);
        xcb_get_property_reply_t* owner =
            xcb_get_property_reply(connection, pids[static_cast<std::size_t>(i)], nullptr);
        // A missing property has length 0, so the length test must come before the value is read.
        const bool ours = owner && xcb_get_property_value_length(owner) == 4 &&
                          *static_cast<const std::uint32_t*>(xcb_get_property_value(owner)) ==
                              static_cast<std::uint32_t>(pid);
        if (!found && ours && attribute && property &&
            attribute->map_state == XCB_MAP_STATE_VIEWABLE) {
            // The property's bytes have no terminating zero, so the string is built with an
            // explicit length.
            const std::string title(
                static_cast<const char*>(xcb_get_property_value(property)),
                static_cast<std::size_t>(xcb_get_property_value_length(property)));
            if (lower(title).find(name) != std::string::npos) {
                found = children[i];
            }
        }
        std::free(attribute);
        std::free(property);
        std::free(owner);
    }
    std::free(tree);
    return found;
}

// The pixels of `area` (root coordinates) as 0xRRGGBB, or empty.
std::vector<std::uint32_t> Grab(xcb_connection_t* connection, xcb_window_t root, Rect area) {
    // Reading from the root gives what is on the screen, including child windows and whatever
    // covers them. The server refuses an area that reaches beyond the screen, which ends as an
    // empty result.
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root,
                      static_cast<std::int16_t>(area.x), static_cast<std::int16_t>(area.y),
                      static_cast<std::uint16_t>(area.width),
                      static_cast<std::uint16_t>(area.height), ~0u),
        nullptr);
    std::vector<std::uint32_t> pixels;
    if (image) {
        const std::size_t count = static_cast<std::size_t>(area.width) * area.height;
        // Four bytes per pixel are required: the 8 x 8 board sample needs 256. A screen with a
        // smaller pixel format delivers fewer and yields an empty result.
        if (static_cast<std::size_t>(xcb_get_image_data_length(image)) >= count * 4) {
            pixels.resize(count);
            std::memcpy(pixels.data(), xcb_get_image_data(image), count * 4);
            for (std::uint32_t& pixel : pixels) {
                // The top byte carries no colour and may hold anything, so it is cleared before
                // comparisons with black and kWhite.
                pixel &= 0xFFFFFF;
            }
        }
        std::free(image);
    }
    return pixels;
}

Rect offset(Rect area, int x, int y) {
    return {area.x + x, area.y + y, area.width, area.height};
}

// Takes the window's origin in root coordinates. Both samples have to pass in the same call,
// though they are grabbed one after the other.
bool boardPainted(xcb_connection_t* connection, xcb_window_t root, int x, int y) {
    const std::vector<std::uint32_t> middle = Grab(connection, root, offset(kBoardMiddle, x, y));
    const std::vector<std::uint32_t> background = Grab(connection, root, offset(kBackground, x, y));
    // An empty sample means not painted yet; it must be ruled out here because all_of is true for
    // an empty range and front() needs an element.
    if (middle.empty() || background.empty()) {
        return false;
    }
    const bool black = std::all_of(middle.begin(), middle.end(), [](auto p) { return p == 0; });
    const bool plain = std::all_of(background.begin(), background.end(),
                                   [&](auto p) { return p == background.front(); });
    // A bare white root is plain as well, so plainness alone would pass before the window drew
    // anything.
    return black && plain && background.front() != kWhite;
}

// A 500 x 300 window at (10, 20) is judged by the single pixel at (260, 170).
bool centrePainted(xcb_connection_t* connection, xcb_window_t root, int x, int y, int width,
                   int height) {
    const std::vector<std::uint32_t> centre =
        Grab(connection, root, Rect{x + width / 2, y + height / 2, 1, 1});
    return !centre.empty() && centre.front() != kWhite;
}

}  // namespace

int main(int argc, char** argv) {
    // The shortest valid call, NAME -- PROGRAM, makes argc 4, so argv[2] can be read below without
    // a further check.
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup-probe NAME [--board] -- PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const std::string name = lower(argv[1]);
    int next = 2;
    const bool board = std::strcmp(argv[next], "--board") == 0;
    next += board ? 1 : 0;
    // With --board the separator moves to argv[3], and the last test then refuses a call that ends
    // there without a program.
    if (next >= argc || std::strcmp(argv[next], "--") != 0 || next + 1 >= argc) {
        std::fprintf(stderr, "startup-probe: expected -- PROGRAM after the options\n");
        return 2;
    }
    // argv ends with a null pointer, so its tail already has the form execvp expects.
    char** program = argv + next + 1;

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, so the error has to be asked for.
    if (xcb_connection_has_error(connection) != 0) {
        Fail("cannot connect to the X server of DISPLAY", 0);
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

    // Taken before the fork, so both printed times include creating the process and loading the
    // program.
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execvp(program[0], program);
        // Reached only if execvp failed. _exit leaves the parent's exit handlers and copied output
        // buffers alone; the parent notices the exit through alive().
        std::perror("startup-probe: exec");
        ::_exit(127);
    }
    if (child < 0) {
        Fail("cannot start the program", 0);
    }
    // With WNOHANG, waitpid returns 0 while the child runs. Once it has ended, the call returns
    // its pid and reaps it, and later calls return -1.
    const auto alive = [&] {
        int status = 0;
        return ::waitpid(child, &status, WNOHANG) == 0;
    };
    const auto seconds = [&] {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };

    const xcb_atom_t pidAtom = internAtom(connection, "_NET_WM_PID");
    std::optional<xcb_window_t> window;
    while (!(window = findMappedWindow(connection, root, pidAtom, child, name))) {
        if (!alive() || Clock::now() - start > kPatience) {
            Fail("no mapped window named like \"" + name + "\" came up", child);
        }
        // The pause between scans, together with the scan's own duration, limits how finely the
        // times resolve.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const double mapped = seconds();

    // The window's origin is translated to root coordinates because geometry positions are
    // relative to the parent. It is read once, so the samples below assume that the window stays
    // where it is.
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, *window, root, 0, 0), nullptr);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, *window), nullptr);
    if (!place || !geometry) {
        Fail("the window went away", child);
    }
    const int x = place->dst_x;
    const int y = place->dst_y;
    const int width = geometry->width;
    const int height = geometry->height;
    std::free(place);
    std::free(geometry);

    // Each pass grabs the screen afresh, and an empty grab counts as not painted, so a failed read
    // only prolongs the wait until the deadline.
    while (board ? !boardPainted(connection, root, x, y)
                 : !centrePainted(connection, root, x, y, width, height)) {
        if (!alive() || Clock::now() - start > kPatience) {
            Fail("the window did not paint", child);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const double painted = seconds();
    std::printf("pid: %d\nwindow_mapped_s: %.4f\nfirst_paint_s: %.4f\n", static_cast<int>(child),
                mapped, painted);
    xcb_disconnect(connection);
    return 0;
}
