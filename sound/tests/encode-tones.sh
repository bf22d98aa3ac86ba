#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Writes half-second MP3 tones into the folder $1 as a real encoder writes
# them (sox, through LAME): every sample rate of MPEG-1, MPEG-2 and
# MPEG-2.5, each at a constant and at a variable bit rate in mono and at a
# variable bit rate in stereo, named RATE-MODE.mp3. The MP3 check is run
# over them (tst_soundcheck).
set -euo pipefail
out=$1
rm -rf "$out"
mkdir -p "$out"
for rate in 8000 11025 12000 16000 22050 24000 32000 44100 48000; do
  sox -n -r "$rate" -c 1 -C 32 "$out/$rate-mono-cbr.mp3" synth 0.5 sine 440
  sox -n -r "$rate" -c 1 -C -4.2 "$out/$rate-mono-vbr.mp3" synth 0.5 sine 440
  sox -n -r "$rate" -c 2 -C -2.2 "$out/$rate-stereo-vbr.mp3" synth 0.5 sine 440 sine 660
done
