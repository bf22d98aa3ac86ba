#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Makes the Windows installer from a folder laid out as installed:
#   tools/win32/make-installer.sh STAGE VERSION FILE_VERSION ICON OUTFILE
# VERSION is the program's (3.0), FILE_VERSION its four-number form for
# Windows (3.0.0.0), as the build writes them (build-windows/windows-version.txt).
# The uninstaller removes exactly the files of STAGE, so the list of them is
# made here, beside OUTFILE.
set -euo pipefail
if [ $# -ne 5 ]; then
  echo "usage: $0 STAGE VERSION FILE_VERSION ICON OUTFILE" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
stage=$(cd "$1" && pwd)
version=$2 file_version=$3
# makensis works in the script's folder: every path is made absolute.
icon=$(realpath "$4") outfile=$(realpath -m "$5")
remove_files=$(mktemp --suffix=.nsh)
trap 'rm -f "$remove_files"' EXIT
(cd "$stage" && find . -type f | sed 's|^\./||; s|/|\\|g' | LC_ALL=C sort |
  sed 's|.*|  Delete "$INSTDIR\\&"|') >"$remove_files"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILE_VERSION="$file_version" \
  -DSTAGE="$stage" -DREMOVE_FILES="$remove_files" -DICON="$icon" -DOUTFILE="$outfile" \
  "$root/packaging/win32/velitra.nsi"
