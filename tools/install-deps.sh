#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Installs the Debian packages of the named lists in tools/debian-packages/:
#   build   building and running the program (the default)
#   test    what the tests and benchmarks add (tools/install-deps.sh build test)
#   assets  rebuilding the pictures and sounds (tools/make-assets.sh)
# Runs apt-get as root, through sudo when started by another user.
set -euo pipefail
lists_dir=$(cd "$(dirname "$0")" && pwd)/debian-packages
[ $# -gt 0 ] || set -- build

packages=()
for list in "$@"; do
  file=$lists_dir/$list.txt
  if [ ! -f "$file" ]; then
    known=("$lists_dir"/*.txt)
    known=("${known[@]##*/}")
    echo "install-deps: no list \"$list\"; the lists are: ${known[*]%.txt}" >&2
    exit 2
  fi
  mapfile -t -O "${#packages[@]}" packages < <(grep -v -E '^\s*(#|$)' "$file")
done

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages of $* present"
  exit 0
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
