// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velitra::sound {

// An MP3 sound decoded whole, in the device's format: 44.1 kHz, 16-bit,
// interleaved stereo frames. `failure` says why there is none.
struct DecodedSound {
    std::vector<std::int16_t> samples;
    std::string failure;
};

// The longest MP3 sound the players take: decoding one this long takes
// 10 to 25 ms and 1.7 MiB. Longer files are refused as soon as decoding
// passes this, so no file holds the caller or the memory longer.
inline constexpr int kLongestSoundSeconds = 10;

// Decodes with libmpg123 alone, so no other decoder ever reads the bytes.
DecodedSound DecodeMp3(const std::vector<unsigned char>& bytes);

} // namespace velitra::sound
