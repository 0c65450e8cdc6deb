# shellcheck shell=bash
# A clean, minimal Debian root, as a fresh install has it, for the tests to
# install packages into. Sourced by the tests; they need root and debootstrap.
#
# The first run makes the root with debootstrap from the mirror that the
# machine's own apt uses and keeps it in the cache (a few minutes); each test
# works on a copy of its own. Packages downloaded into a copy are kept in the
# cache too, so a rerun fetches nothing it has fetched before.
#
#   VIVARIUM_TEST_CACHE   the cache folder (default /var/cache/vivarium-tests)

# ctest counts a test that exits with this status as skipped.
readonly skip_status=77

skip() {
  echo "SKIP: $*"
  exit "$skip_status"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cache=${VIVARIUM_TEST_CACHE:-/var/cache/vivarium-tests}
lock_timeout=(-o DPkg::Lock::Timeout=600)

# The machine's apt sources: the one-line file, the deb822 files and the
# one-line files beside it, as apt itself reads them.
apt_source_files() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    if [ -f "$file" ]; then echo "$file"; fi
  done
}

# The first Debian archive among the sources that carries the suite: its URI.
debian_mirror() {
  local suite=$1
  apt_source_files | while read -r file; do
    case $file in
      *.sources)
        awk -v suite="$suite" '
          function flush() {
            if (deb && uri != "" && (" " suites " ") ~ (" " suite " ")) { print uri; exit }
            deb = 0; uri = ""; suites = ""
          }
          /^[ \t]*$/ { flush(); next }
          /^Types:/ { deb = ($0 ~ /[ \t]deb([ \t]|$)/) }
          /^URIs:/ { uri = $2 }
          /^Suites:/ { suites = $0; sub(/^Suites:[ \t]*/, "", suites) }
          END { flush() }' "$file"
        ;;
      *)
        awk -v suite="$suite" '$1 == "deb" {
            line = $0; sub(/\[[^]]*\]/, "", line); split(line, field)
            if (field[3] == suite) { print field[2]; exit } }' "$file"
        ;;
    esac
  done | head -n 1
}

# Why no clean root can be made here, or nothing.
why_no_clean_root() {
  [ "$(id -u)" -eq 0 ] || { echo "making a Debian root needs root"; return; }
  command -v debootstrap >/dev/null || { echo "debootstrap is not installed"; return; }
  command -v chroot >/dev/null || { echo "chroot is not installed"; return; }
  [ -r /etc/os-release ] && . /etc/os-release
  [ "${VERSION_CODENAME:-}" = bookworm ] || { echo "the machine is not Debian 12"; return; }
  [ -n "$(debian_mirror bookworm)" ] || { echo "apt's sources name no mirror of bookworm"; return; }
}

in_root() {
  local root=$1
  shift
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"
}

# Makes the cached root unless it is there and was made from today's sources.
ensure_clean_root() {
  local pristine=$cache/bookworm-minbase stamp sources mirror fresh
  mkdir -p "$cache/archives"
  sources=$(apt_source_files | xargs cat | sha256sum | cut -d' ' -f1)
  stamp=$pristine.sources
  exec 9>"$cache/lock"
  flock 9
  if [ -d "$pristine" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$sources" ]; then
    flock -u 9
    return
  fi
  mirror=$(debian_mirror bookworm)
  echo "making a clean Debian 12 root from $mirror in $pristine (once; a few minutes)"
  fresh=$(mktemp -d "$cache/making.XXXXXX")
  # The root's own /, which apt's download user has to pass through.
  chmod 755 "$fresh"
  if ! debootstrap --variant=minbase bookworm "$fresh" "$mirror" >"$fresh.log" 2>&1; then
    tail -n 20 "$fresh.log" >&2
    rm -rf "$fresh" "$fresh.log"
    skip "debootstrap could not make a root from $mirror"
  fi
  # The same sources as the machine, so the package's versioned
  # dependencies on the libraries it was built against can be met.
  rm -f "$fresh/etc/apt/sources.list"
  apt_source_files | while read -r file; do
    cp "$file" "$fresh$file"
  done
  in_root "$fresh" apt-get "${lock_timeout[@]}" update -qq
  in_root "$fresh" apt-get "${lock_timeout[@]}" -y -qq upgrade >/dev/null
  in_root "$fresh" apt-get clean
  rm -rf "$pristine" "$fresh.log"
  mv "$fresh" "$pristine"
  echo "$sources" >"$stamp"
  flock -u 9
}

# A copy of the clean root at $1, its package lists brought up to date.
copy_clean_root() {
  local root=$1
  ensure_clean_root
  cp -a --reflink=auto "$cache/bookworm-minbase" "$root"
  chmod 755 "$root"
  in_root "$root" apt-get "${lock_timeout[@]}" update -qq
}

# The packages fetched before, from the cache into the copy's apt, and back
# the other way those fetched since.
fill_archives() {
  local archives=$1/var/cache/apt/archives
  find "$cache/archives" -maxdepth 1 -name '*.deb' -exec cp -l -t "$archives" {} + 2>/dev/null ||
    find "$cache/archives" -maxdepth 1 -name '*.deb' -exec cp -t "$archives" {} +
}
keep_archives() {
  find "$1/var/cache/apt/archives" -maxdepth 1 -name '*.deb' -exec cp -n -t "$cache/archives" {} +
}

# Installs into the copy, with the packages fetched before taken from the
# cache and those fetched now left there.
install_in_root() {
  local root=$1
  shift
  fill_archives "$root"
  in_root "$root" apt-get "${lock_timeout[@]}" install -y -qq "$@"
  keep_archives "$root"
}
