#!/usr/bin/python3
"""What a screen reader finds in the running program, over a real AT-SPI bus.

In a D-Bus session and on an Xvfb of its own (atspisession.py), the file
tells the session that a screen reader is listening, which turns Qt's AT-SPI
bridge on when the program starts, and for every test starts the real
program and reads it through pyatspi as a screen reader would. Pointer
presses on the board go through xdotool; everything else through AT-SPI.

By hand, with a built program:

    E2E_VIVARIUM=build/default/app/vivarium \\
        /usr/bin/python3 tests/e2e/screenreader_test.py [CLASS[.METHOD]]
"""

import os
import re
import subprocess
import tempfile
import time
import unittest

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import Atspi  # noqa: E402

import atspisession  # noqa: E402
from atspisession import (REACTION_PATIENCE_S, START_PATIENCE_S, pump,  # noqa: E402
                          wait_until)

VIVARIUM = os.environ.get("E2E_VIVARIUM", "vivarium")
XDOTOOL = os.environ.get("E2E_XDOTOOL", "xdotool")
IMPORT = os.environ.get("E2E_IMPORT", "import")
# The screen's refresh rate: Xvfb reports 60 Hz, and so does a usual desktop.
FRAMES_PER_S = 60
FRAME_S = 1 / FRAMES_PER_S
# While a run goes on, the count box tells assistive technology of its text
# once in this many milliseconds (ScreenReaderEvents::kRunPeriodMs).
COUNT_PERIOD_MS = 250

START, STOP = "START", "STOP"
SHRINK, MAGNIFY = "縮小する", "拡大する"
CLEAR = "クリア"
COUNT_BOX = "Generation count"
BOARD = "Board"
COUNT_TEXT = re.compile(r"^COUNT (\d+)$")


def role_name(role):
    """A role's name as the running libatspi gives it: 2.46 calls a push
    button "push button", 2.56 "button"."""
    return Atspi.role_get_name(role)


def caption_of(accessible):
    """What the control shows: a button's accessible name begins with its
    caption, which its words may follow after a comma (labelButton)."""
    name = accessible.name
    if accessible.getRole() == pyatspi.ROLE_PUSH_BUTTON:
        return name.split(", ", 1)[0]
    return name


def walk(accessible):
    yield accessible
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def action_named(accessible, name):
    actions = accessible.queryAction()
    for index in range(actions.nActions):
        if actions.getName(index) == name:
            return lambda: actions.doAction(index)
    raise AssertionError(f"{accessible.name!r} offers no {name} action")


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def next_generation(cells):
    """B3/S23 on the 100 x 100 field with dead cells beyond its edges."""
    neighbours = {}
    for column, row in cells:
        for near in ((column + dc, row + dr) for dc in (-1, 0, 1) for dr in (-1, 0, 1)
                     if dc or dr):
            neighbours[near] = neighbours.get(near, 0) + 1
    return frozenset((column, row) for (column, row), count in neighbours.items()
                     if 0 <= column < 100 and 0 <= row < 100
                     and (count == 3 or (count == 2 and (column, row) in cells)))


def described(live):
    count = {0: "No live cells", 1: "1 live cell"}.get(live, f"{live} live cells")
    return f"{count}; edited with the mouse"


# A row of ten cells, which becomes a pentadecathlon: from generation 2 on
# the field repeats every 15 generations, so what the board shows tells the
# generation modulo 15. All of it stays in sight in the magnified view.
ROW_OF_TEN = [(column, 50) for column in range(45, 55)]
RUN = [frozenset(ROW_OF_TEN)]
while len(RUN) < 17:
    RUN.append(next_generation(RUN[-1]))
assert next_generation(RUN[16]) == RUN[2], "the row of ten does not settle into period 15"
WATCHED = [(column, row) for column in range(40, 60) for row in range(44, 57)]
assert all(set(cells) <= set(WATCHED) for cells in RUN)


def generation_modulo_15(cells):
    """Which generation from the second on, modulo 15, leaves `cells`; None
    for a field that no generation of the row of ten leaves."""
    for generation in range(2, 17):
        if RUN[generation] == cells:
            return generation % 15
    return None


