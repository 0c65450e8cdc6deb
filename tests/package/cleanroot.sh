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

# The machine's Debian release, by its codename (bookworm, trixie, ...).
machine_release() {
  (
    [ -r /etc/os-release ] && . /etc/os-release
    [ "${ID:-}" = debian ] && echo "${VERSION_CODENAME:-}"
  )
}

# The release that the clean roots are made of: the machine's own, unless
# VIVARIUM_ROOT_RELEASE names another.
root_release() {
  echo "${VIVARIUM_ROOT_RELEASE:-$(machine_release)}"
}

# The apt sources of a root of `release`. The machine's own release gets the
# machine's own sources, so that a package's versioned dependencies on the
# libraries it was built against can be met; another release is fetched from
# the mirrors that the machine's sources name for its own.
root_sources() {
  local release=$1 machine mirror security
  machine=$(machine_release)
  if [ "$release" = "$machine" ]; then
    apt_source_files | xargs cat
    return
  fi
  mirror=$(debian_mirror "$machine")
  security=$(debian_mirror "$machine-security")
  printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: main\n' \
    "$mirror" "$release" "$release"
  printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
  if [ -n "$security" ]; then
    printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\n' "$security" "$release"
    printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
  fi
}

# Why no clean root can be made here, or nothing.
why_no_clean_root() {
  local machine
  [ "$(id -u)" -eq 0 ] || { echo "making a Debian root needs root"; return; }
  command -v debootstrap >/dev/null || { echo "debootstrap is not installed"; return; }
  command -v chroot >/dev/null || { echo "chroot is not installed"; return; }
  machine=$(machine_release)
  [ -n "$machine" ] || { echo "the machine is not Debian"; return; }
  [ -n "$(debian_mirror "$machine")" ] || { echo "apt's sources name no mirror of $machine"; return; }
}

# Skips the test where no clean root can be made.
skip_without_clean_root() {
  local reason
  reason=$(why_no_clean_root)
  [ -z "$reason" ] || skip "no clean Debian root can be made here: $reason"
}

# A folder of the test's own, named after it, removed as the test ends:
# its path in `work`, and a copy of the clean root in it at `root`.
work_with_clean_root() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/vivarium-$1.XXXXXX")
  # shellcheck disable=SC2064 # the folder is known now
  trap "rm -rf '$work'" EXIT
  trap 'exit 1' INT TERM HUP
  root=$work/root
  copy_clean_root "$root"
}

in_root() {
  local root=$1
  shift
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"
}

# Makes the cached root of `release` unless it is there and was made from
# today's sources.
ensure_clean_root() {
  local release=$1 pristine sources digest mirror fresh
  pristine=$cache/$release-minbase
  mkdir -p "$cache/archives-$release"
  sources=$(root_sources "$release")
  digest=$(sha256sum <<<"$sources" | cut -d' ' -f1)
  exec 9>"$cache/lock"
  flock 9
  if [ -d "$pristine" ] && [ "$(cat "$pristine.sources" 2>/dev/null)" = "$digest" ]; then
    flock -u 9
    return
  fi
  mirror=$(sed -n 's/^URIs: *//p;s/^deb \(\[[^]]*\] *\)\{0,1\}\([^ ]*\) .*/\2/p' <<<"$sources" | head -n 1)
  echo "making a clean Debian $release root from $mirror in $pristine (once; a few minutes)"
  fresh=$(mktemp -d "$cache/making.XXXXXX")
  # The root's own /, which apt's download user has to pass through.
  chmod 755 "$fresh"
  if ! debootstrap --variant=minbase "$release" "$fresh" "$mirror" >"$fresh.log" 2>&1; then
    tail -n 20 "$fresh.log" >&2
    rm -rf "$fresh" "$fresh.log"
    flock -u 9
    skip "debootstrap could not make a $release root from $mirror"
  fi
  rm -f "$fresh/etc/apt/sources.list"
  if [ "$release" = "$(machine_release)" ]; then
    apt_source_files | while read -r file; do
      cp "$file" "$fresh$file"
    done
  else
    echo "$sources" >"$fresh/etc/apt/sources.list.d/debian.sources"
  fi
  in_root "$fresh" apt-get "${lock_timeout[@]}" update -qq
  in_root "$fresh" apt-get "${lock_timeout[@]}" -y -qq upgrade >/dev/null
  in_root "$fresh" apt-get clean
  rm -rf "$pristine" "$fresh.log"
  mv "$fresh" "$pristine"
  echo "$digest" >"$pristine.sources"
  flock -u 9
}

# A copy of the clean root of the root release at $1, its package lists
# brought up to date.
copy_clean_root() {
  local root=$1 release
  release=$(root_release)
  ensure_clean_root "$release"
  cp -a --reflink=auto "$cache/$release-minbase" "$root"
  chmod 755 "$root"
  in_root "$root" apt-get "${lock_timeout[@]}" update -qq
}

# The packages fetched before, from the cache into the copy's apt, and back
# the other way those fetched since.
# Each release keeps its own.
kept_archives() {
  echo "$cache/archives-$(root_release)"
}
fill_archives() {
  local archives=$1/var/cache/apt/archives kept
  kept=$(kept_archives)
  find "$kept" -maxdepth 1 -name '*.deb' -exec cp -l -t "$archives" {} + 2>/dev/null ||
    find "$kept" -maxdepth 1 -name '*.deb' -exec cp -t "$archives" {} +
}
keep_archives() {
  find "$1/var/cache/apt/archives" -maxdepth 1 -name '*.deb' -exec cp -n -t "$(kept_archives)" {} +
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
