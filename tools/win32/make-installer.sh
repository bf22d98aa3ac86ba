#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Makes the Windows installer from a folder laid out as installed:
#   tools/win32/make-installer.sh STAGE VERSION FILE_VERSION ICON OUTFILE
# VERSION is the program's (3.0), FILE_VERSION its four-number form for
# Windows (3.0.0.0), as the build writes them (build-windows/windows-version.txt).
# The installer carries exactly the files of STAGE and the uninstaller removes
# exactly those and the folders they lie in, so both lists are made here from
# STAGE, in sorted order: the installer's bytes do not depend on the order
# the file system lists names in, and a new folder cannot be forgotten. The
# uninstaller and the removal it waits for are built first, signed when a
# certificate is given (tools/win32/sign.sh), and carried by the installer,
# which is signed too.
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
lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT

# NSIS reads $ as a variable, a quote as the end of a name and * ? as
# wildcards; the staged names are the program's own and have none of them.
odd=$(cd "$stage" && find . -name '*[$"`*?]*' | head -n 1)
if [ -n "$odd" ]; then
  echo "make-installer: a staged name holds a character NSIS would misread: $odd" >&2
  exit 1
fi
# Windows' form of a relative path: a\b.
windows_path() { sed 's|/|\\|g'; }

# Folder by folder, each file put in its folder.
(cd "$stage" && find . -type f -printf '%h\t%f\n' | sed 's|^\./||' | LC_ALL=C sort) |
  awk -F '\t' -v stage="$stage" '
    $1 != folder {
      folder = $1
      target = folder == "." ? "" : "\\" folder
      gsub("/", "\\", target)
      printf "  SetOutPath \"$INSTDIR%s\"\n", target
    }
    { printf "  File \"%s/%s%s\"\n", stage, folder == "." ? "" : folder "/", $2 }
  ' >"$lists/install.nsh"
# Every file, then every folder below the install folder, each before the
# folder that holds it (reverse order puts a/b before a); RMDir leaves a
# folder that still holds a file of the teacher's.
{
  (cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | windows_path |
    sed 's|.*|  Delete "$INSTDIR\\&"|')
  (cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort -r | windows_path |
    sed 's|.*|  RMDir "$INSTDIR\\&"|')
} >"$lists/remove.nsh"
# The uninstaller the registry names, which waits for the removal
# (packaging/win32/uninstall.c), and the removal itself (uninstall.nsi).
mingw=x86_64-w64-mingw32
cp "$icon" "$lists/velitra.ico"
"$mingw-windres" -I "$lists" -I "$root/packaging/win32/resources" \
  "$root/packaging/win32/resources/uninstall.rc" -O coff -o "$lists/uninstall.res"
"$mingw-gcc-posix" -std=c11 -O2 -Wall -Wextra -Werror -municode -mwindows -s \
  -o "$lists/uninstall.exe" "$root/packaging/win32/uninstall.c" "$lists/uninstall.res"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILE_VERSION="$file_version" \
  -DREMOVE_FILES="$lists/remove.nsh" -DICON="$icon" -DOUTFILE="$lists/uninstall-files.exe" \
  "$root/packaging/win32/uninstall.nsi"
"$root/tools/win32/sign.sh" "$lists/uninstall.exe" "$lists/uninstall-files.exe"
# The installer keeps each file's time, which is the release's.
[ -z "${SOURCE_DATE_EPOCH:-}" ] ||
  touch -d "@$SOURCE_DATE_EPOCH" "$lists/uninstall.exe" "$lists/uninstall-files.exe"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILE_VERSION="$file_version" \
  -DINSTALL_FILES="$lists/install.nsh" -DUNINSTALLER="$lists/uninstall.exe" \
  -DREMOVAL="$lists/uninstall-files.exe" -DNOTICE="$stage/NOTICE.txt" -DICON="$icon" \
  -DOUTFILE="$outfile" "$root/packaging/win32/velitra.nsi"
"$root/tools/win32/sign.sh" "$outfile"
