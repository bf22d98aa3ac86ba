// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Any bytes lying where a sound should be, named as either kind of sound:
// the checks accept them or give an error naming the file, and never crash,
// hang or leak.

#include "FuzzSupport.h"
#include "MediaPlayer.h"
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
    } catch (const velitra::SoundError& error) {
        FUZZ_CHECK(std::string(error.what()).find(name) != std::string::npos,
                   std::string("the error does not name the file: ") + error.what());
    }
    return 0;
}
