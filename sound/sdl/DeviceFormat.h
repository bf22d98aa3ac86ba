// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <cstdint>

namespace velitra::sound {

// The one format of the sound device, which the MP3 decoder and the MIDI
// synthesizer both write directly, so the mixer never converts a sound:
// 16-bit samples in interleaved stereo frames.
inline constexpr int kSampleRate = 44100; // Hz
inline constexpr int kOutputChannels = 2;
inline constexpr int kFrameBytes = kOutputChannels * static_cast<int>(sizeof(std::int16_t));

} // namespace velitra::sound
