#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Runs a Qt Test program under Wine (tools/win32/wine.sh) for CTest:
#   tools/win32/wine-test.sh WINE_HOME TEST.exe [ARGUMENTS...] -o FILE,txt
# Under Wine, Qt Test's output does not reach the terminal, so the test
# writes it to FILE; this prints that file once the test has ended, so that
# CTest shows it (--output-on-failure) and keeps it in its report, where the
# skipped rows are read from. The test's exit code is kept.
set -uo pipefail
wine_home=$1
shift
arguments=("$@")
output=
for ((i = 0; i + 1 < ${#arguments[@]}; i++)); do
  if [ "${arguments[i]}" = -o ]; then output=${arguments[i + 1]%,*}; fi
done
[ -z "$output" ] || rm -f "$output"
"$(dirname "$0")/wine.sh" "$wine_home" "$@"
status=$?
if [ -n "$output" ] && [ -f "$output" ]; then
  cat "$output"
elif [ -n "$output" ]; then
  echo "wine-test: the test wrote no output to $output"
fi
exit $status
