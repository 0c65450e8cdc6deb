#!/usr/bin/env bash
# scripts/setup.sh installs exactly the packages of a set that are missing,
# and runs apt-get not at all where none is. dpkg-query, apt-get and sudo are
# replaced by scripts that answer from a list of installed packages and
# write down how they were called, so this runs on any machine.
#
#   setup-installs-missing-test.sh SOURCE_DIR
set -euo pipefail

setup=$1/scripts/setup.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/vivarium-setup-stubs.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mkdir "$work/bin"
# As dpkg-query -W -f='${db:Status-Status}' answers: "installed", a package
# that apt knows but that is not installed or only its configuration is
# left, or an error for one that dpkg has never seen.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
package=${!#}
echo "dpkg-query $*" >>"$STUB_LOG"
if grep -qx "$package" "$STUB_INSTALLED"; then
  printf installed
elif grep -qx "$package" "$STUB_REMOVED"; then
  printf config-files
else
  echo "dpkg-query: no packages found matching $package" >&2
  exit 1
fi
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get $*" >>"$STUB_LOG"
STUB
cat >"$work/bin/sudo" <<'STUB'
#!/usr/bin/env bash
exec "$@"
STUB
chmod +x "$work/bin/"*

mapfile -t run_set < <("$setup" --list run)
[ ${#run_set[@]} -ge 3 ] || fail "the run set is too small to test: ${run_set[*]}"

# Runs the set-up of the run set with every package of it installed but
# those given, which are missing: the first never seen, the others removed.
# Prints the packages that apt-get was asked to install, and whether it
# updated its lists first.
setup_with_missing() {
  local package
  : >"$work/log"
  : >"$work/removed"
  for package in "${run_set[@]}"; do
    if [[ " $* " != *" $package "* ]]; then echo "$package"; fi
  done >"$work/installed"
  if [ $# -gt 1 ]; then printf '%s\n' "${@:2}" >"$work/removed"; fi
  PATH=$work/bin:$PATH STUB_LOG=$work/log STUB_INSTALLED=$work/installed \
    STUB_REMOVED=$work/removed "$setup" run >"$work/out" 2>&1 ||
    { cat "$work/out" >&2; fail "the set-up failed with ${*:-nothing} missing"; }
  awk '$1 == "apt-get" {
      for (i = 2; i <= NF; ++i) {
        if ($i == "update") { print "update" }
        if ($i == "install") { installing = 1; continue }
        if (installing && $i !~ /^-/) { print "install " $i }
      }
      installing = 0
    }' "$work/log"
}

check() {
  local name=$1 expected=$2 got=$3
  if [ "$got" = "$expected" ]; then
    echo "ok: $name"
  else
    fail "$name: apt-get was asked for
$got
where it should have been asked for
${expected:-nothing}"
  fi
}

check "nothing missing" "" "$(setup_with_missing)"
[ "$(grep -c '^dpkg-query' "$work/log")" -eq ${#run_set[@]} ] ||
  fail "dpkg-query was not asked about each of the ${#run_set[@]} packages"

first=${run_set[0]} middle=${run_set[${#run_set[@]} / 2]} last=${run_set[-1]}
check "one never installed" "update
install $middle" "$(setup_with_missing "$middle")"
check "one never installed, two removed" "update
install $first
install $middle
install $last" "$(setup_with_missing "$middle" "$first" "$last")"
