#!/bin/sh
# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# with-soundfont-folder.sh FOLDER PROGRAM [ARGUMENT...]
#
# Runs the program in a user and mount namespace of its own, where FOLDER
# takes the place of the system's soundfont folder, /usr/share/sounds/sf2;
# nothing outside the program sees it. Exits 77 (ctest's "skipped") where
# the system allows no such namespace.
folder=$1
shift
if ! unshare --user --map-root-user --mount true 2>/dev/null; then
  echo "skipped: no user and mount namespace here (unshare)"
  exit 77
fi
exec unshare --user --map-root-user --mount sh -c \
  'mount --bind "$0" /usr/share/sounds/sf2 && exec "$@"' "$folder" "$@"
