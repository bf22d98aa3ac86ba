#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Builds Велітра for 64-bit Windows on Debian 12: the installer
# build-windows/velitra-VERSION-setup.exe, the same files as a Windows
# Installer package build-windows/velitra-VERSION.msi (for group policy), and
# the portable build-windows/velitra-VERSION-windows.zip.
#
#   tools/make-windows.sh          everything (Qt for Windows first, if needed)
#   tools/make-windows.sh qt       only Qt for Windows, into the cache
#   tools/make-windows.sh qt-core  only Qt Core and Test for Windows, enough
#                                  for the core and sound tests under Wine
#
# Debian has no Qt built for Windows, so the first run builds one from
# Debian's own qt6-base source (6.4.2, the version of the host tools in
# qt6-base-dev): Core, Gui, Widgets, Test, the windows platform plugin and the
# JPEG reader, nothing else. That takes about 35 minutes on two idle cores and
# runs at the lowest priority; the result (about 80 MB) is kept in
# $VELITRA_CACHE/qt6-windows-6.4.2 (VELITRA_CACHE defaults to
# ~/.cache/velitra) and reused by every later run. Core and Test alone take
# a fraction of that and go to $VELITRA_CACHE/qt6-windows-6.4.2-core.
#
# With VELITRA_SIGN_PKCS12 and VELITRA_SIGN_PASSWORD_FILE set, velitra.exe,
# the uninstaller, the installer and the MSI are signed with Authenticode
# (tools/win32/sign.sh); without them, nothing is signed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
parts=${1:-all}

"$root/tools/install-deps.sh" build windows

cache=${VELITRA_CACHE:-$HOME/.cache/velitra}
qt_version=6.4.2
toolchain=$root/cmake/mingw-w64-x86_64.cmake
jobs=${VELITRA_JOBS:-2}

