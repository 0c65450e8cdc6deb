#!/usr/bin/env bash
# Builds the Debian package from a build tree into OUT_DIR, emptied first, so
# that the package tests all judge one and the same .deb.
#
#   build-package.sh CPACK BUILD_DIR OUT_DIR
set -euo pipefail

cpack=$1 build_dir=$2 out=$3

rm -rf "$out"
mkdir -p "$out"
if ! "$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out/cpack" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  echo "FAIL: cpack could not build the package" >&2
  exit 1
fi
debs=("$out"/cpack/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: expected one .deb, found: ${debs[*]}" >&2
  exit 1
fi
mv "${debs[0]}" "$out/"
rm -rf "$out/cpack"
echo "built $(basename "${debs[0]}")"
