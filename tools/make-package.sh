#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Builds the Debian package from scratch in a build folder of its own,
# build-package/, and writes velitra_VERSION_ARCH.deb there.
#
# Built as Debian builds its own packages: with dpkg-buildflags' compiler and
# linker flags, all hardening on (bind now included), and the source folder's
# path mapped to "." in what the compiler writes, so the build folder's place
# leaves no trace. Every time stamp is the release's (SOURCE_DATE_EPOCH), so
# two builds from the same source give the same bytes.
#
# Usage: tools/make-package.sh [-DSETTING=VALUE...]
# The settings go to CMake, e.g. -DVELITRA_MAINTAINER="Name <address>" or
# -DVELITRA_HOMEPAGE_URL=https://... (see packaging/CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
build="build-package"

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake has no variable for the preprocessor flags; they join the compiler's.
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

rm -rf "$build"
cmake -S . -B "$build" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" "$@"
# The release's time stamp, as the build settled it: Qt's resource compiler
# writes it for every picture built into the program.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(sed -n 's/^VELITRA_SOURCE_DATE_EPOCH:INTERNAL=//p' \
  "$build/CMakeCache.txt")}
export SOURCE_DATE_EPOCH
cmake --build "$build" -j2
(cd "$build" && cpack -G DEB)
ls "$build"/velitra_*.deb
