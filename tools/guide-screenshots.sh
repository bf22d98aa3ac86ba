#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Makes the pictures of the teacher's guide, docs/uk/images/*.png, from the
# real program: the windows as velitra_screenshots saves them (offscreen, at
# their own size), and the top of the first page of a teacher's key as the
# program writes it. Needs poppler-utils and ImageMagick (the test list). Run after a change to the windows; the pictures are
# committed. The same build on the same machine gives the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cmake -S . -B build -DBUILD_TESTING=ON >/dev/null
cmake --build build -j2 --target velitra_screenshots velitra velitra_data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
images=$root/docs/uk/images
mkdir -p "$images"

cd build/bin
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
# The help names the folder the Linux package reads the pictures from.
../windows/tests/velitra_screenshots "$work" /usr/share/velitra >/dev/null

# The guide's name for each picture: GUIDE-NAME SAVED-STATE [HEIGHT]. With a
# height, only the window's top is kept, where the rest is empty; ImageMagick
# then writes no time stamp, so a rerun gives the same bytes.
while read -r name state height; do
  if [[ -n $height ]]; then
    convert "$work/$state.png" -crop "x$height+0+0" +repage -strip \
      -define png:exclude-chunks=date,time "$images/$name.png"
  else
    cp "$work/$state.png" "$images/$name.png"
  fi
done <<'PICTURES'
launcher launcher-loading
calculator calculator-result-km
menu calculator-window-menu
about about
help help
race race-catch-up
race-toward race-toward
tasks tasks-graph
tasks-solution tasks-solution 400
tasks-score tasks-score 400
teacher teacher-results
select-animal calculator-select-animal-box
missing-picture calculator-missing-picture-box
PICTURES

# The key for class 7-Б, its first page at 100 dpi, the heading and the first
# pupil's block.
./velitra --answer-key 7-Б --pupils 30 --output "$work/key.pdf"
pdftoppm -png -r 100 -f 1 -l 1 -x 0 -y 40 -W 827 -H 280 -singlefile "$work/key.pdf" "$images/key"
ls -l "$images"
