"""A D-Bus session and an X server of a test file's own, for the tests that
read the running program as a screen reader does.

A screen reader reaches a program over the accessibility bus, which hangs off
the D-Bus session, and meets it on an X server. A test on the user's session
and display would talk to the user's screen reader and programs and change
their settings, and two tests side by side would meet each other's programs.
So:

- main() runs the test file again inside a D-Bus session of its own
  (dbus-run-session), with a home, a runtime folder and settings of its own;
  the accessibility bus (at-spi-bus-launcher) and the registry
  (at-spi2-registryd) start in it on demand through their D-Bus service
  files;
- XServer is an Xvfb on a display number that it picks itself;
- program_environment() puts the program on that display, with none of the
  user's settings that change how it looks or what it says;
- application_on_bus() finds the program over AT-SPI;
  tell_session_a_screen_reader_listens() turns Qt's bridge on in a program
  started after it; pump() and wait_until() run the main loop, which
  delivers AT-SPI events, while they wait.

Whatever is started with die_with_parent() dies with the process that
started it, so a crashed or timed-out test leaves no X server, bus or
program behind.
"""

import ctypes
import os
import select
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

from gi.repository import GLib

XVFB = os.environ.get("E2E_XVFB", "Xvfb")
DBUS_RUN_SESSION = os.environ.get("E2E_DBUS_RUN_SESSION", "dbus-run-session")
# Holds the path of the file that runs in the session it started for itself.
IN_OWN_SESSION = "E2E_OWN_SESSION"

# Starting an X server, the bus or a sanitized build on a small, busy
# machine is slow.
START_PATIENCE_S = 30
# How long the program may take to answer a press or an action.
REACTION_PATIENCE_S = 10


def die_with_parent():
    """Has the calling process die as soon as the one that started it does;
    for preexec_fn, and for the file itself in its session."""
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def pump(seconds):
    """Runs the main loop, which delivers AT-SPI events, for `seconds`."""
    loop = GLib.MainLoop()
    GLib.timeout_add(max(1, round(seconds * 1000)), loop.quit)
    loop.run()


def wait_until(condition, what, patience=REACTION_PATIENCE_S):
    """Polls `condition` until it gives something true, and gives that."""
    deadline = time.monotonic() + patience
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"{what}: not within {patience} s")
        pump(0.01)


def _read_display(read_end, patience_s):
    """Reads ':N' from the pipe's read end and closes it; None if none came
    in time. Xvfb writes the number once it accepts connections."""
    number = b""
    deadline = time.monotonic() + patience_s
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([read_end], [], [], max(deadline - time.monotonic(), 0))
        chunk = os.read(read_end, 16) if ready else b""
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    return ":" + number.decode().strip() if number.endswith(b"\n") else None


class XServer:
    """An Xvfb of 1024 x 768 pixels at 96 dpi with a white root, on a display
    number that it picks itself (-displayfd), so that files running side by
    side never share one; reachable by its local sockets only."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            [XVFB, "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-dpi", "96",
             "-wr", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_parent)
        os.close(write_end)
        self.display = _read_display(read_end, START_PATIENCE_S)
        if self.display is None:
            self.close()
            raise RuntimeError("Xvfb gave no display number")

    def close(self):
        self.process.kill()
        self.process.wait()


def program_environment(display, **settings):
    """The environment for the program on `display`, with `settings` added:
    Qt's X platform, no other display, none of the user's settings that
    scale or restyle Qt's programs or make them accessible, and words in
    English, as the tests expect them, whatever the user's language."""
    environment = dict(os.environ)
    for setting in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM",
                    "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                    "QT_FONT_DPI", "QT_STYLE_OVERRIDE", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                    "LANGUAGE", "LC_ALL", "LC_MESSAGES"):
        environment.pop(setting, None)
    environment.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", LANG="C.UTF-8", **settings)
    # libxkbcommon-x11 hands strndup a buffer without a terminating NUL,
    # which is allowed but which strict_string_checks reports.
    if "ASAN_OPTIONS" in environment:
        environment["ASAN_OPTIONS"] += ":strict_string_checks=0"
    return environment


def atspi():
    """pyatspi, imported only inside the session: importing it connects to
    the accessibility bus."""
    import gi  # noqa: PLC0415
    gi.require_version("Atspi", "2.0")
    import pyatspi  # noqa: PLC0415
    return pyatspi


def application_on_bus(pid):
    """The application of process `pid` on the accessibility bus, or None."""
    desktop = atspi().Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def tell_session_a_screen_reader_listens():
    """Sets org.a11y.Status ScreenReaderEnabled, which turns Qt's AT-SPI
    bridge on in a program that starts after it (Qt reads it once, as the
    program starts). Setting it also starts the accessibility bus."""
    from gi.repository import Gio  # noqa: PLC0415
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                         GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, START_PATIENCE_S * 1000, None)


def _run_in_own_session(script):
    """Runs `script` again, with this process's arguments, inside a D-Bus
    session of its own, and gives its exit code.

    The session's bus launcher inherits this environment. It makes its
    socket in the runtime folder, which is therefore one of the run's own;
    with no DISPLAY it stays off every X server; and with a home and a
    settings file of the run's own it leaves the user's accessibility
    settings alone.
    """
    stem = os.path.splitext(os.path.basename(script))[0].removesuffix("_test")
    with tempfile.TemporaryDirectory(prefix=f"vivarium-{stem}-") as folder:
        home = os.path.join(folder, "home")
        runtime = os.path.join(folder, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        environment = {name: value for name, value in os.environ.items()
                       if name not in ("DISPLAY", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS",
                                       "DBUS_SESSION_BUS_ADDRESS", "SPEECHD_ADDRESS")}
        environment.update({"HOME": home, "XDG_RUNTIME_DIR": runtime,
                            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
                            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
                            "GSETTINGS_BACKEND": "keyfile", IN_OWN_SESSION: script})
        return subprocess.run([DBUS_RUN_SESSION, "--", sys.executable, script, *sys.argv[1:]],
                              env=environment, preexec_fn=die_with_parent,
                              check=False).returncode


def main():
    """Runs the tests of the file that Python runs (`__main__`), inside a
    session of its own; exits with their outcome."""
    script = os.path.abspath(sys.argv[0])
    if os.environ.get(IN_OWN_SESSION) != script:
        sys.exit(_run_in_own_session(script))
    die_with_parent()
    # pyatspi calls functions that this libatspi has deprecated. The runner
    # would reset the filter unless told to leave the warnings alone.
    warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")
    unittest.main(module="__main__", verbosity=2, warnings=False)
