#!/usr/bin/python3
"""a11y-listener.py: listens to the accessibility bus as a screen reader does.

Registers for object:text-changed events of every program on the bus and
counts them. Prints `listening` once the registry has the registration, so
that a program started after that line sends it the events. On SIGTERM it
goes on until no event has come for 0.2 s, so that those already on their
way are counted too, and prints `text_changed_events: N`.

Needs a session in which the accessibility bus runs (see run-a11y-rounds)
and Debian's own Python, which has pyatspi.
"""

import signal
import sys

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

QUIET_MS = 200


def main():
    events = 0
    loop = GLib.MainLoop()

    def heard(_event):
        nonlocal events
        events += 1

    def finish_when_quiet():
        counted = events

        def check():
            nonlocal counted
            if events == counted:
                loop.quit()
                return GLib.SOURCE_REMOVE
            counted = events
            return GLib.SOURCE_CONTINUE

        GLib.timeout_add(QUIET_MS, check)
        return GLib.SOURCE_REMOVE

    pyatspi.Registry.registerEventListener(heard, "object:text-changed")
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, finish_when_quiet)
    print("listening", flush=True)
    loop.run()
    print(f"text_changed_events: {events}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
