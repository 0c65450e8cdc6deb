#!/usr/bin/env bash
# Has lintian judge the Debian package that build-package.sh left in
# PACKAGE_DIR, unpacks it into a scratch folder (nothing is installed),
# checks what it holds and how its program is built, and that the unpacked
# program opens its window, with its icon, on an X server of its own.
#
#   package-test.sh PACKAGE_DIR LINTIAN APP_ID VERSION HARDENED
#
# HARDENED is 1 for a build with VIVARIUM_HARDEN, whose program must show
# Debian's hardening, else 0.
set -euo pipefail

package_dir=$1 lintian=$2 app_id=$3 version=$4 hardened=$5

# shellcheck source=SCRIPTDIR/../../scripts/private-xvfb.sh
. "$(dirname "$0")/../../scripts/private-xvfb.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vivarium-package.XXXXXX")
remove_at_exit "$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

debs=("$package_dir"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
echo "judging $(basename "$deb")"

# Debian's own judge: any error or warning fails; the rest is shown.
if ! "$lintian" --fail-on error,warning --display-info --tag-display-limit 0 "$deb" \
  >"$work/lintian.log" 2>&1; then
  cat "$work/lintian.log" >&2
  fail "lintian finds errors or warnings"
fi
grep -v 'running with root privileges' "$work/lintian.log" || true

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = vivarium ] || fail "package name is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "version is '$(field Version)', expected $version"
depends=$(field Depends)
# Without a Japanese font two captions are empty boxes, also where
# recommendations are not installed.
grep -qE '(^|, )fonts-vlgothic \| fonts-japanese-gothic(,|$)' <<<"$depends" \
  || fail "Depends lacks a Japanese font: $depends"
# Qt loads the X11 platform plugin at run time, out of dpkg-shlibdeps' sight,
# so the package that ships it has to be among the linked libraries' ones.
xcb_plugin_package=$(dpkg -S 'qt6/plugins/platforms/libqxcb.so' | head -n 1 | cut -d: -f1) \
  || fail "no installed package ships Qt 6's xcb platform plugin"
# Qt's own texts come from its translations, which nothing links.
for needed in libqt6widgets6 libqt6gui6 libc6 "$xcb_plugin_package" qt6-translations-l10n; do
  [[ ",$depends," =~ [,\ ]$needed[\ ,] ]] || fail "Depends lacks $needed: $depends"
done
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no maintainer or description"

# What it holds.
root=$work/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/games/vivarium
entry=$root/usr/share/applications/$app_id.desktop
doc=$root/usr/share/doc/vivarium
[ -x "$program" ] || fail "no program at /usr/games/vivarium"
[ -f "$entry" ] || fail "no desktop entry at /usr/share/applications/$app_id.desktop"
[ -f "$root/usr/share/metainfo/$app_id.metainfo.xml" ] || fail "no metainfo"
for size in 16 32 64 128; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
  [ -f "$icon" ] || fail "no ${size} px icon"
  file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "$icon: $(file -b "$icon")"
done
for compressed in "$doc/changelog.gz" "$root/usr/share/man/man6/vivarium.6.gz"; do
  gzip -t "$compressed" 2>/dev/null || fail "no compressed $compressed"
done
[[ $(zcat "$doc/changelog.gz" | head -n 1) == "vivarium ($version) "* ]] \
  || fail "the changelog does not begin with $version"
grep -q '^License: MIT$' "$doc/copyright" || fail "the copyright file names no MIT licence"

# No search path of its own for the loader; and where hardened, built as
# Debian builds: full RELRO, PIE, stack protector and fortified calls.
dynamic=$(readelf -d "$program")
! grep -qE '\((RPATH|RUNPATH)\)' <<<"$dynamic" || fail "the program carries a library search path"
if [ "$hardened" = 1 ]; then
  grep -qE 'FLAGS_1.*\bNOW\b.*\bPIE\b' <<<"$dynamic" || fail "not PIE with immediate binding"
  readelf -lW "$program" | grep -q GNU_RELRO || fail "no RELRO segment"
  symbols=$(readelf --dyn-syms -W "$program")
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"
  grep -qE '__[a-z]+_chk@' <<<"$symbols" || fail "no fortified functions"
else
  echo "not a hardened build: its hardening is not checked"
fi

# The entry starts the packaged program and names the packaged icon.
[ "$(sed -n 's/^Exec=//p' "$entry")" = vivarium ] || fail "the entry does not start vivarium"
[ "$(sed -n 's/^Icon=//p' "$entry")" = "$app_id" ] || fail "the entry names another icon"

# The unpacked program on an X server of its own: Xvfb picks a free display
# and writes its number once it accepts connections.
start_xvfb "$work" -screen 0 800x600x24 || fail "no X server of its own"

start_window "$work/program.log" env QT_QPA_PLATFORM=xcb "$program" ||
  fail "no VIVARIUM window appeared on $DISPLAY"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after showing its window"

# The desktop matches the window to its entry by the window's class.
wm_class=$(xprop -id "$window" WM_CLASS) || fail "cannot read the window's class"
startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ $wm_class == *", \"$startup_class\"" ]] || fail "entry's StartupWMClass $startup_class, window's $wm_class"

# The window carries the program's icon in both sizes.
icon_sizes=$(xprop -id "$window" _NET_WM_ICON | { grep -o 'Icon ([0-9]* x [0-9]*)' || true; } | sort -u)
for size in 16 32; do
  grep -qx "Icon ($size x $size)" <<<"$icon_sizes" || fail "window icon lacks $size x $size: $icon_sizes"
done
echo "window $window on $DISPLAY with icon sizes:" $icon_sizes
