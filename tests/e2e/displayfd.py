"""The display number that an Xvfb started with -displayfd writes to a pipe."""

import os
import select
import time


def read_display(read_end, patience_s):
    """Reads ':N' from the pipe's read end and closes it; None if none came in time."""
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
