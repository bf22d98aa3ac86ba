#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Builds the program alone (no tests) and starts it in build/bin, where its
# pictures and sounds lie beside it. A new build folder is configured without
# tests; one that tools/run-tests.sh has configured keeps them, but only the
# program is built here.
set -euo pipefail
cd "$(dirname "$0")/.."
testing=()
[ -f build/CMakeCache.txt ] || testing=(-DBUILD_TESTING=OFF)
cmake -S . -B build "${testing[@]}"
cmake --build build -j2 --target velitra
cd build/bin
exec ./velitra