# Writes the machine's own apt sources into the folder $1 as source
# entries: every "deb" entry becomes "deb-src" with the same mirror, suites,
# components and key, so Qt's source comes from the mirror, proxy and suites
# (the security suite among them) this machine already uses. Both the one-line
# .list format and the deb822 .sources format are read; where the machine's
# apt configuration keeps them (apt-config) is asked, not assumed.
write_source_entries() {
  local into=$1 source_list source_parts file
  mkdir -p "$into/sources.list.d"
  eval "$(apt-config shell source_list Dir::Etc::SourceList/f source_parts Dir::Etc::SourceParts/d)"
  # A one-line list's "deb" and "deb-src" lines, each as "deb-src", once.
  list_as_sources() { sed -n -E 's/^[[:space:]]*deb(-src)?([[:space:]])/deb-src\2/p' "$1" | sort -u; }
  : >"$into/sources.list"
  if [ -f "$source_list" ]; then
    list_as_sources "$source_list" >"$into/sources.list"
  fi
  rm -f "$into"/sources.list.d/*
  for file in "$source_parts"/*.list "$source_parts"/*.sources; do
    [ -f "$file" ] || continue
    case $file in
      *.list)
        list_as_sources "$file" >"$into/sources.list.d/$(basename "$file")"
        ;;
      *.sources)
        sed -E 's/^(Types:).*$/\1 deb-src/I' "$file" >"$into/sources.list.d/$(basename "$file")"
        ;;
    esac
  done
}

# Fetches Debian's qt6-base source through a source list of our own, made
# from the machine's (write_source_entries), so that nothing under /etc
# changes and the system's apt lists stay untouched.
fetch_qt_source() {
  local apt_dir=$cache/apt source_dir=$cache/src
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$source_dir"
  if [ ! -d "$source_dir/qtbase" ]; then
    write_source_entries "$apt_dir"
    local apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
      -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d" -o "Dir::State::Lists=$apt_dir/lists"
      -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
    apt-get "${apt_options[@]}" -qq update
    # A folder of its own for each download, so exactly one .dsc lies there
    # however many versions earlier runs left behind.
    local download
    download=$(mktemp -d "$source_dir/download.XXXXXX")
    (cd "$download" && apt-get "${apt_options[@]}" -qq source --download-only qt6-base)
    # The host tools in qt6-base-dev are $qt_version: the source must be too.
    local dscs=("$download"/qt6-base_"$qt_version"+*.dsc)
    if [ ${#dscs[@]} -ne 1 ] || [ ! -f "${dscs[0]}" ]; then
      echo "make-windows: expected one qt6-base .dsc from apt-get source, found: ${dscs[*]}" >&2
      exit 1
    fi
    # dpkg-source applies Debian's own patches (security fixes among them).
    (cd "$download" && dpkg-source -x "${dscs[0]}" qtbase >/dev/null)
    mv "$download/qtbase" "$source_dir/qtbase"
    rm -rf "$download"
  fi
  qt_source=$source_dir/qtbase
  # The source package and version, for the written offer in the NOTICE.
  qt_source_package="$(dpkg-parsechangelog -l "$qt_source/debian/changelog" -S Source)"
  qt_source_package+=" $(dpkg-parsechangelog -l "$qt_source/debian/changelog" -S Version)"
}

# build_qt PREFIX [CMAKE OPTIONS...]: Qt for Windows into PREFIX, unless it
# is there already.
build_qt() {
  local prefix=$1
  shift
  if [ -f "$prefix/velitra-qt-complete" ]; then
    echo "make-windows: Qt for Windows found in $prefix"
    return
  fi
  fetch_qt_source
  local qt_build=$prefix-build started=$SECONDS
  echo "make-windows: building Qt $qt_version for Windows in $qt_build"
  # Only what the program and its tests use. The bundled zlib, PCRE2 and
  # double-conversion are built in, as Debian has none of them for Windows.
  nice -n 19 cmake -G Ninja -S "$qt_source" -B "$qt_build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_pkg_config=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_testlib=ON -DFEATURE_zstd=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF \
    "$@"
  nice -n 19 cmake --build "$qt_build" --parallel "$jobs"
  nice -n 19 cmake --install "$qt_build"
  echo "Qt $qt_version for Windows, built by tools/make-windows.sh from Debian's qt6-base source" \
    >"$prefix/velitra-qt-complete"
  echo "make-windows: Qt for Windows built in $(((SECONDS - started) / 60)) min," \
    "$(du -sh "$prefix" | cut -f1) in $prefix"
}

qt_prefix=$cache/qt6-windows-$qt_version
if [ "$parts" = qt-core ]; then
  build_qt "$qt_prefix-core" -DFEATURE_gui=OFF -DFEATURE_widgets=OFF
  exit 0
fi
# The windows need Gui and Widgets, the windows platform plugin and the JPEG
# reader, with the bundled libpng, libjpeg, FreeType and HarfBuzz. direct2d
# stays on: without it the platform plugin misses the DirectWrite font
# database it is compiled to use. Tablet support is off because Debian's
# source leaves out the Wintab headers for their licence, and a class of
# pupils uses the mouse.
build_qt "$qt_prefix" \
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_direct2d1_1=OFF -DFEATURE_gif=OFF -DFEATURE_tabletevent=OFF \
  -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
[ "$parts" = qt ] && exit 0

build=$root/build-windows
mingw=x86_64-w64-mingw32
# Every time stamp is the release's: the linker and strip write it into each
# program and DLL header, Qt's resource compiler beside each built-in
# picture, and every staged file carries it as its time, which the installer
# and the zip keep. So the same source gives the same bytes.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$("$root/tools/release-time.sh")}
export SOURCE_DATE_EPOCH

# The program, cross-built by the project's own CMake files with Qt's
# toolchain file, which knows where Qt and its host tools are; it chains to
# this checkout's mingw toolchain file, wherever Qt was built from.
build_program() {
  cmake -G Ninja -S "$root" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DVELITRA_WERROR=ON -DBUILD_TESTING=OFF
  cmake --build "$build" --parallel "$jobs" \
    --target velitra velitra_sound_mci velitra_data velitra_guide
}

# The DLLs a binary needs that are not Windows' own, found where Qt and the
# mingw runtime lie, and theirs in turn.
mapfile -t runtime_folders < <("$root/tools/win32/runtime-folders.sh")
dll_folders=("$qt_prefix/bin" "${runtime_folders[@]}")
shipped_dlls() {
  local -A seen=()
  local queue=("$@") binary dll folder
  while [ ${#queue[@]} -gt 0 ]; do
    binary=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r dll; do
      [ -n "${seen[$dll]:-}" ] && continue
      for folder in "${dll_folders[@]}"; do
        if [ -f "$folder/$dll" ]; then
          seen[$dll]=1
          echo "$folder/$dll"
          queue+=("$folder/$dll")
          break
        fi
      done
    done < <("$mingw-objdump" -p "$binary" | sed -n 's/^\s*DLL Name: //p')
  done
}

# Everything the installer and the zip carry, laid out as installed: the
# program, its sound module, Qt's DLLs and plugins, the pictures and sounds,
# Qt's Ukrainian texts, the stand-in font, the teacher's guide, and every
# licence and notice.
stage_files() {
  stage=$build/stage
  rm -rf "$stage"
  mkdir -p "$stage"/{platforms,imageformats,styles,translations,fonts,licences}
  cp "$build/bin/velitra.exe" "$build/bin/velitra-sound-mci.dll" "$stage/"
  # The pictures and sounds, which the build copies beside the program.
  cp "$build"/bin/*.bmp "$build"/bin/*.mid "$build"/bin/*.mp3 "$stage/"
  # The guide, opened from the Start menu and by the help window.
  cp -r "$build/bin/guide" "$stage/guide"
  # The windows platform, the JPEG reader for the built-in banner and about
  # picture (BMP and PNG are read by Qt itself) and the native style.
  cp "$qt_prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
  # --answer-key writes the key on Qt's offscreen platform, with no window.
  cp "$qt_prefix/plugins/platforms/qoffscreen.dll" "$stage/platforms/"
  cp "$qt_prefix/plugins/imageformats/qjpeg.dll" "$stage/imageformats/"
  cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
  local dll
  while IFS= read -r dll; do cp "$dll" "$stage/"; done < <(shipped_dlls "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll)
  # Plugins and translations lie beside the program, not in Qt's prefix.
  # Texts are drawn by FreeType, as on Linux, not by Windows' rasterizer:
  # the carried font then has the same measures on every system, which the
  # windows' texts are fitted to, and keeps its bold when narrowed.
  printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n[Platforms]\nWindowsArguments = fontengine=freetype\n' \
    >"$stage/qt.conf"
  cp /usr/share/qt6/translations/qtbase_uk.qm "$stage/translations/"
  cp "$build"/bin/fonts/*.ttf "$stage/fonts/"
  find "$stage" \( -name '*.dll' -o -name '*.exe' \) -exec "$mingw-strip" --strip-unneeded {} +
  # Signed, when a certificate is given, before anything packs it.
  "$root/tools/win32/sign.sh" "$stage/velitra.exe"

  local licences=$stage/licences
  cp "$root/LICENSE" "$licences/Velitra.txt"
  for text in "$root"/LICENSES/*.txt; do cp "$text" "$licences/Velitra-$(basename "$text")"; done
  cp "$qt_source/debian/copyright" "$licences/Qt-copyright.txt"
  for text in LGPL-3.0-only GPL-2.0-only GPL-3.0-only Qt-GPL-exception-1.0; do
    cp "$qt_source/LICENSES/$text.txt" "$licences/Qt-$text.txt"
  done
  cp /usr/share/doc/gcc-mingw-w64-base/copyright "$licences/GCC-runtime-copyright.txt"
  cp /usr/share/common-licenses/GPL-3 "$licences/GCC-runtime-GPL-3.0.txt"
  cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$licences/mingw-w64-copyright.txt"
  cp /usr/share/doc/fonts-liberation2/copyright "$licences/Liberation-fonts-copyright.txt"
  cp /usr/share/doc/qt6-translations-l10n/copyright "$licences/Qt-translations-copyright.txt"
  sed "s/@VERSION@/$version/; s/@QT_SOURCE@/$qt_source_package/" \
    "$root/packaging/win32/NOTICE.txt.in" >"$stage/NOTICE.txt"
  # Windows' own editors want CRLF line ends.
  find "$stage" -name '*.txt' -exec sed -i 's/\r\?$/\r/' {} +
  # The installer keeps each file's time, which is the release's.
  find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

make_installer() {
  "$root/tools/win32/make-installer.sh" "$stage" "$version" "$file_version" \
    "$build/windows/velitra.ico" "$build/velitra-$version-setup.exe"
  "$root/tools/win32/make-msi.py" "$stage" "$version" "$build/windows/velitra.ico" \
    "$build/velitra-$version.msi"
  "$root/tools/win32/sign.sh" "$build/velitra-$version.msi"
  "$root/tools/make-zip.py" "$build/velitra-$version-windows.zip" "$stage" "velitra-$version"
}

build_program
# The version and its four-number form for Windows, as the build gave them.
read -r version file_version <"$build/windows-version.txt"
[ -n "${qt_source:-}" ] || fetch_qt_source
stage_files
make_installer
echo "make-windows: $(du -h "$build/velitra-$version-setup.exe" | cut -f1) $build/velitra-$version-setup.exe"
echo "make-windows: $(du -h "$build/velitra-$version.msi" | cut -f1) $build/velitra-$version.msi"
echo "make-windows: $(du -h "$build/velitra-$version-windows.zip" | cut -f1) $build/velitra-$version-windows.zip"
