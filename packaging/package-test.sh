#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Builds the Debian package, checks what it holds, installs it and starts the
# installed program the way a desktop does: the desktop entry's Exec in its
# Path. Passes when the launcher window appears and "Вихід" ends the program
# with exit code 0.
#
# Usage: package-test.sh CPACK BUILD_DIR ARTIFACTS_DIR SOURCE_DIR APP_ID VERSION
# Installing needs root; as another user the program is started from the
# unpacked package instead.
set -euo pipefail
export LC_ALL=C.UTF-8 # file names in listings stay Cyrillic, not octal escapes

cpack=$1
build_dir=$2
artifacts=$3
source_dir=$4
app_id=$5
version=$6

# The data files the program opens by these exact names.
data_files=(
  Метелик.bmp Бджілка.bmp Черепаха.bmp Голуб.bmp
  Страус.bmp Зайчик.bmp Вовк.bmp Слон.bmp
  500030.mid Exit.mp3 Karlson.mp3)
runtime_dependencies=(timgm6mb-soundfont fonts-liberation2 qt6-qpa-plugins
  libqt6widgets6 libsdl2-mixer-2.0-0)
launcher_title="Велітра"
launcher_size=(453 137)
exit_button=(258 96 127 33) # left, top, width, height inside the launcher
exit_delay_limit=6          # seconds; the program ends 3 s after "Вихід"

failures=0
step() { echo "== $*"; }
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
stop() {
  echo "FAIL: $*" >&2
  exit 1
}
show_log() { sed 's/^/    /' "$1" >&2; }

