#!/usr/bin/env bash
# What `make run` installs: the sets it asks scripts/setup.sh for, resolved by
# apt in a clean, minimal Debian root of the machine's release, must hold no
# package that only the tests need (those of the test set that the run set
# lacks), whether named or pulled in by a dependency. Prints, for each of
# make's targets, how much its set-up installs there. Skips where no clean
# root can be made (see cleanroot.sh).
#
#   run-setup-test.sh SOURCE_DIR
set -euo pipefail

source_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/cleanroot.sh"

setup=$source_dir/scripts/setup.sh
# The sets that a target of the Makefile installs, as make would run it.
sets_of() {
  make -n -s -C "$source_dir" "$1" 2>/dev/null | awk '$1 ~ /setup\.sh$/ { $1 = ""; print; exit }'
}
packages_of() {
  # shellcheck disable=SC2046 # the sets are words
  "$setup" --list $(sets_of "$1") | sort -u
}

run_packages=$(packages_of run)
[ -n "$run_packages" ] || fail "make run installs nothing through $setup"
test_only=$(comm -13 <("$setup" --list run | sort -u) <("$setup" --list test | sort -u))
named=$(comm -12 <(echo "$run_packages") <(echo "$test_only"))
[ -z "$named" ] || fail "make run's set-up names packages that only the tests need: $(xargs <<<"$named")"

skip_without_clean_root
work_with_clean_root setup

# shellcheck disable=SC2086 # one package a word
resolved=$(in_root "$root" apt-get -s install --no-install-recommends $run_packages |
  awk '$1 == "Inst" { print $2 }' | sort -u)
[ -n "$resolved" ] || fail "apt resolves make run's packages to nothing"
pulled=$(comm -12 <(echo "$resolved") <(echo "$test_only"))
[ -z "$pulled" ] || fail "make run's set-up installs packages that only the tests need: $(xargs <<<"$pulled")"

echo "what each target's set-up installs in a clean Debian $(root_release) root:"
for target in build run test package bench; do
  # shellcheck disable=SC2046
  summary=$(in_root "$root" apt-get --assume-no install --no-install-recommends $(packages_of "$target") 2>&1 || true)
  count=$(sed -n 's/.* \([0-9]*\) newly installed.*/\1/p' <<<"$summary")
  download=$(sed -n 's/^Need to get \([0-9.,]* [kMG]B\).*/\1/p' <<<"$summary")
  disk=$(sed -n 's/^After this operation, \([0-9.,]* [kMG]B\).*/\1/p' <<<"$summary")
  printf '  make %-8s %s packages, %s to download, %s on disk (sets: %s)\n' \
    "$target" "$count" "$download" "$disk" "$(sets_of "$target" | xargs)"
done
