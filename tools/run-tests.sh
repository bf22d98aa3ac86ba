#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Builds everything with warnings as errors and runs every test, then builds
# it again with AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# tests there too, and last fuzzes each libFuzzer target for a short fixed
# time. Any failure, sanitizer finding or fuzz finding fails the whole run.
# Last, the core, the data file checks and the sound layer are cross-built
# for Windows and tested under Wine, against a Qt Core built for it once and
# kept; where the whole Qt for Windows has been built (tools/make-windows.sh),
# the windows' tests, the installer, the MSI, a whole lesson and a signed
# build follow.
# Whatever was skipped, a whole stage, a test or a test's row, is told in one
# line at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

skipped=()
# A stage this script leaves out, with the reason.
skip_stage() {
  echo "-- skipped: $1"
  skipped+=("$1")
}
# Runs CTest in a build folder, then notes what it skipped.
run_ctest() {
  local stage=$1 build_dir=$2 item
  shift 2
  rm -f "$build_dir/ctest-report.xml"
  (cd "$build_dir" && ctest --output-on-failure --output-junit ctest-report.xml "$@")
  while IFS= read -r item; do
    skipped+=("$stage: $item")
  done < <(/usr/bin/python3 tools/list-skips.py "$build_dir/ctest-report.xml")
}
report_skips() {
  if [ ${#skipped[@]} -eq 0 ]; then
    echo "run-tests: nothing skipped"
  else
    local joined
    joined=$(printf '%s; ' "${skipped[@]}")
    echo "run-tests: skipped ${#skipped[@]}: ${joined%; }"
  fi
}
# An X display with a window manager, for the windows tested under Wine:
# Xvfb picks a free display number and writes it to descriptor 3.
desktop_pids=()
start_desktop() {
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  desktop_pids+=($!)
  local waited=0
  while [ ! -s "$number_file" ]; do
    if [ "$waited" -ge 300 ]; then
      echo "run-tests: Xvfb gave no display in 30 s; is it installed (tools/install-deps.sh build test)?" >&2
      exit 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  export DISPLAY=:$(tr -d '\n' <"$number_file")
  rm -f "$number_file"
  openbox >/dev/null 2>&1 &
  desktop_pids+=($!)
}
finish() {
  [ ${#desktop_pids[@]} -eq 0 ] || kill "${desktop_pids[@]}" 2>/dev/null || true
  report_skips
}
trap finish EXIT

echo "== build and test"
cmake -S . -B build -DVELITRA_WERROR=ON -DBUILD_TESTING=ON
cmake --build build -j2
run_ctest "build and test" build

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer (all but the slow tests)"
cmake -S . -B build-sanitize -DVELITRA_WERROR=ON -DVELITRA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
  -DBUILD_TESTING=ON
cmake --build build-sanitize -j2
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
run_ctest "sanitizers" build-sanitize -LE slow

echo "== fuzz each target for a short fixed time (clang, libFuzzer, ASan, UBSan)"
fuzzer_probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
if ! command -v clang++ >/dev/null ||
  ! clang++ -x c++ -fsanitize=fuzzer -o /dev/null - <<<"$fuzzer_probe" 2>/dev/null; then
  skip_stage "fuzzing (no clang++ with libFuzzer: tools/install-deps.sh build test installs them)"
else
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVELITRA_FUZZ=ON -DVELITRA_WERROR=ON -DBUILD_TESTING=ON
  cmake --build build-fuzz -j2 --target fuzz_targets
  run_ctest "fuzzing" build-fuzz -L fuzz
fi

echo "== Windows: cross-built with mingw-w64, tested under Wine"
windows_qt=${VELITRA_CACHE:-$HOME/.cache/velitra}/qt6-windows-6.4.2
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || ! command -v wine >/dev/null; then
  skip_stage "Windows (no mingw-w64 or Wine: tools/install-deps.sh build test installs them)"
else
  # With the whole Qt for Windows everything is built; without it, Qt Core
  # and Test (built here the first time, then kept) build what needs no
  # windows.
  windows_forms=ON windows_build=build-windows-test
  if [ ! -f "$windows_qt/velitra-qt-complete" ]; then
    windows_forms=OFF windows_build=build-windows-core-test
    tools/make-windows.sh qt-core
    windows_qt=$windows_qt-core
  fi
  # Every test executable runs under Wine, in a Wine folder of the build's own.
  cmake -S . -B $windows_build \
    -DCMAKE_TOOLCHAIN_FILE="$windows_qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DVELITRA_WERROR=ON -DBUILD_TESTING=ON -DVELITRA_FORMS=$windows_forms \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/tools/win32/wine-test.sh;$PWD/$windows_build/wine"
  cmake --build $windows_build -j2
  [ "$windows_forms" = OFF ] || start_desktop
  VELITRA_WINE_DLLS="$windows_qt/bin:$(tools/win32/runtime-folders.sh | paste -sd:)" \
    run_ctest "Windows" $windows_build
  if [ "$windows_forms" = OFF ]; then
    skip_stage "no Qt for Windows built yet (tools/make-windows.sh): the windows' tests, the installer and the lesson under Wine"
  else
    tools/make-windows.sh
    /usr/bin/python3 tests/e2e/wine_lesson_test.py --setup build-windows/velitra-*-setup.exe \
      --program build-windows/stage/velitra.exe --wine tools/win32/wine.sh \
      --artifacts build/artifacts/wine
    /usr/bin/python3 tests/e2e/wine_upgrade_test.py --setup build-windows/velitra-*-setup.exe \
      --program build-windows/stage/velitra.exe --wine tools/win32/wine.sh \
      --make-installer tools/win32/make-installer.sh --icon build-windows/windows/velitra.ico \
      --artifacts build/artifacts/wine-upgrade
    /usr/bin/python3 tests/e2e/wine_msi_test.py --msi build-windows/velitra-*.msi \
      --setup build-windows/velitra-*-setup.exe --program build-windows/stage/velitra.exe \
      --wine tools/win32/wine.sh --make-msi tools/win32/make-msi.py \
      --icon build-windows/windows/velitra.ico --artifacts build/artifacts/wine-msi
    # Last: it leaves build-windows/ signed with a throwaway certificate.
    /usr/bin/python3 tests/e2e/wine_signing_test.py --program build-windows/stage/velitra.exe \
      --make-windows tools/make-windows.sh --wine tools/win32/wine.sh \
      --artifacts build/artifacts/wine-signing
  fi
fi
