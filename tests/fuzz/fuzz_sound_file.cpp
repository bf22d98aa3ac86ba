// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Any bytes lying where a sound should be, named as either kind of sound:
// the checks accept them or give an error naming the file; an MP3 streams,
// taken in pieces of any size as the audio device takes them, to its end or
// to a reason, then silence; a MIDI tune is read as it plays, or refused
// with a reason; and nothing crashes, hangs or leaks.

#include "DataFile.h"
#include "FuzzSupport.h"
#include "MidiTune.h"
#include "Mp3Decoder.h"
#include "SoundFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

const ScratchFolder& Scratch() {
    static const ScratchFolder folder;
    return folder;
}

// The most samples one byte of an MP3 file can decode to: a frame of 1152
// samples per channel from a few bytes at the lowest rate (8 kHz), turned
// into 44.1 kHz stereo. Far above any real file, it still catches a stream
// that never ends.
constexpr std::size_t kMostSamplesPerByte = 1152 * 6 * 2;

// Streams the opened MP3 sound in pieces whose sizes the input chooses,
// as the mixer's pieces differ with its buffer and the channel's loop.
void StreamInPieces(const velitra::sound::SoundFile& sound, const std::uint8_t* sizes,
                    std::size_t sizeCount, std::size_t fileBytes) {
    velitra::sound::Mp3Stream stream;
    if (!stream.Open(sound.file.Descriptor()).empty()) {
        FUZZ_CHECK(stream.Ended(), "a stream that cannot be played has not ended");
        return;
    }
    const std::size_t most = (fileBytes + 1) * kMostSamplesPerByte;
    std::vector<std::int16_t> piece;
    std::size_t streamed = 0;
    for (std::size_t i = 0; !stream.Ended(); ++i) {
        // 1 to 4096 samples; the mixer gives whole stereo frames, but the
        // stream must not depend on it.
        const std::size_t size =
            sizeCount == 0 ? 1024 : 1 + (sizes[i % sizeCount] * 17u + i) % 4096;
        piece.assign(size, 1);
        stream.Fill(piece.data(), size);
        streamed += size;
        FUZZ_CHECK(streamed <= most + 4096, "the stream does not end");
    }
    // After the end, silence only.
    piece.assign(512, 1);
    stream.Fill(piece.data(), piece.size());
    FUZZ_CHECK(std::all_of(piece.begin(), piece.end(), [](std::int16_t s) { return s == 0; }),
               "sound after the end of the stream");
    // From the beginning again: the stream plays the same way.
    stream.Rewind();
    FUZZ_CHECK(!stream.Ended(), "a rewound stream has ended at once");
}

// A synthesizer with no soundfont: the notes sound as nothing, but every
// event the tune sends goes through it. Made once for the whole run.
fluid_synth_t* QuietSynth() {
    static fluid_synth_t* const synth = [] {
        for (int level = 0; level < LAST_LOG_LEVEL; ++level) {
            fluid_set_log_function(level, nullptr, nullptr);
        }
        fluid_settings_t* settings = new_fluid_settings();
        fluid_settings_setnum(settings, "synth.sample-rate", 44100);
        return new_fluid_synth(settings);
    }();
    return synth;
}

// Plays the first half second of the tune in pieces whose sizes the input
// chooses, then from its beginning once more.
void PlayTune(const velitra::sound::SoundFile& sound, const std::uint8_t* sizes,
              std::size_t sizeCount) {
    velitra::sound::MidiTune tune;
    if (!tune.Open(sound.file.Descriptor()).empty()) {
        return;
    }
    std::vector<std::int16_t> piece;
    for (int round = 0; round < 2; ++round) {
        tune.Rewind();
        FUZZ_CHECK(!tune.Ended(), "a tune with tracks has ended before it began");
        for (std::size_t i = 0, frames = 0; frames < 44100 / 2 && !tune.Ended(); ++i) {
            const std::size_t size =
                sizeCount == 0 ? 512 : 1 + (sizes[i % sizeCount] * 17u + i) % 2048;
            piece.resize(size * 2);
            tune.Render(QuietSynth(), static_cast<int>(size), piece.data());
            frames += size;
        }
    }
    fluid_synth_system_reset(QuietSynth());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte chooses the name and how many of the following bytes
    // choose the pieces' sizes; the rest is the file.
    if (size == 0) {
        return 0;
    }
    const std::size_t sizeCount = std::min<std::size_t>(data[0] / 2 % 8, size - 1);
    const std::uint8_t* sizes = data + 1;
    const std::uint8_t* file = sizes + sizeCount;
    const std::size_t fileBytes = size - 1 - sizeCount;
    const std::string name = Scratch().File(data[0] % 2 == 0 ? "Karlson.mp3" : "500030.mid");
    std::ofstream(name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(file), static_cast<std::streamsize>(fileBytes));
    try {
        const velitra::sound::SoundFile sound = velitra::sound::OpenSoundFile(name);
        if (sound.kind == velitra::sound::SoundKind::Mp3) {
            StreamInPieces(sound, sizes, sizeCount, fileBytes);
        } else {
            PlayTune(sound, sizes, sizeCount);
        }
    } catch (const velitra::DataFileError& error) {
        FUZZ_CHECK(std::string(error.what()).find(name) != std::string::npos,
                   std::string("the error does not name the file: ") + error.what());
    }
    return 0;
}
