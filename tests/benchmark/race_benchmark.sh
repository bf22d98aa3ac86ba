#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Runs the race window's benchmark (race_benchmark.cpp) on a private Xvfb
# (1024 × 768, 24 bit) with openbox, in the data folder given.
# Usage: race_benchmark.sh PROGRAM DATA_FOLDER
set -euo pipefail
program=$(realpath "$1")
data=$2
number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
xvfb=$!
openbox_pid=
finish() {
  [ -z "$openbox_pid" ] || kill "$openbox_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -f "$number_file"
}
trap finish EXIT
for _ in $(seq 300); do
  [ -s "$number_file" ] && break
  sleep 0.1
done
export DISPLAY=:$(tr -d '\n' <"$number_file")
openbox >/dev/null 2>&1 &
openbox_pid=$!
sleep 1
cd "$data"
SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb "$program"
SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb "$program" --cold
