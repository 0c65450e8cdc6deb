#!/usr/bin/env bash
# Installs the Debian packages that one or more sets need; sets add up:
#
#   scripts/setup.sh run           building the program and its unit tests, and running it
#   scripts/setup.sh run test      and every test of `make test`
#   scripts/setup.sh run package   and making the Debian package
#   scripts/setup.sh run bench     and the benchmarks
#   scripts/setup.sh format        clang-format alone
#   scripts/setup.sh root          debootstrap alone, for the suite in another release's root
#   scripts/setup.sh               every set
#   scripts/setup.sh --list SET... the sets' packages, one a line; installs nothing
#
# Only packages that are missing are installed, with apt-get and nothing
# else. A package belongs to a set by one line of the table below.
set -euo pipefail

table() {
  cat <<'EOF'
# package                     sets             what for
g++                           run              make and git come first, by hand
cmake                         run
ninja-build                   run
qt6-base-dev                  run
libgl-dev                     run              Qt6Gui's CMake files look for OpenGL
libxcb1-dev                   run              the window hints and the display probe
qt6-tools-dev                 run              Qt's CMake package that builds the .qm files
qt6-l10n-tools                run              lrelease, which makes them from the .ts sources
libgtest-dev                  run              the unit tests, which every build builds
libgmock-dev                  run
fonts-vlgothic                run              the captions, as the package has them; the count box's test with it alone
qt6-translations-l10n         run              Qt's own texts (context menus) in the user's language
imagemagick                   test             import and convert, for screenshots
fonts-noto-cjk                test             a second Japanese face, as many desktops have beside VL Gothic
clang                         test             the Clang build of the suite: each release's own
clang-format                  test,format      the format check
xvfb                          test,bench       an X server of each test's own
xdotool                       test,bench
x11-utils                     test,bench       xwininfo, xprop
xclip                         test
weston                        test             a Wayland session for the platform choice
xwayland                      test
qt6-wayland                   test
at-spi2-core                  test,bench       the screen reader's view
dbus-daemon                   test,bench
dbus-bin                      test,bench
python3-pyatspi               test,bench
openbox                       test             the window managers the window is checked under
xfwm4                         test
metacity                      test
kwin-x11                      test
kwin-style-breeze             test
binutils-mingw-w64-x86-64     test             windres, for the Windows resource script
desktop-file-utils            test
appstream                     test
debootstrap                   test,root        the clean Debian roots: the package's, the other release's suite
dpkg-dev                      test,package     dpkg-shlibdeps, for the Depends field
file                          test,package
lintian                       test             the package test has lintian judge the .deb
orca                          test             Orca reading the program aloud in its test
x11-xkb-utils                 test             xkbcomp, which Orca 48 runs as it starts
speech-dispatcher             test             with espeak-ng behind speech-dispatcher
speech-dispatcher-espeak-ng   test
python3-speechd               test             without it Orca has no speech server
espeak-ng                     test
dbus-x11                      test
gsettings-desktop-schemas     test             GNOME's toolkit-accessibility setting
libglib2.0-bin                test             gsettings
golly                         bench            the benchmarks' yardstick
EOF
}

all_sets=(run test package bench format root)

usage() {
  sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0" >&2
  exit 2
}

list=false
sets=()
for argument; do
  case $argument in
    --list) list=true ;;
    run | test | package | bench | format | root) sets+=("$argument") ;;
    *) usage ;;
  esac
done
[ ${#sets[@]} -gt 0 ] || sets=("${all_sets[@]}")

packages=()
while read -r package in_sets _; do
  [[ -n $package && $package != '#'* ]] || continue
  for set in "${sets[@]}"; do
    if [[ ,$in_sets, == *,$set,* ]]; then
      packages+=("$package")
      break
    fi
  done
done <<<"$(table)"

if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: these packages are missing and installing them needs root or sudo:" >&2
  echo "  ${missing[*]}" >&2
  echo "Install them with: apt-get install ${missing[*]}" >&2
  exit 1
fi

# Another apt or an unattended upgrade may hold the locks for a while.
wait_seconds=600
lock=(-o "DPkg::Lock::Timeout=$wait_seconds")
export DEBIAN_FRONTEND=noninteractive

# apt-get update takes the option but does not wait for the package lists'
# lock as install waits for dpkg's, so it is tried again while that is held.
waited=0
until output=$("${as_root[@]}" apt-get "${lock[@]}" update -qq 2>&1); do
  if [[ $output != *"Could not get lock"* ]] || [ $waited -ge $wait_seconds ]; then
    echo "$output" >&2
    exit 1
  fi
  [ $waited -gt 0 ] || echo "Waiting for another apt to finish with the package lists"
  sleep 5
  waited=$((waited + 5))
done
[ -z "$output" ] || echo "$output"
"${as_root[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
