#!/usr/bin/env bash
# Remakes docs/screenshot.png: starts the program on an X server of its own,
# presses a glider, a blinker and a beacon onto the board and photographs
# the window.
#
#   docs/take-screenshot.sh [PROGRAM] [OUTPUT]
#   (defaults: build/package/app/vivarium, as `make run` builds it,
#   and docs/screenshot.png)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$here/../build/package/app/vivarium}
output=${2:-$here/screenshot.png}

# shellcheck source=SCRIPTDIR/../scripts/private-xvfb.sh
. "$here/../scripts/private-xvfb.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vivarium-screenshot.XXXXXX")
remove_at_exit "$work"
start_xvfb "$work" -screen 0 800x600x24 || exit 1

start_window "$work/program.log" env QT_QPA_PLATFORM=xcb "$program" || {
  echo "no VIVARIUM window appeared on $DISPLAY" >&2
  exit 1
}

# The magnified board's cells are 19.64 pixels apart; its visible part
# starts 10 pixels from the window's left edge and 2 from its top.
press() {
  xdotool mousemove --window "$window" $((10 + $1 * 1964 / 100)) $((2 + $2 * 1964 / 100)) click 1
}
for cell in "12 10" "13 11" "11 12" "12 12" "13 12" \
            "4 4" "5 4" "6 4" \
            "18 17" "19 17" "18 18" "19 18" "20 19" "21 19" "20 20" "21 20"; do
  # shellcheck disable=SC2086  # two numbers, split on purpose
  press $cell
done
# The board repaints after each press; give the last one time to land.
sleep 0.5

import -window "$window" -strip "$output"
echo "wrote $output"
