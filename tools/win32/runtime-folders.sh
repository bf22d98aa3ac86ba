#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Prints the folders that hold the mingw-w64 runtime DLLs a cross-built
# program needs (the GCC runtime, the POSIX threads library), one a line,
# as the cross compiler itself finds them: their places depend on the
# compiler's version and the system's layout.
set -euo pipefail
compiler=${1:-x86_64-w64-mingw32-g++-posix}
for dll in libstdc++-6.dll libwinpthread-1.dll; do
  path=$("$compiler" -print-file-name="$dll")
  if [ ! -f "$path" ]; then
    echo "runtime-folders: $compiler does not find $dll" >&2
    exit 1
  fi
  dirname "$(realpath "$path")"
done | awk '!seen[$0]++'