class Program:
    """The real program on the X server, as AT-SPI shows it."""

    def __init__(self, server):
        self.server = server
        self.runtime_dir = tempfile.TemporaryDirectory()
        self.process = subprocess.Popen(
            [VIVARIUM], env=atspisession.program_environment(
                server.display, XDG_RUNTIME_DIR=self.runtime_dir.name),
            stdout=subprocess.DEVNULL, preexec_fn=atspisession.die_with_parent)
        try:
            self._wait_until_shown()
            self.application = self._find_application()
            # Read every name, text and description afresh from the program
            # rather than from a cache that events keep up to date.
            self.application.setCacheMask(pyatspi.cache.NONE)
            self.controls = wait_until(self._controls, "the window's controls on the bus",
                                       START_PATIENCE_S)
        except BaseException:
            self.close()
            raise

    def _wait_until_shown(self):
        # The window must be mapped for pointer presses to land on it.
        search = subprocess.run(
            [XDOTOOL, "search", "--sync", "--onlyvisible", "--pid", str(self.process.pid),
             "--name", "^VIVARIUM$"],
            env=dict(os.environ, DISPLAY=self.server.display), capture_output=True, text=True,
            timeout=START_PATIENCE_S, check=False)
        if search.returncode != 0:
            raise AssertionError(f"no window named VIVARIUM came up: {search.stderr}")

    def _find_application(self):
        return wait_until(lambda: atspisession.application_on_bus(self.process.pid),
                          "the program on the accessibility bus", START_PATIENCE_S)

    def _controls(self):
        """Every accessible of the window that has a name, by the name it has
        now; None until the window's whole tree is there."""
        controls = {caption_of(accessible): accessible for accessible in walk(self.application)
                    if accessible.name}
        return controls if {START, BOARD, COUNT_BOX} <= controls.keys() else None

    def press(self, name):
        """Presses the button that read `name` when the window opened."""
        action_named(self.controls[name], "Press")()

    def count_text(self):
        return text_of(self.controls[COUNT_BOX])

    def _cell_centres(self, cells):
        """The screen pixel at the centre of each (column, row)'s disc, from
        where AT-SPI says that the board lies on the screen."""
        x, y, width, _ = self.controls[BOARD].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        border = 2
        pixels_per_unit = (width - 2 * border) / 1010
        return [(int(x + border + (10 * column + 5) * pixels_per_unit),
                 int(y + border + (10 * row + 5) * pixels_per_unit)) for column, row in cells]

    def click_cells(self, cells):
        chain = []
        for x, y in self._cell_centres(cells):
            chain += ["mousemove", str(x), str(y), "click", "--delay", "1", "1"]
        subprocess.run([XDOTOOL, *chain], env=dict(os.environ, DISPLAY=self.server.display),
                       timeout=REACTION_PATIENCE_S, check=True)

    def live_on_screen(self, cells):
        """Which of `cells` the screen shows with a dark-blue disc; None if
        one of them shows neither that nor the black board."""
        centres = self._cell_centres(cells)
        left, top = min(x for x, _ in centres), min(y for _, y in centres)
        width = max(x for x, _ in centres) - left + 1
        height = max(y for _, y in centres) - top + 1
        grab = subprocess.run(
            [IMPORT, "-display", self.server.display, "-window", "root", "-crop",
             f"{width}x{height}+{left}+{top}", "-depth", "8", "rgb:-"],
            capture_output=True, timeout=REACTION_PATIENCE_S, check=True).stdout
        live = set()
        for cell, (x, y) in zip(cells, centres):
            offset = 3 * ((y - top) * width + (x - left))
            pixel = tuple(grab[offset:offset + 3])
            if pixel == (0, 0, 0x80):
                live.add(cell)
            elif pixel != (0, 0, 0):
                return None
        return frozenset(live)

    def close(self):
        self.process.kill()
        self.process.wait()
        self.runtime_dir.cleanup()


SERVER = None


def setUpModule():
    global SERVER
    atspisession.tell_session_a_screen_reader_listens()
    SERVER = atspisession.XServer()


def tearDownModule():
    if SERVER is not None:
        SERVER.close()


