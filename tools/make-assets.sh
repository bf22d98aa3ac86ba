#!/bin/sh

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Rebuilds every picture and sound of the program from its source:
#   assets/src/*.svg          -> assets/banner.jpg, strip.jpg, about.jpg, compute.png,
#                                banner@2x.jpg, strip@2x.jpg, compute@2x.png,
#                                and icons/velitra-SIZE.png
#   data/src/<animal>.svg     -> data/<animal>.bmp (drawn over data/src/backdrop.svg)
#   data/src/*.score          -> data/500030.mid, Exit.mp3, Karlson.mp3
# The built files are committed, so building the program needs none of the
# tools used here (librsvg2-bin, imagemagick, fluidsynth, timgm6mb-soundfont,
# sox, lame, python3): they are the list tools/debian-packages/assets.txt,
# which this script installs first.
# Usage: tools/make-assets.sh   (from anywhere; writes into the repository)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh" assets
assets=$root/assets
data=$root/data
# ImageMagick 6 and Debian's own Python, named in full so that other copies
# earlier on PATH are never picked up.
convert=/usr/bin/convert
python=/usr/bin/python3
soundfont=${SOUNDFONT:-/usr/share/sounds/sf2/TimGM6mb.sf2}

for tool in rsvg-convert "$convert" fluidsynth sox lame "$python"; do
  command -v "$tool" >/dev/null || { echo "make-assets: $tool is missing" >&2; exit 1; }
done
[ -r "$soundfont" ] || { echo "make-assets: no soundfont at $soundfont" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- Pictures ---------------------------------------------------------------

# svg_to_jpeg NAME [ZOOM SUFFIX]: assets/src/NAME.svg at its own size, or
# ZOOM times it -> assets/NAME[SUFFIX].jpg. Full-resolution colour (4:4:4)
# keeps the letters and thin lines crisp.
svg_to_jpeg() {
  rsvg-convert -z "${2:-1}" "$assets/src/$1.svg" -o "$work/$1.png"
  "$convert" "$work/$1.png" -background white -alpha remove -alpha off -strip \
    -sampling-factor 1x1 -quality 92 "$assets/$1${3:-}.jpg"
}
# svg_to_png NAME [ZOOM SUFFIX]: the same as a PNG with transparency.
svg_to_png() {
  rsvg-convert -z "${2:-1}" "$assets/src/$1.svg" -o "$work/$1.png"
  "$convert" "$work/$1.png" -strip "PNG32:$assets/$1${3:-}.png"
}
svg_to_jpeg banner
svg_to_jpeg strip
svg_to_jpeg about
svg_to_png compute

# The pictures drawn at twice their size for screens scaled to 150 % and more,
# named NAME@2x as Qt's high-DPI loading names them. The about picture is
# already twice the size it is shown at.
svg_to_jpeg banner 2 @2x
svg_to_jpeg strip 2 @2x
svg_to_png compute 2 @2x

# The program icon in each of its sizes, each drawn from the vector source
# (not scaled from another size). The sizes are the build's one list,
# VELITRA_ICON_SIZES in CMakeLists.txt.
icon_sizes=$(sed -n 's/^set(VELITRA_ICON_SIZES \(.*\))$/\1/p' "$root/CMakeLists.txt")
[ -n "$icon_sizes" ] || { echo "make-assets: no icon sizes in CMakeLists.txt" >&2; exit 1; }
mkdir -p "$assets/icons"
for size in $icon_sizes; do
  rsvg-convert -w "$size" -h "$size" "$assets/src/icon.svg" -o "$work/icon-$size.png"
  "$convert" "$work/icon-$size.png" -strip "PNG32:$assets/icons/velitra-$size.png"
done

# The animals: 129 x 121 pixels, the size of the picture in the calculator
# window, 24-bit Windows bitmaps with a thin frame.
rsvg-convert -w 129 -h 121 "$data/src/backdrop.svg" -o "$work/backdrop.png"
for animal in Метелик Бджілка Черепаха Голуб Страус Зайчик Вовк Слон; do
  rsvg-convert -w 129 -h 121 "$data/src/$animal.svg" -o "$work/animal.png"
  "$convert" "$work/backdrop.png" "$work/animal.png" -composite \
    +antialias -fill none -stroke '#4f7f4f' -strokewidth 1 -draw 'rectangle 0,0 128,120' \
    -alpha off -type TrueColor "BMP3:$data/$animal.bmp"
done

# --- Sounds -----------------------------------------------------------------

for score in 500030 Exit Karlson; do
  "$python" "$data/src/score2midi.py" "$data/src/$score.score" "$work/$score.mid" >/dev/null
done
cp "$work/500030.mid" "$data/500030.mid"

# render_mp3 NAME SECONDS FADE: the score's MIDI played through the General
# MIDI soundfont, cut to SECONDS with a FADE-second fade-out, mono, peaks at
# -1 dBFS, 96 kbit/s. sox -R dithers with a fixed seed, so reruns match.
render_mp3() {
  fluidsynth -n -i -q -r 44100 -g 0.5 -F "$work/$1.wav" "$soundfont" "$work/$1.mid" >/dev/null
  sox -R "$work/$1.wav" -c 1 "$work/$1-cut.wav" trim 0 "$2" fade t 0.005 -0 "$3" gain -n -1
  lame --quiet -m m -b 96 "$work/$1-cut.wav" "$data/$1.mp3"
}
render_mp3 Exit 2.6 0.45
render_mp3 Karlson 5.2 0.8

echo "make-assets: pictures and sounds rebuilt"
