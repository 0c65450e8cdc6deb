#!/usr/bin/env bash
# `make run` on a fresh machine: scripts/setup.sh's run set, installed in a
# clean, minimal Debian root, brings a Japanese face, without which two of
# the captions are empty boxes, as the package's own dependencies bring one;
# and a second set-up there finds nothing missing and installs nothing.
# Skips where no clean root can be made (see cleanroot.sh).
#
#   run-set-in-clean-root-test.sh SOURCE_DIR
set -euo pipefail

source_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/cleanroot.sh"

skip_without_clean_root
work_with_clean_root run-set
cp "$source_dir/scripts/setup.sh" "$root/tmp/setup.sh"

fill_archives "$root"
in_root "$root" bash /tmp/setup.sh run >"$work/first.log" 2>&1 ||
  { tail -n 30 "$work/first.log" >&2; fail "the set-up of the run set failed"; }
keep_archives "$root"
echo "the first set-up: $(grep -c '^Setting up' "$work/first.log" || true) packages set up"

faces=$(in_root "$root" fc-list :lang=ja family 2>&1) ||
  fail "fontconfig cannot list the fonts: $faces"
[ -n "$faces" ] || fail "after the run set no font has Japanese glyphs; the captions would be empty boxes"
echo "Japanese faces after the run set:"
sed 's/^/  /' <<<"$faces"

in_root "$root" bash /tmp/setup.sh run >"$work/second.log" 2>&1 ||
  { cat "$work/second.log" >&2; fail "the second set-up failed"; }
[ ! -s "$work/second.log" ] || { cat "$work/second.log" >&2; fail "the second set-up did something"; }
echo "the second set-up installed nothing"
