#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Runs a command on a desktop of its own: a virtual X server of 1024 x 768
# with the openbox window manager, so that windows take the keyboard focus
# as on a real desktop and keys pressed with xdotool reach them. Both end
# with the command, whose exit code it gives.
# Usage: on-desktop.sh COMMAND [ARGUMENTS...]
set -euo pipefail

work=$(mktemp -d)
pids=()
finish() {
  [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# Xvfb picks a free display number and writes it to descriptor 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 300); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "on-desktop: Xvfb gave no display in 30 s" >&2; exit 1; }
export DISPLAY=:$(tr -d '\n' <"$work/display")
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
# A window manager announces itself on the root window once it runs.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
  { echo "on-desktop: openbox did not start in 10 s" >&2; exit 1; }
"$@"
