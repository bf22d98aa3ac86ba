// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "SoundCheck.h"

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

// Decodes with libmpg123 alone, so no other decoder ever reads the bytes.
// Decoding a sound of kLongestSoundSeconds takes 10 to 25 ms and 1.7 MiB;
// a longer one is refused as soon as decoding passes that, so no file holds
// the caller or the memory longer.
DecodedSound DecodeMp3(const std::vector<unsigned char>& bytes);

} // namespace velitra::sound
