#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Runs the race window's benchmark (race_benchmark.cpp) on a private Xvfb
# (1024 × 768, 24 bit) with openbox, in the data folder given; then on one of
# 1920 × 1080, a projector's, in full screen at the largest zoom.
# Usage: race_benchmark.sh PROGRAM DATA_FOLDER
set -euo pipefail
program=$(realpath "$1")
data=$2
# on_display SIZE ARGUMENTS…: the program on a fresh Xvfb of SIZE with openbox.
on_display() {
  local size=$1
  shift
  local number_file xvfb openbox_pid
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 300); do
    [ -s "$number_file" ] && break
    sleep 0.1
  done
  DISPLAY=:$(tr -d '\n' <"$number_file")
  export DISPLAY
  openbox >/dev/null 2>&1 &
  openbox_pid=$!
  sleep 1
  (cd "$data" && SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb "$program" "$@") || status=$?
  kill "$openbox_pid" "$xvfb" 2>/dev/null || true
  wait "$openbox_pid" "$xvfb" 2>/dev/null || true
  rm -f "$number_file"
}
status=0
on_display 1024x768
on_display 1024x768 --cold
on_display 1920x1080 --projector
exit $status
