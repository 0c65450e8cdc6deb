#!/usr/bin/env bash
# Runs the debug suite in a clean Debian root of a release, as a fresh
# machine of that release runs it: `make test-debian13` runs it in a trixie
# root from a Debian 12 machine.
#
#   scripts/test-in-root.sh RELEASE [CTEST_ARGUMENT...]
#
# The root is a copy of the minimal root that the package tests make with
# debootstrap (tests/package/cleanroot.sh), kept in the same cache as
# RELEASE-suite with what the set-up installed in it and the build tree, so
# that a rerun installs only what is missing and builds only what changed; it
# is made anew when the minimal root is. The working tree as git sees it, its
# tracked files and the untracked ones that are not ignored, is copied to
# /src in the root. Every test that needs a display, a window manager, Orca
# or a clean root runs there as on the machine. With CI set, the release and
# Clang presets are built there too, for the warnings of that release's
# compilers, and its clang-format checks the sources. Needs root and
# debootstrap.
set -euo pipefail

[ $# -ge 1 ] || { sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0" >&2; exit 2; }
release=$1
shift
source_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$source_dir/tests/package/cleanroot.sh"

# Here a root that cannot be made is a failure, not a skipped test.
skip() {
  fail "$*"
}

reason=$(why_no_clean_root)
[ -z "$reason" ] || fail "no Debian $release root can be made here: $reason"

root=$cache/$release-suite
mkdir -p "$cache"
# One run at a time in the root.
exec 8>"$root.lock"
flock 8

ensure_clean_root "$release"
pristine=$cache/$release-minbase
if [ ! -d "$root" ] || [ "$(cat "$root.from" 2>/dev/null)" != "$(cat "$pristine.sources")" ]; then
  echo "making the $release suite's root from $pristine"
  rm -rf "$root" "$root.from"
  flock "$cache/lock" cp -a --reflink=auto "$pristine" "$root.new"
  mv "$root.new" "$root"
  cp "$pristine.sources" "$root.from"
fi

mounted=()
cleanup() {
  local process i
  # Whatever the suite left running in the root ends with it.
  for process in /proc/[0-9]*; do
    if [ "$(readlink "$process/root" 2>/dev/null)" = "$root" ]; then
      kill -KILL "${process#/proc/}" 2>/dev/null || true
    fi
  done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[i]}" || true
  done
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
mount_in_root() {
  local target=$root${*: -1}
  "${@:1:$#-1}" "$target"
  mounted+=("$target")
}
mount_in_root mount -t proc proc /proc
mount_in_root mount -t sysfs sysfs /sys
mount_in_root mount --bind /dev /dev
mount_in_root mount --bind /dev/pts /dev/pts
mount_in_root mount -t tmpfs -o mode=1777 tmpfs /dev/shm

# The working tree. A file whose content changed is copied with a new mtime,
# and only such a file, so that the build tree in the root rebuilds what
# changed and nothing else, whatever the mtimes on the machine; what is gone
# from the tree goes from /src.
src=$root/src
mkdir -p "$src"
work=$(mktemp -d)
trap 'rm -rf "$work"; cleanup' EXIT
listed=$work/files
(
  cd "$source_dir"
  git ls-files -z -co --exclude-standard | while IFS= read -r -d '' file; do
    if [ -f "$file" ]; then printf '%s\0' "$file"; fi
  done
) >"$listed"
mkdir "$work/tree"
(cd "$source_dir" && tar --null -T "$listed" -cf -) | tar -xf - -C "$work/tree"
while IFS= read -r -d '' file; do
  if ! cmp -s "$work/tree/$file" "$src/$file"; then
    mkdir -p "$(dirname "$src/$file")"
    cp --preserve=mode "$work/tree/$file" "$src/$file"
    touch "$src/$file"
  fi
done <"$listed"
(cd "$src" && find . -path ./build -prune -o -type f -printf '%P\0') |
  sort -z | comm -z -23 - <(sort -z "$listed") | (cd "$src" && xargs -0r rm -f)

in_suite_root() {
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive CI="${CI:-}" "$@"
}
echo "the suite in $root: $(in_suite_root sh -c '. /etc/os-release && echo "$PRETTY_NAME"')"
setup_log=$root.setup.log
if ! in_suite_root bash -c 'cd /src && scripts/setup.sh run test' >"$setup_log" 2>&1; then
  tail -n 30 "$setup_log" >&2
  fail "the set-up failed in the root; its output is in $setup_log"
fi
grep -m 1 '^Installing missing' "$setup_log" || true
status=0
if [ -n "${CI:-}" ]; then
  grep -z '\.\(cpp\|h\)$' "$listed" |
    in_suite_root bash -c 'cd /src && xargs -0r clang-format --dry-run -Werror' || status=$?
  for preset in release clang; do
    in_suite_root bash -c "cd /src && cmake --preset $preset >/dev/null && cmake --build --preset $preset" ||
      status=$?
  done
fi
in_suite_root bash -c 'cd /src && cmake --preset default >/dev/null && cmake --build --preset default &&
  ctest --preset default --parallel "$(nproc)" "$@"' ctest "$@" || status=$?
exit $status
