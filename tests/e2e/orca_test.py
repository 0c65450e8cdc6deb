#!/usr/bin/python3
"""What Orca says of the running program, driven by the keyboard alone.

In a D-Bus session of its own, with a home, a runtime folder and settings of
its own, and on an Xvfb of its own (atspisession.py), the file starts
openbox; for every test, speech-dispatcher with espeak-ng playing into ALSA's
null device and Orca (orca_launcher.py: without Orca's look for other
instances of the user, and with everything it speaks written to a log), then
the real program. It presses keys with xdotool and reads from Orca's log
what a user would have heard. It ends what it started, and only that.

By hand, with a built program:

    E2E_VIVARIUM=build/default/app/vivarium \\
        /usr/bin/python3 tests/e2e/orca_test.py [CLASS[.METHOD]]
"""

import json
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

import atspisession
from atspisession import START_PATIENCE_S, wait_until

VIVARIUM = os.environ.get("E2E_VIVARIUM", "vivarium")
XDOTOOL = os.environ.get("E2E_XDOTOOL", "xdotool")
OPENBOX = os.environ.get("E2E_OPENBOX", "openbox")
XPROP = os.environ.get("E2E_XPROP", "xprop")
SPEECH_DISPATCHER = os.environ.get("E2E_SPEECH_DISPATCHER", "speech-dispatcher")
GSETTINGS = os.environ.get("E2E_GSETTINGS", "gsettings")
LAUNCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_launcher.py")
# How long Orca may take to speak after a key.
SPEECH_PATIENCE_S = 10
# How long to listen for anything more after a key.
AFTERWORDS_S = 0.7
# Orca's share of one core while a run goes on with the focus on START.
ORCA_CPU_BOUND = 0.10

COUNT_SPOKEN = re.compile(r"COUNT (\d+)")