program_pid=
xvfb_pid=
work=$(mktemp -d)
cleanup() {
  for pid in $program_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$artifacts"
deb=$artifacts/velitra_${version}_$(dpkg --print-architecture).deb
unpacked=$artifacts/unpacked
rm -rf "$deb" "$unpacked" "$artifacts/launcher.png"

step "building the package"
if ! (cd "$build_dir" && "$cpack" -G DEB -B "$artifacts") >"$artifacts/cpack.log" 2>&1; then
  show_log "$artifacts/cpack.log"
  stop "cpack failed"
fi
[ -f "$deb" ] || stop "cpack made no $deb: $(ls "$artifacts")"

step "checking what $(basename "$deb") holds"
declare -A mode_of
while read -r mode _owner _size _day _time path; do
  mode_of[${path#.}]=$mode
done < <(dpkg-deb -c "$deb")

expect_file() { # path [mode]
  if [ -z "${mode_of[$1]+set}" ]; then
    fail "the package lacks $1"
  elif [ -n "${2:-}" ] && [ "${mode_of[$1]}" != "$2" ]; then
    fail "$1 has mode ${mode_of[$1]}, expected $2"
  fi
}

expect_file /usr/bin/velitra -rwxr-xr-x
for name in "${data_files[@]}"; do
  expect_file "/usr/share/velitra/$name" -rw-r--r--
done
# The sound module, in the program's private library folder.
sound_module=$(printf '%s\n' "${!mode_of[@]}" | grep -E '^/usr/lib/(.+/)?velitra/libvelitra-sound-sdl\.so$' || true)
if [ -z "$sound_module" ]; then
  fail "the package lacks the sound module libvelitra-sound-sdl.so"
else
  expect_file "$sound_module" -rw-r--r--
fi
extra_data=$(printf '%s\n' "${!mode_of[@]}" | grep '^/usr/share/velitra/.' | grep -v -x -F \
  "$(printf '/usr/share/velitra/%s\n' "${data_files[@]}")" || true)
[ -z "$extra_data" ] || fail "unexpected files in the data folder: $extra_data"

dpkg-deb -x "$deb" "$unpacked"
desktop_entry=/usr/share/applications/$app_id.desktop
expect_file "$desktop_entry" -rw-r--r--
if [ -f "$unpacked$desktop_entry" ]; then
  desktop-file-validate "$unpacked$desktop_entry" || fail "desktop-file-validate rejects $desktop_entry"
fi
metainfo=/usr/share/metainfo/$app_id.metainfo.xml
expect_file "$metainfo" -rw-r--r--
if [ -f "$unpacked$metainfo" ]; then
  appstreamcli validate --no-net "$unpacked$metainfo" >"$work/appstream.log" 2>&1 ||
    { show_log "$work/appstream.log"; fail "appstreamcli rejects $metainfo"; }
fi

# Every size the icon is drawn in, at that size in the hicolor theme.
icon_sizes=0
for drawn in "$source_dir"/assets/icons/velitra-*.png; do
  size=${drawn##*-}
  size=${size%.png}
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  expect_file "$icon" -rw-r--r--
  if [ -f "$unpacked$icon" ]; then
    pixels=$(identify -format '%wx%h' "$unpacked$icon")
    [ "$pixels" = "${size}x${size}" ] || fail "$icon is $pixels pixels"
  fi
  icon_sizes=$((icon_sizes + 1))
done
[ "$icon_sizes" -ge 5 ] || fail "only $icon_sizes icon sizes in $source_dir/assets/icons"
expect_file "/usr/share/icons/hicolor/scalable/apps/$app_id.svg" -rw-r--r--

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in "${runtime_dependencies[@]}"; do
  grep -q -E "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends does not name $package"
done
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section is not education"

[ "$failures" -eq 0 ] || stop "$failures problems in the package"

if [ "$(id -u)" -eq 0 ]; then
  step "installing the package"
  # --reinstall: a package of the same version left by an earlier run is
  # replaced by this one.
  if ! DEBIAN_FRONTEND=noninteractive apt-get install -y --reinstall \
    -o DPkg::Lock::Timeout=120 "$(realpath "$deb")" >"$artifacts/apt.log" 2>&1; then
    show_log "$artifacts/apt.log"
    stop "apt-get install failed"
  fi
  installed=$(dpkg-query -W -f='${Status} ${Version}' velitra)
  [ "$installed" = "install ok installed $version" ] || stop "after installing: $installed"
  cmp -s /usr/bin/velitra "$unpacked/usr/bin/velitra" ||
    stop "the installed program is not the one just packaged"
  root=
else
  echo "SKIPPED installing: apt-get needs root (running as $(id -un));" \
    "starting the program from the unpacked package in $unpacked instead"
  root=$unpacked
fi

step "starting the program through its desktop entry"
entry_value() { # key: its value in the [Desktop Entry] group
  awk -v key="$1" '
    /^\[/ { group = $0; next }
    group == "[Desktop Entry]" && index($0, key "=") == 1 {
      print substr($0, length(key) + 2); exit }' "$root$desktop_entry"
}
exec_line=$(entry_value Exec)
working_dir=$(entry_value Path)
echo "Exec=$exec_line"
echo "Path=$working_dir"
[ -n "$exec_line" ] || stop "the desktop entry has no Exec"
[ -n "$working_dir" ] || stop "the desktop entry has no Path"
case $exec_line in *[\"\'\\]*) stop "quoting in Exec is beyond this test: $exec_line" ;; esac
read -r -a command <<<"$exec_line"
arguments=()
for word in "${command[@]:1}"; do
  [[ $word == %? ]] || arguments+=("$word") # field codes: no files are passed
done
program=${command[0]}
if [[ $program == /* ]]; then
  program=$root$program
else
  program=$(command -v "$program") || stop "Exec names $program, which is not on PATH"
fi
[ -x "$program" ] || stop "Exec names $program, which is not an executable"
[ -d "$root$working_dir" ] || stop "Path names $working_dir, which is not a folder"

# A private X server on a free display; it writes the number it took.
exec {display_pipe}>"$work/display"
Xvfb -displayfd "$display_pipe" -screen 0 1024x768x24 -nolisten tcp -noreset \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec {display_pipe}>&-
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { show_log "$work/xvfb.log"; stop "Xvfb ended"; }
  sleep 0.1
done
[ -s "$work/display" ] || stop "Xvfb gave no display number within 10 s"
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
echo "X server on $DISPLAY"

mkdir -m 700 "$work/runtime"
(
  cd "$root$working_dir"
  exec env -u QT_QPA_PLATFORM -u SDL_SOUNDFONTS QT_QPA_PLATFORM=xcb \
    SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work/runtime" "$program" "${arguments[@]}"
) >"$artifacts/program.log" 2>&1 &
program_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" \
  --name "^$launcher_title\$" | head -n 1) || true
if [ -z "$window" ]; then
  show_log "$artifacts/program.log"
  stop "no visible window \"$launcher_title\" within 20 s"
fi
eval "$(xdotool getwindowgeometry --shell "$window")" # sets X, Y, WIDTH, HEIGHT
echo "launcher window $window at $X,$Y, $WIDTH×$HEIGHT"
if [ "$WIDTH" -ne "${launcher_size[0]}" ] || [ "$HEIGHT" -ne "${launcher_size[1]}" ]; then
  stop "the launcher is $WIDTH×$HEIGHT, expected ${launcher_size[0]}×${launcher_size[1]}"
fi

# Mapped is not yet painted: wait until the window shows more than one colour.
colours=0
for _ in $(seq 50); do
  colours=$(import -window "$window" miff:- 2>/dev/null | identify -format '%k' - 2>/dev/null) ||
    colours=0
  [ "$colours" -gt 1 ] && break
  sleep 0.1
done
[ "$colours" -gt 1 ] || stop "the launcher window stays blank"
import -window root "$artifacts/launcher.png"
echo "screenshot: $artifacts/launcher.png"

click_x=$((X + exit_button[0] + exit_button[2] / 2))
click_y=$((Y + exit_button[1] + exit_button[3] / 2))
xdotool mousemove --sync "$click_x" "$click_y" click 1
clicked_ms=$(($(date +%s%N) / 1000000))
for _ in $(seq $((exit_delay_limit * 20))); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$program_pid" 2>/dev/null; then
  import -window root "$artifacts/still-running.png" || true
  show_log "$artifacts/program.log"
  stop "the program still runs $exit_delay_limit s after \"Вихід\" (see still-running.png)"
fi
status=0
wait "$program_pid" || status=$?
program_pid=
echo "the program ended $(($(date +%s%N) / 1000000 - clicked_ms)) ms after \"Вихід\"" \
  "with exit code $status"
[ "$status" -eq 0 ] || { show_log "$artifacts/program.log"; stop "exit code $status"; }
echo "PASS"
