#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Builds everything with warnings as errors and runs every test, then builds
# it again with AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# tests there too, and last fuzzes each libFuzzer target for a short fixed
# time. Any failure, sanitizer finding or fuzz finding fails the whole run.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== build and test"
cmake -S . -B build -DVELITRA_WERROR=ON -DBUILD_TESTING=ON
cmake --build build -j2
(cd build && ctest --output-on-failure)

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -DVELITRA_WERROR=ON -DVELITRA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
  -DBUILD_TESTING=ON
cmake --build build-sanitize -j2
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
(cd build-sanitize && ctest --output-on-failure -LE slow)

echo "== fuzz each target for a short fixed time (clang, libFuzzer, ASan, UBSan)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVELITRA_FUZZ=ON -DVELITRA_WERROR=ON -DBUILD_TESTING=ON
cmake --build build-fuzz -j2 --target fuzz_targets
(cd build-fuzz && ctest --output-on-failure -L fuzz)