class Started:
    """The processes that the file started, ended in the reverse order."""

    def __init__(self):
        self.processes = []

    def start(self, command, **options):
        options.setdefault("stdout", subprocess.DEVNULL)
        options.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(command, preexec_fn=atspisession.die_with_parent, **options)
        self.processes.append(process)
        return process

    def end(self, process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        if process in self.processes:
            self.processes.remove(process)

    def end_all(self):
        for process in reversed(list(self.processes)):
            self.end(process)


STARTED = Started()


def start_window_manager():
    """openbox, once it manages the screen: a window mapped before that
    would never be given the focus, and Orca would hear nothing of it."""
    STARTED.start([OPENBOX, "--sm-disable"])

    def managing():
        check = subprocess.run([XPROP, "-root", "_NET_SUPPORTING_WM_CHECK"],
                               capture_output=True, text=True, timeout=START_PATIENCE_S,
                               check=False)
        return "window id" in check.stdout

    wait_until(managing, "openbox managing the screen", START_PATIENCE_S)


def start_speech_dispatcher(folder):
    """speech-dispatcher with espeak-ng into ALSA's null device, on a
    socket of its own; gives the address for its clients."""
    configuration = os.path.join(folder, "speech-dispatcher")
    shutil.copytree("/etc/speech-dispatcher", configuration)
    with open(os.path.join(configuration, "speechd.conf"), "a", encoding="utf-8") as conf:
        conf.write('\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                   'DefaultModule espeak-ng\n'
                   'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n')
    socket = os.path.join(folder, "speechd.sock")
    process = STARTED.start([SPEECH_DISPATCHER, "--run-single", "--timeout", "0",
                   "--config-dir", configuration, "--communication-method", "unix_socket",
                   "--socket-path", socket, "--pid-file", os.path.join(folder, "speechd.pid"),
                   "--log-dir", folder])
    wait_until(lambda: os.path.exists(socket), "speech-dispatcher's socket", START_PATIENCE_S)
    return process, "unix_socket:" + socket


class SpeechLog:
    """What Orca spoke, line by line, from the log that the launcher writes."""

    def __init__(self, path):
        self.path = path
        open(path, "w", encoding="utf-8").close()

    def spoken(self):
        """Everything spoken but the echo of keys."""
        with open(self.path, encoding="utf-8") as log:
            lines = [json.loads(line) for line in log if line.endswith("\n")]
        return [line["text"] for line in lines if line["kind"] == "speech"]

    def mark(self):
        return len(self.spoken())

    def since(self, mark):
        return self.spoken()[mark:]

    def wait_for(self, pattern, mark, what, patience=SPEECH_PATIENCE_S):
        """Everything spoken since `mark` up to the first line that matches
        `pattern`, once one does, and a little after it."""
        try:
            wait_until(lambda: any(re.search(pattern, line) for line in self.since(mark)),
                       f"Orca saying {what}", patience)
        except AssertionError as error:
            raise AssertionError(f"{error}; it said {self.since(mark)!r}") from None
        time.sleep(AFTERWORDS_S)
        return self.since(mark)


class Orca:
    def __init__(self, folder, display):
        self.speech = SpeechLog(os.path.join(folder, "speech.log"))
        preferences = os.path.join(folder, "orca")
        os.makedirs(preferences)
        self.dispatcher, address = start_speech_dispatcher(folder)
        environment = dict(os.environ, DISPLAY=display, SPEECHD_ADDRESS=address)
        self.process = STARTED.start(["/usr/bin/python3", LAUNCHER, preferences,
                                      self.speech.path], env=environment)
        self.speech.wait_for("Screen reader on", 0, "that it is on")

    def end(self):
        STARTED.end(self.process)
        STARTED.end(self.dispatcher)

    def cpu_seconds(self):
        with open(f"/proc/{self.process.pid}/stat", encoding="ascii") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


SERVER = None
DISPLAY = None
ORCA = None


def setUpModule():
    global SERVER, DISPLAY
    try:
        SERVER = atspisession.XServer()
        DISPLAY = SERVER.display
        os.environ["DISPLAY"] = DISPLAY
        start_window_manager()
        # Orca and Qt take their cue from GNOME's accessibility setting.
        subprocess.run([GSETTINGS, "set", "org.gnome.desktop.interface",
                        "toolkit-accessibility", "true"], check=True, timeout=START_PATIENCE_S)
    except BaseException:
        tearDownModule()
        raise


def tearDownModule():
    STARTED.end_all()
    if SERVER is not None:
        SERVER.close()


class OrcaTest(unittest.TestCase):
    def setUp(self):
        # An Orca of each test's own: one that has just seen another
        # program leave can stay deaf to the next for long on a busy
        # machine.
        global ORCA
        ORCA = Orca(tempfile.mkdtemp(dir=os.environ["XDG_RUNTIME_DIR"]), DISPLAY)
        self.addCleanup(ORCA.end)
        self.speech = ORCA.speech
        mark = self.speech.mark()
        self.program = STARTED.start([VIVARIUM], env=atspisession.program_environment(
            DISPLAY, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        self.addCleanup(self.close)
        search = subprocess.run([XDOTOOL, "search", "--sync", "--pid", str(self.program.pid),
                                 "--name", "^VIVARIUM$"], capture_output=True, text=True,
                                timeout=START_PATIENCE_S, check=True)
        self.window = search.stdout.split()[0]
        self.windows = search.stdout.split()
        # On a busy machine the program can take its focus before its
        # bridge to the accessibility bus is up, and Orca then hears nothing
        # of it: wait for both, and if Orca has not heard of the frame by
        # then, move the focus away and back as a user would.
        wait_until(lambda: atspisession.application_on_bus(self.program.pid),
                   "the program on the accessibility bus", START_PATIENCE_S)
        wait_until(self.window_active, "the window active", START_PATIENCE_S)
        try:
            self.speech.wait_for("^Board frame", mark, "the frame as the window opens")
        except AssertionError:
            print("Orca heard nothing of the window's focus; moving it away and back")
            mark = self.speech.mark()
            subprocess.run([XDOTOOL, "key", "Tab", "shift+Tab"], check=True,
                           timeout=SPEECH_PATIENCE_S)
            self.speech.wait_for("^Board frame", mark, "the frame as the focus comes back",
                                 START_PATIENCE_S)

    def window_active(self):
        active = subprocess.run([XDOTOOL, "getactivewindow"], capture_output=True, text=True,
                                timeout=START_PATIENCE_S, check=False)
        # The search finds Qt's window and the client leader it makes.
        return active.stdout.strip() in self.windows

    def accessible(self, matches):
        """The program's first accessible for which `matches` is true, read
        afresh from the program rather than from a cache."""
        application = atspisession.application_on_bus(self.program.pid)
        if application is None:
            raise AssertionError("the program is not on the accessibility bus")
        pyatspi = atspisession.atspi()
        application.setCacheMask(pyatspi.cache.NONE)
        found = pyatspi.findDescendant(application, lambda a: bool(a.name) and matches(a))
        if found is None:
            raise AssertionError("no such accessible in the program")
        return found

    def close(self):
        # Closed as a user closes it, so that Orca sees the program leave.
        subprocess.run([XDOTOOL, "key", "alt+F4"],
                       timeout=SPEECH_PATIENCE_S, check=False)
        try:
            self.program.wait(SPEECH_PATIENCE_S)
        except subprocess.TimeoutExpired:
            pass
        STARTED.end(self.program)

    def key(self, key, answer, what):
        """Presses `key` and gives what Orca says up to a line that matches
        `answer`, and a little after it."""
        mark = self.speech.mark()
        subprocess.run([XDOTOOL, "key", key], check=True, timeout=SPEECH_PATIENCE_S)
        return self.speech.wait_for(answer, mark, what)

    def tab_to(self, name, until=None):
        """Tabs on until Orca announces the control `name`; gives what it
        said of it, up to a line that matches `until` if one is given."""
        for _ in range(9):
            mark = self.speech.mark()
            said = self.key("Tab", r"\w", "the control after a Tab")
            if said and said[0].startswith(name):
                if until is None:
                    return said
                return self.speech.wait_for(until, mark, f"{name}: {until}")
        raise AssertionError(f"no Tab reached {name}")

    def click_board(self, x, y):
        subprocess.run([XDOTOOL, "mousemove", "--window", self.window, str(x), str(y), "click",
                        "1"], check=True, timeout=SPEECH_PATIENCE_S)


class Buttons(OrcaTest):
    """A button's words go into its accessible description, or follow its
    caption in its name where Qt's bridge sends a new name's text (Qt 6.5
    on), and Orca reads either: each expectation is taken from what the
    button tells over AT-SPI, and checked for the caption and the words."""

    def button(self, caption):
        """The button's name and description as AT-SPI gives them now, and
        its role as the running libatspi names it."""
        found = self.accessible(lambda a: a.name == caption or a.name.startswith(f"{caption}, "))
        return found.name, found.description, found.getLocalizedRoleName()

    def on_focus(self, caption, words):
        """What Orca says as `caption` takes the focus."""
        name, description, role = self.button(caption)
        self.assertIn(words, (description, name.removeprefix(f"{caption}, ")), "its words")
        return [f"{name} {role}."] + ([f"{description}."] if description else [])

    def on_change(self, caption, words):
        """What Orca says as the focused button changes to `caption`:
        the new description, or the button read again by its new name."""
        name, description, role = self.button(caption)
        self.assertIn(words, (description, name.removeprefix(f"{caption}, ")), "its words")
        return [description] if description else [f"{name} {role}."]

    def press_space(self, caption, words):
        said = self.key("space", re.escape(words), repr(words))
        self.assertEqual(self.on_change(caption, words), said)

    def test_each_button_says_what_it_does_and_each_zoom_state_differs(self):
        # Each row: the caption, then the words Orca speaks on focus.
        for caption, words in (("START", "Stopped; starts the run"),
                               ("縮小する", "Magnified board; shows the whole field"),
                               ("クリア", "Clears the field and the count")):
            with self.subTest(caption):
                said = self.tab_to(caption, until=re.escape(words))
                self.assertEqual(self.on_focus(caption, words), said)

        # The zoom button's words follow its state, both ways.
        self.tab_to("縮小する")
        for caption, words in (("拡大する", "Whole field; magnifies the board"),
                               ("縮小する", "Magnified board; shows the whole field")):
            with self.subTest(words):
                self.press_space(caption, words)

    def test_space_on_start_speaks_the_new_state_and_orca_keeps_quiet_while_running(self):
        self.tab_to("START")
        self.press_space("STOP", "Running; stops the run")
        before, at = ORCA.cpu_seconds(), time.monotonic()
        time.sleep(3)
        share = (ORCA.cpu_seconds() - before) / (time.monotonic() - at)
        print(f"Orca's CPU share during a run: {share:.3f} of a core")
        self.assertLess(share, ORCA_CPU_BOUND)
        self.press_space("START", "Stopped; starts the run")


class CountBox(OrcaTest):
    def test_an_empty_box_is_announced_by_its_name(self):
        self.assertEqual(["Generation count text."], self.tab_to("Generation count"))

    def test_the_count_is_read_whole(self):
        self.tab_to("START")
        self.key("space", "Running", "the run started")
        time.sleep(1)
        self.key("space", "Stopped", "the run stopped")
        said = self.tab_to("Generation count", until=COUNT_SPOKEN.pattern)
        spoken = [COUNT_SPOKEN.search(line) for line in said]
        counts = [int(match.group(1)) for match in spoken if match]
        self.assertTrue(counts, f"no count in {said!r}")
        self.assertEqual({self.count_box_text()}, {f"COUNT {count}" for count in counts})

    def count_box_text(self):
        # Read over AT-SPI, as a screen reader would.
        return self.accessible(lambda a: a.name == "Generation count").queryText().getText(0, -1)


class Window(OrcaTest):
    def test_the_title_command_reads_the_title(self):
        self.assertEqual(["VIVARIUM"], self.key("Insert+KP_Enter", "VIVARIUM", "the title"))


class Board(OrcaTest):
    def test_each_press_on_the_focused_board_is_followed_by_the_count(self):
        self.assertEqual(["Board.", "No live cells; edited with the mouse."],
                         self.tab_to("Board.", until="live cells"))
        # Three cells in the middle of the magnified board, about 20 pixels
        # a cell, in the frame that fills the window's left 500 pixels.
        for live, x in ((1, 210), (2, 250), (3, 290)):
            with self.subTest(live=live):
                mark = self.speech.mark()
                self.click_board(x, 250)
                words = "1 live cell" if live == 1 else f"{live} live cells"
                self.assertEqual([f"{words}; edited with the mouse"],
                                 self.speech.wait_for(words, mark, repr(words)))


if __name__ == "__main__":
    atspisession.main()
