#!/usr/bin/env bash
# Has appstreamcli judge the metainfo; any issue that it reports fails, but
# one. The metainfo names its developer in a <developer> block, the form
# that AppStream 1.0 asks for: 1.0 reports the older top-level
# <developer_name> as deprecated, and a metainfo without a <developer> as
# missing its developer. AppStream before 1.0 (Debian 12 has 0.16) knows no
# <developer> tag and says so; that remark, on that tag alone, is no fault
# of the file.
#
#   metainfo-test.sh APPSTREAMCLI METAINFO
set -uo pipefail

appstreamcli=$1 metainfo=$2

report=$("$appstreamcli" validate --no-net --explain "$metainfo" 2>&1)
status=$?
echo "$report"
if [[ $status -ne 0 ]]; then
  echo "FAIL: appstreamcli validate exited with status $status" >&2
  exit 1
fi
# Each issue begins with its severity (Error, Warning, Info, Pedantic), the
# component and the line, then the issue's tag and what it names.
others=$(grep -E '^[EWIP]: ' <<<"$report" |
  grep -vE '^I: [^ ]+:[0-9]+: unknown-tag developer$')
if [[ -n $others ]]; then
  echo "FAIL: appstreamcli reports on the metainfo:" >&2
  echo "$others" >&2
  exit 1
fi
