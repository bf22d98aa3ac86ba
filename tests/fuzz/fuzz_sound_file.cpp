// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Any bytes lying where a sound should be, named as either kind of sound:
// the checks accept them or give an error naming the file, an MP3 decodes
// to a bounded sound or to a reason, and nothing crashes, hangs or leaks.

#include "FuzzSupport.h"
#include "MediaPlayer.h"
#include "Mp3Decoder.h"
#include "SoundCheck.h"
#include "SoundFile.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const ScratchFolder& Scratch() {
    static const ScratchFolder folder;
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte chooses the name, the rest is the file.
    if (size == 0) {
        return 0;
    }
    const std::string name = Scratch().File(data[0] % 2 == 0 ? "Karlson.mp3" : "500030.mid");
    std::ofstream(name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    try {
        const velitra::sound::SoundFile sound = velitra::sound::ReadSoundFile(name);
        FUZZ_CHECK(sound.bytes.size() == size - 1, "the file was not read whole");
        if (sound.kind == velitra::sound::SoundKind::Mp3) {
            const velitra::sound::DecodedSound decoded = velitra::sound::DecodeMp3(sound.bytes);
            // 44.1 kHz stereo frames, never more than the longest sound.
            constexpr std::size_t longest = velitra::sound::kLongestSoundSeconds * 44100 * 2;
            FUZZ_CHECK(decoded.samples.empty() != decoded.failure.empty(),
                       "neither a sound nor a reason, or both");
            FUZZ_CHECK(decoded.samples.size() % 2 == 0, "a frame without its second channel");
            FUZZ_CHECK(decoded.samples.size() <= longest,
                       std::to_string(decoded.samples.size()) + " samples, over the longest sound");
            // The check that players reading the file themselves make
            // (Windows) must end on any bytes; it need not agree with the
            // decoder on damaged files.
            velitra::sound::WhyNotMp3(sound.bytes);
        } else {
            velitra::sound::WhyNotMidi(sound.bytes);
        }
    } catch (const velitra::SoundError& error) {
        FUZZ_CHECK(std::string(error.what()).find(name) != std::string::npos,
                   std::string("the error does not name the file: ") + error.what());
    }
    return 0;
}
