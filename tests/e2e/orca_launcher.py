#!/usr/bin/python3
"""Starts Orca as /usr/bin/orca does, less its look for other instances of
the same user, and writes everything Orca speaks to a file.

    orca_launcher.py PREFERENCES_DIR SPEECH_LOG

/usr/bin/orca refuses to start while the user runs another Orca, and its
--replace kills every other one; this leaves both alone, so that a test can
run an Orca of its own beside a user's. Each line of the log is a JSON
object: "at" (seconds since the epoch), "kind" ("speech", or "echo" for the
echo of a key or a character) and "text".

Orca's modules have changed their names over the releases; the launcher
takes whichever the installed Orca has, and imports them in the order that
its own /usr/bin/orca does (another order is circular in some releases).
"""

import functools
import json
import os
import sys
import threading
import time

from orca import debug


def settings_manager():
    try:
        # Orca 48 and later: a module of its own, after what it depends on.
        from orca import debugging_tools_manager, messages, script_manager, settings  # noqa: F401
        from orca import settings_manager as module
    except ImportError:
        module = None
    if module is not None and hasattr(module, "get_manager"):
        return module.get_manager()
    # Before: Orca's main module hands it out.
    from orca import orca  # noqa: PLC0415
    return orca.getSettingsManager()


def first_attribute(owner, *names):
    for name in names:
        if hasattr(owner, name):
            return name
    raise AttributeError(f"{getattr(owner, '__name__', type(owner).__name__)} has none of {names}")


class SpeechLog:
    def __init__(self, path):
        self.file = open(path, "a", encoding="utf-8", buffering=1)
        self.lock = threading.Lock()

    def write(self, kind, text):
        line = json.dumps({"at": round(time.time(), 3), "kind": kind, "text": str(text)},
                          ensure_ascii=False)
        with self.lock:
            self.file.write(line + "\n")

    def wrap(self, module, name, kind, text_of):
        """Has module.name, which callers look up on the module each time,
        log what it speaks before it speaks."""
        original = getattr(module, name)

        @functools.wraps(original)
        def logged(*args, **options):
            self.write(kind, text_of(*args))
            return original(*args, **options)

        setattr(module, name, logged)


def key_name(event, *_):
    for name in ("get_key_name", "getKeyName"):
        if hasattr(event, name):
            return getattr(event, name)()
    return getattr(event, "event_string", "")


def main():
    preferences, speech_log = sys.argv[1], sys.argv[2]
    # Warnings and worse go to standard error; Orca's full debug output
    # (ORCA_DEBUG_LEVEL=800, for a look by hand) slows it down badly.
    debug.debugLevel = int(os.environ.get("ORCA_DEBUG_LEVEL", debug.LEVEL_WARNING))
    manager = settings_manager()
    from orca import speech  # noqa: PLC0415

    log = SpeechLog(speech_log)
    log.wrap(speech, "_speak", "speech", lambda text, *_: text)
    log.wrap(speech, first_attribute(speech, "speak_key_event", "speakKeyEvent"), "echo", key_name)
    log.wrap(speech, first_attribute(speech, "speak_character", "speakCharacter"), "echo",
             lambda character, *_: character)
    # No braille display is there to look for, again and again.
    manager.activate(preferences, {"enableBraille": False})
    prefs_dir = getattr(manager, first_attribute(manager, "get_prefs_dir", "getPrefsDir"))()
    sys.path.insert(0, prefs_dir)
    from orca import orca  # noqa: PLC0415
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