class ScreenReaderTest(unittest.TestCase):
    def setUp(self):
        self.program = Program(SERVER)
        self.addCleanup(self.program.close)

    def run_until_count_reaches(self, count):
        self.program.press(START)
        wait_until(lambda: self.shown_count() >= count, f"the count box showing COUNT {count}")
        self.stop()

    def shown_count(self):
        match = COUNT_TEXT.match(self.program.count_text())
        return int(match.group(1)) if match else -1

    def stop(self):
        run_button = self.program.controls[START]
        self.program.press(START)
        wait_until(lambda: caption_of(run_button) == START, "the run button reading START again")

    def resting(self, read, what):
        """What `read` gives once two reads a frame apart agree."""
        previous = None

        def settled():
            nonlocal previous
            value, previous = previous, read()
            pump(2 * FRAME_S)
            return value == previous and value is not None and (value,)

        return wait_until(settled, f"{what} coming to rest")[0]

    def resting_count(self):
        text = self.resting(self.program.count_text, "the count box")
        match = COUNT_TEXT.match(text)
        self.assertTrue(match, f"the count box reads {text!r}")
        return int(match.group(1))

    def resting_generation_on_screen(self):
        """The generation modulo 15 that the board shows once the screen has
        stopped changing, with the row of ten run from the start."""
        cells = self.resting(lambda: self.program.live_on_screen(WATCHED), "the board")
        generation = generation_modulo_15(cells)
        self.assertIsNotNone(generation, f"the board shows no generation of the row: {cells}")
        return generation


class Controls(ScreenReaderTest):
    def test_every_focusable_control_has_a_name(self):
        # Each row: what the control is, its role (None: whichever), its name.
        expected = [
            ("run button", role_name(Atspi.Role.PUSH_BUTTON), START),
            ("zoom button", role_name(Atspi.Role.PUSH_BUTTON), SHRINK),
            ("clear button", role_name(Atspi.Role.PUSH_BUTTON), CLEAR),
            ("count box", role_name(Atspi.Role.TEXT), COUNT_BOX),
            ("horizontal bar", role_name(Atspi.Role.SCROLL_BAR), "Pan the board left and right"),
            ("vertical bar", role_name(Atspi.Role.SCROLL_BAR), "Pan the board up and down"),
            ("frame", None, "Board frame"),
            ("board", None, BOARD),
        ]
        focusable = [accessible for accessible in walk(self.program.application)
                     if accessible.getState().contains(pyatspi.STATE_FOCUSABLE)]
        self.assertEqual([], [accessible.getRoleName() for accessible in focusable
                              if not accessible.name], "focusable controls without a name")
        found = {caption_of(accessible): accessible.getRoleName() for accessible in focusable}
        for row, role, name in expected:
            with self.subTest(row):
                self.assertIn(name, found)
                if role is not None:
                    self.assertEqual(role, found[name])
        self.assertEqual(len(expected), len(focusable))

    def test_each_bar_is_named_for_the_direction_it_lies_in(self):
        # AT-SPI has no orientation for Qt's bars; their extents tell it.
        for name, lies_across in (("Pan the board left and right", True),
                                  ("Pan the board up and down", False)):
            with self.subTest(name):
                _, _, width, height = self.program.controls[name].queryComponent().getExtents(
                    pyatspi.DESKTOP_COORDS)
                self.assertEqual(lies_across, width > height, f"{width} x {height} pixels")

    def test_the_bars_report_their_range_and_start_in_the_middle(self):
        for name in ("Pan the board left and right", "Pan the board up and down"):
            with self.subTest(name):
                value = self.program.controls[name].queryValue()
                self.assertEqual((0, 3030, 1515),
                                 (value.minimumValue, value.maximumValue, value.currentValue))

    def test_the_buttons_press_action_toggles_their_captions(self):
        # Each row: the button's first caption, and the one a press gives it.
        for row, first, second in (("run button", START, STOP),
                                   ("zoom button", SHRINK, MAGNIFY)):
            with self.subTest(row):
                button = self.program.controls[first]
                for caption in (second, first):
                    self.program.press(first)
                    wait_until(lambda: caption_of(button) == caption,
                               f"the {row} reading {caption}")

    def test_the_clear_buttons_press_action_empties_the_count_box(self):
        self.run_until_count_reaches(3)
        self.assertRegex(self.program.count_text(), COUNT_TEXT)
        self.program.press(CLEAR)
        wait_until(lambda: self.program.count_text() == "", "the count box emptied")
        self.assertEqual(CLEAR, caption_of(self.program.controls[CLEAR]))


