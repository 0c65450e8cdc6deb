#!/usr/bin/python3
"""Starts Orca as /usr/bin/orca does, less its look for other instances of
the same user, and writes everything Orca speaks to a file.

    orca_launcher.py PREFERENCES_DIR SPEECH_LOG

/usr/bin/orca refuses to start while the user runs another Orca, and its
--replace kills every other one; this leaves both alone, so that a test can
run an Orca of its own beside a user's. Each line of the log is the time
(seconds since the epoch) and what Orca spoke, "SPEECH OUTPUT: '...'".
"""

import logging
import os
import sys

from orca import debug, orca


def main():
    preferences, speech_log = sys.argv[1], sys.argv[2]
    handler = logging.FileHandler(speech_log)
    handler.setFormatter(logging.Formatter("%(created).3f %(message)s"))
    logging.getLogger("speech").addHandler(handler)
    # Warnings and worse go to standard error; Orca's full debug output
    # (ORCA_DEBUG_LEVEL=800, for a look by hand) slows it down badly.
    debug.debugLevel = int(os.environ.get("ORCA_DEBUG_LEVEL", debug.LEVEL_WARNING))
    manager = orca.getSettingsManager()
    # No braille display is there to look for, again and again.
    manager.activate(preferences, {"enableBraille": False})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
