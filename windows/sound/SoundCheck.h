// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <string>
#include <vector>

// Checks of a sound's contents made before it is handed to whatever plays
// it, so that a damaged or mislabelled file is told at Open, in the same
// words on every system. Each gives an empty text, or why the sound cannot
// be played.
namespace velitra::sound {

// The longest sound the program plays, in seconds: its sounds are short
// cues, and a longer file is not one of them.
inline constexpr int kLongestSoundSeconds = 10;

// A standard MIDI file whose every announced track is there whole.
std::string WhyNotMidi(const std::vector<unsigned char>& bytes);

// MPEG audio (after an ID3 tag, if any) of at most kLongestSoundSeconds.
// For players that read the file themselves; the decoder on Linux makes the
// same judgement as it decodes.
std::string WhyNotMp3(const std::vector<unsigned char>& bytes);

} // namespace velitra::sound
