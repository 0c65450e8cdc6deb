#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing, benchmarking
# and `make format` need.
# Only packages that are missing are installed; nothing is fetched any other way.
set -euo pipefail

packages=(
  build-essential cmake ninja-build g++ clang-14 clang-format
  libgtest-dev libgmock-dev
  qt6-base-dev libgl-dev libxcb1-dev
  fonts-noto-cjk
  xvfb xdotool x11-utils xclip imagemagick
  weston xwayland qt6-wayland
  at-spi2-core dbus-daemon dbus-bin python3-pyatspi
  openbox xfwm4 metacity kwin-x11 kwin-style-breeze
  icoutils binutils-mingw-w64-x86-64
  desktop-file-utils appstream dpkg-dev file
  golly
  # Qt's translation tools: lrelease and the CMake package that builds the
  # .qm files from the .ts sources.
  qt6-tools-dev qt6-l10n-tools
  # Test only: Orca reading the program aloud in the end-to-end test, with
  # espeak-ng behind speech-dispatcher and GNOME's accessibility setting.
  orca speech-dispatcher speech-dispatcher-espeak-ng python3-speechd espeak-ng
  dbus-x11 gsettings-desktop-schemas libglib2.0-bin
)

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

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
