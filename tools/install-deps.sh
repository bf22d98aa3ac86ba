#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Installs the Debian packages of the named lists in tools/debian-packages/:
#   build    building and running the program (the default)
#   test     what the tests and benchmarks add (tools/install-deps.sh build test)
#   windows  building the Windows installer and zip (tools/make-windows.sh,
#            which installs this list itself)
#   assets   rebuilding the pictures and sounds (tools/make-assets.sh, which
#            installs this list itself)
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

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages of $* present"
  exit 0
fi
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps: installing packages needs root: run this as root, or install sudo" >&2
    exit 1
  fi
  as_root=(sudo)
fi

# Another apt or dpkg at work (a machine installing its updates, a second
# set-up in another terminal) holds the package locks for a while: wait for
# it instead of failing. apt-get waits itself for dpkg's lock when told to
# (DPkg::Lock::Timeout) but not for the package lists' lock, and says nothing
# while it waits, so the script watches the locks too.
lock_wait_seconds=600
package_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
  /var/cache/apt/archives/lock)
lock_holder() {
  local pid command path
  while read -r pid command path; do
    for lock in "${package_locks[@]}"; do
      if [ "$path" = "$lock" ]; then
        echo "$command (process $pid)"
        return
      fi
    done
  done < <(lslocks --noheadings --raw --output PID,COMMAND,PATH 2>/dev/null)
}
wait_for_package_locks() {
  local holder waited=0
  while holder=$(lock_holder) && [ -n "$holder" ]; do
    if [ "$waited" -eq 0 ]; then
      echo "install-deps: waiting for $holder to let go of the package lock (at most $((lock_wait_seconds / 60)) minutes)"
    elif [ "$waited" -ge "$lock_wait_seconds" ]; then
      echo "install-deps: $holder still holds the package lock after $((lock_wait_seconds / 60)) minutes; try again when it has finished" >&2
      exit 1
    fi
    sleep 2
    waited=$((waited + 2))
  done
}
apt_get() {
  wait_for_package_locks
  until "${as_root[@]}" apt-get -o DPkg::Lock::Timeout="$lock_wait_seconds" "$@"; do
    # Failed while another process took a lock in between: wait and try again.
    [ -n "$(lock_holder)" ] || exit 1
    wait_for_package_locks
  done
}

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