class BoardDescription(ScreenReaderTest):
    def description(self):
        return self.program.controls[BOARD].description

    def reads(self, wanted):
        wait_until(lambda: self.description() == wanted,
                   f"the board described as {wanted!r} (it reads {self.description()!r})")

    def test_tells_how_many_cells_live_after_presses_a_run_and_a_clear(self):
        self.reads(described(0))
        pressed = 0
        for count in (1, 3, len(ROW_OF_TEN)):
            self.program.click_cells(ROW_OF_TEN[pressed:count])
            pressed = count
            self.reads(described(count))

        # While the row runs, the description keeps up with it: it reads
        # only live counts of the run's generations, and changes with them.
        self.program.press(START)
        during = {described(len(cells)) for cells in RUN}
        seen = set()

        def following():
            description = self.description()
            self.assertIn(description, during, "during the run")
            seen.add(description)
            return len(seen) >= 3

        wait_until(following, "the description following the run")
        self.stop()
        shown = RUN[2 + (self.resting_generation_on_screen() - 2) % 15]
        self.reads(described(len(shown)))
        pump(2 * FRAME_S)
        self.assertEqual(described(len(shown)), self.description(), "a frame later")

        self.program.press(CLEAR)
        self.reads(described(0))


    def test_a_change_reaches_the_bus_once_with_its_text(self):
        # Qt 6.4's bridge sends the board's own reference where the new text
        # belongs, and the program sends the text as well, over Qt's
        # connection; Qt 6.5's sends the text itself, and a copy beside it
        # would reach a screen reader as a duplicate that it drops.
        board = self.program.controls[BOARD]
        heard = []

        def listen(event):
            if event.source == board:
                heard.append(event.any_data)

        kind = "object:property-change:accessible-description"
        pyatspi.Registry.registerEventListener(listen, kind)
        self.addCleanup(pyatspi.Registry.deregisterEventListener, listen, kind)
        self.program.click_cells(ROW_OF_TEN[:1])
        self.reads(described(1))
        wait_until(lambda: described(1) in heard,
                   f"a description change with the text {described(1)!r} (heard {heard!r})")
        # Anything more for the one change would have come by now.
        pump(1)
        texts = [data for data in heard if isinstance(data, str)]
        print(f"description changes on the bus for one press: {len(heard)}, "
              f"{len(texts)} with the text")
        self.assertEqual([described(1)], texts, "the changes with text")
        self.assertLessEqual(len(heard), 2, f"changes on the bus: {heard!r}")


class CountBox(ScreenReaderTest):
    def listen_to_count_box(self):
        """Lists the text-changed:insert events of the count box as they
        come, each with its time and the text inserted."""
        box = self.program.controls[COUNT_BOX]
        inserts = []

        def heard(event):
            if event.source == box and event.type == "object:text-changed:insert":
                inserts.append((time.monotonic(), event.any_data))

        pyatspi.Registry.registerEventListener(heard, "object:text-changed")
        self.addCleanup(pyatspi.Registry.deregisterEventListener, heard, "object:text-changed")
        return inserts

    def test_changes_its_text_a_few_times_a_second_while_running(self):
        inserts = self.listen_to_count_box()
        self.program.press(START)
        wait_until(lambda: inserts, "a first text-changed event of the count box")
        start = time.monotonic()
        pump(2)
        end = time.monotonic()
        self.stop()
        per_second = sum(1 for at, _ in inserts if start <= at < end) / (end - start)
        print(f"count box text-changed:insert events: {per_second:.1f} a second")
        # The screen shows every frame's count; a screen reader hears it
        # once a period, which keeps it from falling behind.
        self.assertLessEqual(per_second, 1.25 * 1000 / COUNT_PERIOD_MS,
                             "more text changes than one a period")
        # A box that fell silent would pass the bound too.
        self.assertGreaterEqual(per_second, 0.5 * 1000 / COUNT_PERIOD_MS,
                                "the count box hardly announces the run")

    def test_after_stop_reads_the_count_of_the_generation_shown(self):
        inserts = self.listen_to_count_box()
        self.program.click_cells(ROW_OF_TEN)
        self.run_until_count_reaches(20)
        count = self.resting_count()
        self.assertEqual(count % 15, self.resting_generation_on_screen(),
                         f"COUNT {count} against the board, modulo 15")
        self.assertTrue(inserts, "the count box announced nothing")
        self.assertEqual(f"COUNT {count}", inserts[-1][1], "the last text announced")


if __name__ == "__main__":
    atspisession.main()
