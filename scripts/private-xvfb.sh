# shellcheck shell=bash
# Sourced by the shell scripts that start the program on an X server of their
# own (the screenshot, the running program's benchmarks, the package's tests),
# so that they start it and clean up after it in one way.
#
#   . scripts/private-xvfb.sh
#   work=$(mktemp -d); remove_at_exit "$work"
#   start_xvfb "$work" -screen 0 800x600x24 || exit 1   # exports DISPLAY
#   start_window "$work/program.log" env QT_QPA_PLATFORM=xcb program || exit 1
#
# Sourcing it sets the script's EXIT trap: the processes named to
# stop_at_exit end, the last named first (so the program goes before its X
# server), then the paths named to remove_at_exit go. A script that has more
# to end first sets its own trap and calls at_exit from it. An interrupt
# ends the script the same way.

at_exit_pids=()
at_exit_paths=()

stop_at_exit() {
  at_exit_pids+=("$@")
}

remove_at_exit() {
  at_exit_paths+=("$@")
}

at_exit() {
  local i
  for ((i = ${#at_exit_pids[@]} - 1; i >= 0; i--)); do
    kill "${at_exit_pids[i]}" 2>/dev/null || true
    wait "${at_exit_pids[i]}" 2>/dev/null || true
  done
  rm -rf "${at_exit_paths[@]}"
}
trap at_exit EXIT
trap 'exit 1' INT TERM HUP

# start_xvfb DIR [XVFB_OPTION...]: starts Xvfb on a display that it picks
# and that nothing else uses, reachable by its local sockets only, waits
# until it accepts connections (-displayfd writes the number then) and
# exports DISPLAY. Its log is DIR/xvfb.log; it stops at exit. Says why on
# standard error and returns 1 if the server does not come up in ten
# seconds.
start_xvfb() {
  local dir=$1 pid
  shift
  Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$dir/display" 2>"$dir/xvfb.log" &
  pid=$!
  stop_at_exit "$pid"
  for _ in $(seq 100); do
    if [ -s "$dir/display" ]; then
      DISPLAY=:$(head -n 1 "$dir/display")
      export DISPLAY
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$dir/xvfb.log" >&2
  echo "Xvfb did not start or gave no display number" >&2
  return 1
}

# start_window LOG COMMAND...: starts COMMAND, which starts the program on
# DISPLAY, with its output in LOG; it stops at exit. Sets program_pid, and
# window to the id of the window named VIVARIUM once that is mapped. Shows
# LOG on standard error and returns 1 if none is in thirty seconds.
start_window() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 &
  program_pid=$!
  stop_at_exit "$program_pid"
  if ! window=$(timeout 30 xdotool search --sync --name '^VIVARIUM$' | head -n 1) || [ -z "$window" ]; then
    cat "$log" >&2
    return 1
  fi
}
