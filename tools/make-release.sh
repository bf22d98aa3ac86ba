#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Makes everything a school downloads, from the commit checked out, into
# build-release/ (VERSION is the project's, e.g. 3.0):
#   velitra_VERSION_amd64.deb       the Debian package (tools/make-package.sh)
#   velitra-VERSION-setup.exe       the Windows installer (tools/make-windows.sh)
#   velitra-VERSION.msi             the same files as a Windows Installer package,
#                                   for group policy
#   velitra-VERSION-windows.zip     the same files to unpack anywhere
#   velitra-VERSION-guide-uk.zip    the teacher's guide as HTML, to read in a
#                                   browser without installing anything
#   velitra-VERSION.tar.gz          the source of that commit
#   SHA256SUMS                      the checksums of all six (sha256sum -c)
#
# The files must be what the commit gives, so a working tree with changes or
# new files that git does not ignore is refused. Everything is built from
# scratch (build-package/ and build-windows/ are made anew) and carries the
# release's time (tools/release-time.sh): two runs from the same commit give
# the same bytes. The Windows build needs Qt for Windows, which its first run
# builds (about 35 minutes; tools/make-windows.sh).
#
# Signing: when VELITRA_SIGN_PKCS12 names a PKCS#12 file (.p12, .pfx) with a
# code-signing certificate and its key, and VELITRA_SIGN_PASSWORD_FILE a file
# holding its password, velitra.exe, the uninstaller, the installer and the
# MSI are signed with Authenticode (tools/win32/sign.sh, osslsigncode); the
# password is read from its file only, never given on a command line. Without
# them the release is unsigned. A signed release is reproducible too: the
# signature's time is the release's, and no time-stamping service is asked.
#
# Usage: tools/make-release.sh [-DSETTING=VALUE...]
# The settings go to the Debian package's build (tools/make-package.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

changes=$(git status --porcelain --untracked-files=all)
if [ -n "$changes" ]; then
  echo "make-release: the working tree differs from the commit $(git rev-parse --short HEAD);" \
    "the release's files must be what a commit gives, so commit or stash these first:" >&2
  echo "$changes" >&2
  exit 1
fi
commit=$(git rev-parse HEAD)
SOURCE_DATE_EPOCH=$(tools/release-time.sh)
export SOURCE_DATE_EPOCH
# A half-given certificate (or one that cannot be read) stops the release
# now, not after the Debian package is built.
tools/win32/sign.sh
version=$(sed -n 's/^project(velitra VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
if [ -z "$version" ]; then
  echo "make-release: no project(velitra VERSION ...) in CMakeLists.txt" >&2
  exit 1
fi
out=$root/build-release
rm -rf "$out"
mkdir -p "$out"

echo "make-release: the Debian package"
tools/make-package.sh "$@"
deb=(build-package/velitra_"$version"_*.deb)
cp "${deb[@]}" "$out/"

if [ -n "${VELITRA_SIGN_PKCS12:-}" ]; then
  echo "make-release: the Windows installer, MSI and zip, signed with $VELITRA_SIGN_PKCS12"
else
  echo "make-release: the Windows installer, MSI and zip, unsigned (no VELITRA_SIGN_PKCS12)"
fi
rm -rf build-windows
tools/make-windows.sh
cp "build-windows/velitra-$version-setup.exe" "build-windows/velitra-$version.msi" \
  "build-windows/velitra-$version-windows.zip" "$out/"

echo "make-release: the teacher's guide"
tools/make-zip.py "$out/velitra-$version-guide-uk.zip" build-package/bin/guide \
  "velitra-$version-guide-uk"

echo "make-release: the source"
# git archive stamps every entry with the commit's time; gzip -n leaves out
# the name and time it would otherwise write.
git archive --format=tar --prefix="velitra-$version/" "$commit" |
  gzip -9 -n >"$out/velitra-$version.tar.gz"

files=("$(basename "${deb[0]}")" "velitra-$version-setup.exe" "velitra-$version.msi"
  "velitra-$version-windows.zip"
  "velitra-$version-guide-uk.zip" "velitra-$version.tar.gz")
(cd "$out" && sha256sum "${files[@]}" >SHA256SUMS)
echo "make-release: the files of $commit, in $out:"
(cd "$out" && ls -l "${files[@]}" SHA256SUMS)
