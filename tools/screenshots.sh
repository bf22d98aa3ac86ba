#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Saves pictures of the launcher, calculator, about, help, race and tasks
# windows in the states that matter (the launcher loading, first shown,
# "Select animal" box, result in km and in m, about window, the calculator's
# window menu, the help, the race catching up and towards each other, a
# task, its solution, the graph task, the score, a missing picture's box)
# into build/artifacts/screenshots, for looking at by eye. The teacher's
# guide takes its pictures from the same program: tools/guide-screenshots.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DBUILD_TESTING=ON >/dev/null
cmake --build build -j2 --target velitra_screenshots velitra_data
out=$PWD/build/artifacts/screenshots
mkdir -p "$out"
cd build/bin
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ../windows/tests/velitra_screenshots "$out"
