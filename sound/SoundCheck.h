// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Checks of a sound's contents made before it is handed to whatever plays
// it, so that a damaged or mislabelled file is told at Open, in the same
// words on every system. Each gives an empty text, or why the sound cannot
// be played.
namespace velitra::sound {

// A standard MIDI file whose every announced track is there whole.
std::string WhyNotMidi(const std::vector<unsigned char>& bytes);

// MPEG audio (after an ID3 tag, if any), judged by the first frames in
// `bytes`, the start of the file. For players that read the file
// themselves; the decoder on Linux makes the same judgement as it decodes.
std::string WhyNotMp3(const std::vector<unsigned char>& bytes);

// Where the audio starts, after an ID3 tag, judged by the file's first
// kMp3HeadBytes bytes: the start WhyNotMp3 needs is this and a few frames.
inline constexpr std::size_t kMp3HeadBytes = 10;
std::size_t Mp3AudioStart(const std::vector<unsigned char>& head);

} // namespace velitra::sound
