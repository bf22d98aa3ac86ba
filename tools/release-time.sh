#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Prints the release's time stamp, seconds since 1970: midnight (UTC) of the
# release date that packaging/CMakeLists.txt gives (VELITRA_RELEASE_DATE),
# the time the Debian package's files carry. The Windows build and the
# release archives stamp their files with it too, so that the same source
# gives the same bytes whenever it is built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
date=$(sed -n 's/^set(VELITRA_RELEASE_DATE \([0-9-]*\))$/\1/p' "$root/packaging/CMakeLists.txt")
if [ -z "$date" ]; then
  echo "release-time: no set(VELITRA_RELEASE_DATE YYYY-MM-DD) in packaging/CMakeLists.txt" >&2
  exit 1
fi
date -u -d "$date" +%s
