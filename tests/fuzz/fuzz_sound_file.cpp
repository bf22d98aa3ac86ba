// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Any bytes lying where a sound should be, named as either kind of sound:
// the checks accept them or give an error naming the file; an MP3 streams,
// taken in pieces of any size as the audio device takes them, to its end or
// to a reason, then silence; a MIDI tune that the checks and FluidSynth's
// check accept plays in FluidSynth's player, or is refused with a reason;
// and nothing crashes, hangs or leaks.

#include "DataFile.h"
#include "FuzzSupport.h"
#include "MidiSynth.h"
#include "Mp3Decoder.h"
#include "SoundCheck.h"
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

// A synthesizer with no soundfont, its player timed by the samples it
// renders as the module's is: the notes sound as nothing, but every event
// the tune sends goes through it. Made once for the whole run, after the
// module's check has routed FluidSynth's messages away from the terminal.
fluid_synth_t* QuietSynth() {
    static fluid_synth_t* const synth = [] {
        fluid_settings_t* settings = new_fluid_settings();
        fluid_settings_setnum(settings, "synth.sample-rate", 44100);
        fluid_settings_setstr(settings, "player.timing-source", "sample");
        return new_fluid_synth(settings);
    }();
    return synth;
}

// Judges the tune as the module's Open does; one that is taken plays its
// first half second in FluidSynth's player, in pieces whose sizes the input
// chooses, as the mixer's music hook asks for them.
void PlayTune(const std::vector<unsigned char>& tune, const std::uint8_t* sizes,
              std::size_t sizeCount) {
    if (!velitra::sound::WhyNotMidi(tune).empty()) {
        return;
    }
    const std::string refusal = velitra::sound::MidiSynth::WhyNotPlayable(tune);
    if (!refusal.empty()) {
        FUZZ_CHECK(refusal.starts_with("the MIDI sound cannot be played"),
                   "an unexpected refusal: " + refusal);
        return;
    }
    fluid_player_t* player = new_fluid_player(QuietSynth());
    FUZZ_CHECK(fluid_player_add_mem(player, tune.data(), tune.size()) == FLUID_OK &&
                   fluid_player_play(player) == FLUID_OK,
               "the player does not take a tune");
    std::vector<std::int16_t> piece;
    for (std::size_t i = 0, frames = 0; frames < 44100 / 2; ++i) {
        const std::size_t size = sizeCount == 0 ? 512 : 1 + (sizes[i % sizeCount] * 17u + i) % 2048;
        piece.resize(size * 2);
        fluid_synth_write_s16(QuietSynth(), static_cast<int>(size), piece.data(), 0, 2,
                              piece.data(), 1, 2);
        // A tune the check took is read and playing once its first block
        // is rendered; it would otherwise play as silence.
        FUZZ_CHECK(i > 0 || fluid_player_get_status(player) == FLUID_PLAYER_PLAYING,
                   "a tune the check took does not play");
        frames += size;
    }
    delete_fluid_player(player);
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
        const std::vector<unsigned char> bytes(file, file + fileBytes);
        if (sound.kind == velitra::sound::SoundKind::Mp3) {
            // The check the Windows module makes before its device reads the file.
            velitra::sound::WhyNotMp3(bytes);
            StreamInPieces(sound, sizes, sizeCount, fileBytes);
        } else {
            PlayTune(bytes, sizes, sizeCount);
        }
    } catch (const velitra::DataFileError& error) {
        FUZZ_CHECK(std::string(error.what()).find(name) != std::string::npos,
                   std::string("the error does not name the file: ") + error.what());
    }
    return 0;
}
