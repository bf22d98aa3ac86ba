#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Runs a Windows program under Wine in a Wine folder of its own, made on
# first use:
#   tools/win32/wine.sh WINE_HOME PROGRAM.exe [ARGUMENTS...]
# WINE_HOME holds the Wine prefix and the home folder Wine sees, so no
# user's ~/.wine is touched and tests never share state with a desktop.
# VELITRA_WINE_DLLS may name folders of DLLs the program needs (Qt's, the
# mingw runtime's), colon-separated as Linux paths.
#
# The sound devices have no sound card here. Wine's audio driver is set to
# ALSA with a "null" default device, which takes every sound and plays it
# silently: then Windows' MPEG audio device opens MP3s and plays them to
# their end; with no driver it does not open them at all.
set -euo pipefail
wine_home=$(mkdir -p "$1" && cd "$1" && pwd)
shift
export HOME=$wine_home/home
export WINEPREFIX=$wine_home/prefix
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer dialogs while the prefix is made.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
mkdir -p "$HOME"
if [ -n "${VELITRA_WINE_DLLS:-}" ]; then
  # Wine sees the Linux root as drive Z:.
  dll_path=$(tr ':' '\n' <<<"$VELITRA_WINE_DLLS" | sed 's|^|Z:|; s|/|\\|g' | paste -sd ';')
  export WINEPATH=$dll_path${WINEPATH:+;$WINEPATH}
fi

if [ ! -f "$WINEPREFIX/velitra-ready" ]; then
  # Two tests may start at once: the first makes the prefix, the other waits.
  exec 9>"$wine_home/prefix.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/velitra-ready" ]; then
    echo "pcm.!default { type null }" >"$HOME/.asoundrc"
    wineboot --init >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d alsa /f >/dev/null 2>&1
    wineserver --wait
    touch "$WINEPREFIX/velitra-ready"
  fi
  flock -u 9
fi
exec wine "$@"
