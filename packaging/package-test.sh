#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The Debian package as a school would get it:
#  1. built twice by tools/make-package.sh, from two copies of the source at
#     different paths, and the two packages compared byte for byte;
#  2. lintian --pedantic finds no error and no warning;
#  3. it holds what the program needs, in the places the desktop looks, and
#     its desktop entry offers the race, the tasks and the teacher's window
#     among its actions; the teacher's guide lies with the documentation,
#     whole;
#  4. installed with apt-get, the program starts through its desktop entry
#     and ends 3 s after "Вихід", and typed as `velitra` in an empty folder
#     it runs in its data folder;
#  5. removed and purged, nothing of it is left.
# Whatever happens, the test leaves the machine as it found it: what it
# installed is purged on any exit, and a velitra installed before the test is
# never touched (the test stops instead). Every step has a time limit, so the
# test ends, and cleans up, well before CTest would kill it.
#
# Usage: package-test.sh SOURCE_DIR ARTIFACTS_DIR APP_ID VERSION
# Installing needs root; as another user the program is started from the
# unpacked package instead, and steps 4-5 are left out.
set -euo pipefail
export LC_ALL=C.UTF-8 # file names in listings stay Cyrillic, not octal escapes

source_dir=$1
artifacts=$2
app_id=$3
version=$4

# The data files the program opens by these exact names.
data_files=(
  Метелик.bmp Бджілка.bmp Черепаха.bmp Голуб.bmp
  Страус.bmp Зайчик.bmp Вовк.bmp Слон.bmp
  500030.mid Exit.mp3 Karlson.mp3)
runtime_dependencies=(qt6-qpa-plugins qt6-translations-l10n timgm6mb-soundfont
  fonts-liberation2 libqt6widgets6 libsdl2-mixer-2.0-0)
hicolor_index=/usr/share/icons/hicolor/index.theme
data_dir=/usr/share/velitra
launcher_title="Велітра"
race_action_name="Animal race"
race_action_name_uk="Перегони тварин"
tasks_action_name="Tasks"
tasks_action_name_uk="Задачі"
teacher_action_name="Velitra for the teacher"
teacher_action_name_uk="Велітра — для вчителя"
launcher_size=(453 137)
exit_button=(258 96 127 33) # left, top, width, height inside the launcher
exit_delay_limit=6          # seconds; the program ends 3 s after "Вихід"
build_limit=1200            # seconds for one build of the package

