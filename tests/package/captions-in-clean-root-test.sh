#!/usr/bin/env bash
# Installs the Debian package into a clean, minimal Debian root of the
# machine's release without its recommended packages, as many containers and
# small systems install, starts the program from there on an X server of the
# machine and reads the two Japanese buttons from the screen: every glyph of
# each caption must differ from the others, which empty boxes for missing
# glyphs never do.
# Skips where no clean root can be made (see cleanroot.sh).
#
#   captions-in-clean-root-test.sh PACKAGE_DIR
#
# PACKAGE_DIR holds the package that build-package.sh made.
set -euo pipefail

package_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/cleanroot.sh"

skip_without_clean_root

# shellcheck source=SCRIPTDIR/../../scripts/private-xvfb.sh
. "$here/../../scripts/private-xvfb.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vivarium-clean-root.XXXXXX")
remove_at_exit "$work"

debs=("$package_dir"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"

root=$work/root
copy_clean_root "$root"
cp "${debs[0]}" "$root/tmp/"
install_in_root "$root" --no-install-recommends "/tmp/$(basename "${debs[0]}")" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt-get could not install the package"; }
program=$(in_root "$root" dpkg -L vivarium | grep -E '/bin/vivarium$|/games/vivarium$' | head -n 1)
[ -n "$program" ] || fail "the package holds no vivarium program"
echo "installed $(basename "${debs[0]}"), $(grep -c "^Setting up" "$work/apt.log") packages in all; its fonts:"
in_root "$root" fc-list : family 2>/dev/null | sort -u | sed 's/^/  /'

# The X server runs on the machine; the program in the root reaches it
# through its abstract socket, which a chroot shares.
start_xvfb "$work" -dpi 96 -screen 0 800x600x24 || fail "no X server of its own"

start_window "$work/program.log" \
  chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb "$program" ||
  fail "no VIVARIUM window appeared on $DISPLAY"
read -r left top < <(xwininfo -id "$window" |
  awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')

# The buttons at 96 dots per inch: 15 twips a pixel, each 855 x 375 twips at
# left 8160, "縮小する" at top 840 and "クリア" at top 1320; the inside of
# each, three pixels in from its edges.
inside() {
  convert "$work/screen.png" -crop "51x19+$((left + 544 + 3))+$((top + $1 + 3))" +repage \
    -colorspace Gray -depth 8 "pgm:$2"
}
# The window is drawn soon after it maps; a caption with no ink yet is
# looked at again.
status=1
for _ in $(seq 20); do
  import -window root "$work/screen.png"
  inside 56 "$work/zoom.pgm"
  inside 88 "$work/clear.pgm"
  status=0
  python3 "$here/distinctglyphs.py" "$work/zoom.pgm" 4 縮小する >"$work/glyphs.log" || status=$?
  python3 "$here/distinctglyphs.py" "$work/clear.pgm" 3 クリア >>"$work/glyphs.log" || status=$?
  grep -q 'no ink' "$work/glyphs.log" || break
  sleep 0.25
done
cat "$work/glyphs.log"
if [ "$status" -ne 0 ]; then
  shot=$package_dir/captions-in-clean-root.png
  cp "$work/screen.png" "$shot"
  fail "the Japanese captions do not show as text; the screen is in $shot"
fi
kill -0 "$program_pid" 2>/dev/null || fail "the program ended while its window was read"