failures=0
step() { echo "== $*"; }
group_value() { # file group key: the key's value in that group of a desktop entry
  awk -v group="[$2]" -v key="$3" '
    /^\[/ { in_group = ($0 == group); next }
    in_group && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$1"
}
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
stop() {
  echo "FAIL: $*" >&2
  exit 1
}
show_log() { sed 's/^/    /' "$1" >&2; }

work=$(mktemp -d)
program_pid=
xvfb_pid=
installed_by_test=false
packages_before=$work/packages-before

# Every package dpkg holds anything of, with its state, to tell what the
# install brought along.
package_states() {
  dpkg-query -W -f='${binary:Package} ${db:Status-Abbrev}\n' | awk '$2 != "un"' | sort
}
# velitra's state: empty or "un" when dpkg holds nothing of it.
velitra_state() { dpkg-query -W -f='${db:Status-Abbrev}' velitra 2>/dev/null | tr -d ' ' || true; }

# Purges velitra and whatever its install brought along (every package dpkg
# did not hold before), and checks the package database is as it was. Run at the end of the test and on any
# failure before it.
purge_installed() {
  installed_by_test=false
  local purge
  purge=$(join -v 2 "$packages_before" <(package_states) | awk '{ print $1 }')
  if [ -n "$purge" ]; then
    # shellcheck disable=SC2086 # one package name a word
    timeout 600 env DEBIAN_FRONTEND=noninteractive apt-get purge -y -o DPkg::Lock::Timeout=120 \
      $purge >"$artifacts/purge.log" 2>&1 || { show_log "$artifacts/purge.log"; return 1; }
  fi
  if ! diff "$packages_before" <(package_states) >"$work/states.diff"; then
    show_log "$work/states.diff"
    echo "FAIL: the package states differ from those before the test" >&2
    return 1
  fi
}

cleanup() {
  local status=$?
  for pid in $program_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  if $installed_by_test; then
    echo "== purging what the test installed"
    purge_installed || status=1
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mkdir -p "$artifacts"
rm -rf "${artifacts:?}"/*

# --- 1. Two builds from two places --------------------------------------------

step "building the package twice, from copies of the source at different paths"
copies=("$work/a/velitra" "$work/b/another/folder/velitra")
for copy in "${copies[@]}"; do
  mkdir -p "$copy"
  # The source as git sees it: tracked files and new ones, no build folders.
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard --deduplicate |
    while IFS= read -r -d '' file; do
      if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
    done | xargs -0 cp --parents -P -t "$copy") || stop "cannot copy the source of $source_dir"
done
debs=()
for i in "${!copies[@]}"; do
  log=$artifacts/build-$((i + 1)).log
  if ! timeout "$build_limit" "${copies[$i]}/tools/make-package.sh" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    stop "build $((i + 1)) failed (log: $log)"
  fi
  debs+=("$(ls "${copies[$i]}"/build-package/velitra_*.deb)")
done
deb=$artifacts/$(basename "${debs[0]}")
cp "${debs[0]}" "$deb"
[ "$(basename "$deb")" = "velitra_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "the package is called $(basename "$deb")"

if cmp -s "${debs[0]}" "${debs[1]}"; then
  echo "the two packages are identical: $(sha256sum <"$deb" | cut -c1-16)…"
else
  fail "the two builds differ"
  for i in 0 1; do
    mkdir -p "$work/unpacked-$i/DEBIAN"
    dpkg-deb -x "${debs[$i]}" "$work/unpacked-$i"
    dpkg-deb -e "${debs[$i]}" "$work/unpacked-$i/DEBIAN"
    dpkg-deb -c "${debs[$i]}" >"$work/listing-$i"
  done
  diff "$work/listing-0" "$work/listing-1" >&2 || true
  diff -r -q "$work/unpacked-0" "$work/unpacked-1" >&2 || true
fi

# --- 2. lintian -----------------------------------------------------------------

step "lintian --pedantic"
lintian_status=0
timeout 600 lintian --pedantic --display-info --fail-on error,warning "$deb" \
  >"$artifacts/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$artifacts/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors or warnings (exit $lintian_status)"

# --- 3. What the package holds ---------------------------------------------------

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
  expect_file "$data_dir/$name" -rw-r--r--
done
extra_data=$(printf '%s\n' "${!mode_of[@]}" | grep "^$data_dir/." | grep -v -x -F \
  "$(printf "$data_dir/%s\n" "${data_files[@]}")" || true)
[ -z "$extra_data" ] || fail "unexpected files in the data folder: $extra_data"
# The sound module, in the program's private library folder.
sound_module=$(printf '%s\n' "${!mode_of[@]}" |
  grep -E '^/usr/lib/(.+/)?velitra/libvelitra-sound-sdl\.so$' || true)
[ -n "$sound_module" ] || fail "the package lacks the sound module libvelitra-sound-sdl.so"

unpacked=$artifacts/unpacked
dpkg-deb -x "$deb" "$unpacked"
# The teacher's guide with every picture and style sheet its page names.
guide_dir=/usr/share/doc/velitra/guide
expect_file "$guide_dir/index.html" -rw-r--r--
if [ -f "$unpacked$guide_dir/index.html" ]; then
  while read -r linked; do
    [ -f "$unpacked$guide_dir/$linked" ] || fail "the guide names $linked, which the package lacks"
  done < <(grep -o -E '(src|href)="[^"#:]+"' "$unpacked$guide_dir/index.html" |
    sed -E 's/^[a-z]+="(.*)"$/\1/' | sort -u)
fi
desktop_entry=/usr/share/applications/$app_id.desktop
expect_file "$desktop_entry" -rw-r--r--
if [ -f "$unpacked$desktop_entry" ]; then
  desktop-file-validate "$unpacked$desktop_entry" || fail "desktop-file-validate rejects $desktop_entry"
  # The race, the tasks and the teacher's window, offered among the entry's
  # actions, run the entry's program with --race, --tasks and --teacher.
  [ "$(group_value "$unpacked$desktop_entry" "Desktop Entry" Actions)" = "race;tasks;teacher;" ] ||
    fail "the desktop entry's Actions are not race;tasks;teacher;"
  entry_program=$(group_value "$unpacked$desktop_entry" "Desktop Entry" Exec)
  for action in "race:$race_action_name:$race_action_name_uk" \
    "tasks:$tasks_action_name:$tasks_action_name_uk" \
    "teacher:$teacher_action_name:$teacher_action_name_uk"; do
    IFS=: read -r id name name_uk <<<"$action"
    action_value() { group_value "$unpacked$desktop_entry" "Desktop Action $id" "$1"; }
    [ "$(action_value Name)" = "$name" ] ||
      fail "the $id action is called \"$(action_value Name)\", expected \"$name\""
    [ "$(action_value 'Name[uk]')" = "$name_uk" ] ||
      fail "the $id action's Ukrainian name is \"$(action_value 'Name[uk]')\""
    [ "$(action_value Exec)" = "$entry_program --$id" ] ||
      fail "the $id action runs \"$(action_value Exec)\", not the entry's program with --$id"
  done
fi
metainfo=/usr/share/metainfo/$app_id.metainfo.xml
expect_file "$metainfo" -rw-r--r--
if [ -f "$unpacked$metainfo" ]; then
  appstreamcli validate --pedantic --no-net "$unpacked$metainfo" >"$artifacts/appstream.log" 2>&1 ||
    fail "appstreamcli rejects $metainfo"
  show_log "$artifacts/appstream.log"
  grep -q "<release version=\"$version\"" "$unpacked$metainfo" ||
    fail "the metainfo has no release $version"
fi

# The icon: each size it is drawn in that the hicolor theme lists, and no
# folder the theme does not list.
theme_folders=$(sed -n 's/^Directories=//p' "$hicolor_index" | tr ',' '\n')
for drawn in "$source_dir"/assets/icons/velitra-*.png; do
  size=${drawn##*-}
  size=${size%.png}
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  if grep -q -x "${size}x${size}/apps" <<<"$theme_folders"; then
    expect_file "$icon" -rw-r--r--
    if [ -f "$unpacked$icon" ]; then
      pixels=$(identify -format '%wx%h' "$unpacked$icon")
      [ "$pixels" = "${size}x${size}" ] || fail "$icon is $pixels pixels"
    fi
  fi
done
expect_file "/usr/share/icons/hicolor/scalable/apps/$app_id.svg" -rw-r--r--
for icon in $(printf '%s\n' "${!mode_of[@]}" | grep '^/usr/share/icons/hicolor/.*\.\(png\|svg\)$'); do
  folder=${icon#/usr/share/icons/hicolor/}
  folder=${folder%/*}
  grep -q -x "$folder" <<<"$theme_folders" || fail "$icon lies in $folder, which $hicolor_index lacks"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in "${runtime_dependencies[@]}"; do
  grep -q -E "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends does not name $package"
done

[ "$failures" -eq 0 ] || stop "$failures problems with the package"

# --- 4. Installed, started from the menu and from a terminal ----------------------

if [ "$(id -u)" -eq 0 ]; then
  # Two runs of this test at once (two builds on one machine) take turns: the
  # second waits until the first has purged its package. The lock is on a
  # folder every Debian system has, so it leaves no file behind, and it goes
  # with this shell when it exits.
  exec {install_lock}</var/lib/dpkg
  flock -w 900 "$install_lock" || stop "another run of this test kept the package for 15 minutes"
  case $(velitra_state) in
    "" | un) ;;
    *) stop "dpkg holds velitra already ($(velitra_state)); this test installs its own and" \
      "purges it afterwards, so it leaves that one alone: purge it first (apt-get purge velitra)" ;;
  esac
  step "installing the package"
  package_states >"$packages_before"
  installed_by_test=true
  if ! timeout 600 env DEBIAN_FRONTEND=noninteractive apt-get install -y \
    -o DPkg::Lock::Timeout=120 "$(realpath "$deb")" >"$artifacts/apt.log" 2>&1; then
    show_log "$artifacts/apt.log"
    stop "apt-get install failed"
  fi
  installed=$(dpkg-query -W -f='${Status} ${Version}' velitra)
  [ "$installed" = "install ok installed $version" ] || stop "after installing: $installed"
  root=
else
  echo "SKIPPED installing: apt-get needs root (running as $(id -un));" \
    "starting the program from the unpacked package in $unpacked instead"
  root=$unpacked
fi

entry_value() { group_value "$root$desktop_entry" "Desktop Entry" "$1"; }
exec_line=$(entry_value Exec)
working_dir=$(entry_value Path)
window_class=$(entry_value StartupWMClass)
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

# The program runs with a home of its own, so no cache it or its libraries
# write stays behind.
mkdir -m 700 "$work/runtime" "$work/home"
start_program() { # folder log program [arguments...]: sets program_pid
  local folder=$1 log=$2
  shift 2
  (
    cd "$folder"
    exec env -u QT_QPA_PLATFORM -u SDL_SOUNDFONTS QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy \
      HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" "$@"
  ) >"$log" 2>&1 &
  program_pid=$!
}
launcher_window() { # log: the visible launcher window of program_pid
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" \
    --name "^$launcher_title\$" | head -n 1) || true
  if [ -z "$window" ]; then
    show_log "$1"
    stop "no visible window \"$launcher_title\" within 20 s"
  fi
  echo "$window"
}

step "starting the program through its desktop entry"
start_program "$root$working_dir" "$artifacts/program.log" "$program" "${arguments[@]}"
window=$(launcher_window "$artifacts/program.log")
eval "$(xdotool getwindowgeometry --shell "$window")" # sets X, Y, WIDTH, HEIGHT
echo "launcher window $window at $X,$Y, $WIDTH×$HEIGHT"
if [ "$WIDTH" -ne "${launcher_size[0]}" ] || [ "$HEIGHT" -ne "${launcher_size[1]}" ]; then
  stop "the launcher is $WIDTH×$HEIGHT, expected ${launcher_size[0]}×${launcher_size[1]}"
fi
# The desktop matches the window to its menu entry by the window's class.
class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
[ "$class" = "$window_class" ] ||
  stop "the window's class is \"$class\", the desktop entry's StartupWMClass \"$window_class\""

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

if [ -n "$root" ]; then
  echo "PASS (not installed: not root)"
  exit 0
fi

step "typing velitra in a terminal in an empty folder"
mkdir "$work/elsewhere"
start_program "$work/elsewhere" "$artifacts/terminal.log" velitra
launcher_window "$artifacts/terminal.log" >/dev/null
folder=$(readlink "/proc/$program_pid/cwd")
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=
[ "$folder" = "$data_dir" ] || stop "started in an empty folder, the program runs in $folder"
echo "the program runs in $folder"

# --- 5. Removed and purged ----------------------------------------------------------

step "removing and purging the package"
mapfile -t package_files < <(dpkg-query -L velitra | while read -r path; do
  [ -d "$path" ] || echo "$path"
done)
timeout 600 env DEBIAN_FRONTEND=noninteractive apt-get remove -y -o DPkg::Lock::Timeout=120 \
  velitra >"$artifacts/remove.log" 2>&1 || { show_log "$artifacts/remove.log"; stop "apt-get remove failed"; }
left=()
for path in "${package_files[@]}" "$data_dir" "/usr/share/doc/velitra" "${sound_module%/*}"; do
  [ ! -e "$path" ] || left+=("$path")
done
[ ${#left[@]} -eq 0 ] || stop "left after removing: ${left[*]}"
purge_installed || stop "purging did not restore the package states"
case $(velitra_state) in
  "" | un) ;;
  *) stop "dpkg still holds velitra: $(velitra_state)" ;;
esac
echo "PASS"
