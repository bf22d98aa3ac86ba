// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "MidiSynth.h"

#include "DeviceFormat.h"

#include <SDL2/SDL_mixer.h>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

namespace velitra::sound {
namespace {

constexpr int kVoices = 32;
// FluidSynth's own default, 0.2, is quiet beside the MP3 sounds; this is
// the loudness the tunes were composed for.
constexpr double kGain = 1.2;

// General MIDI soundfonts in the order they are preferred: the system's
// chosen default, the small one Debian's timgm6mb-soundfont installs, and a
// larger one that may be there instead.
constexpr const char* kSoundFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

const char* FindSoundFont() {
    for (const char* path : kSoundFonts) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            return path;
        }
    }
    return nullptr;
}

// Renders `frames` frames of the synthesizer's output into `out` in the
// device's format: left and right samples taking turns.
void Render(fluid_synth_t* synth, int frames, void* out) {
    fluid_synth_write_s16(synth, frames, out, 0, kOutputChannels, out, 1, kOutputChannels);
}

// The mixer's music hook: SDL's audio thread asks here for the music part of
// each buffer while a tune plays, before it mixes the MP3 sounds in. A hook
// lets the one device and thread that play the MP3s play the tunes too;
// FluidSynth's own audio driver would open a second device with a thread of
// its own, and the mixer's MIDI support gives no say over the synthesizer's
// memory. It touches FluidSynth's state only: the synthesizer renders, and
// the tune's player, timed by the samples rendered, sends it the tune's
// notes. Nothing of ours is read or written, so nothing needs a lock.
void SDLCALL RenderTune(void* synth, Uint8* stream, int bytes) {
    Render(static_cast<fluid_synth_t*>(synth), bytes / kFrameBytes, stream);
}

} // namespace

MidiSynth::~MidiSynth() {
    Stop();
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

std::string MidiSynth::Start() {
    const char* soundFont = FindSoundFont();
    if (soundFont == nullptr) {
        return "no General MIDI soundfont is installed";
    }
    // Problems are told in the error box; FluidSynth would print them on
    // the terminal, some from the audio thread.
    for (int level = 0; level < LAST_LOG_LEVEL; ++level) {
        fluid_set_log_function(level, nullptr, nullptr);
    }
    settings_ = new_fluid_settings();
    fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
    // The tune is timed by the samples rendered, not by a timer thread.
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    // Pinning the samples in memory may fail for a user process, and would
    // count them as resident even when untouched.
    fluid_settings_setint(settings_, "synth.lock-memory", 0);
    // Only the instruments a tune chooses are read from the soundfont: its
    // samples would take another 5.5 MiB.
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    // Voices sounding at once, 256 by default; each costs memory whether it
    // sounds or not. The loading tune has at most 9 notes at once, of one or
    // two voices each, and fading notes give way when voices run short.
    fluid_settings_setint(settings_, "synth.polyphony", kVoices);
    fluid_settings_setnum(settings_, "synth.gain", kGain);
    synth_ = new_fluid_synth(settings_);
    if (synth_ == nullptr || fluid_synth_sfload(synth_, soundFont, 1) == FLUID_FAILED) {
        delete_fluid_synth(std::exchange(synth_, nullptr));
        delete_fluid_settings(std::exchange(settings_, nullptr));
        return std::string("the soundfont ") + soundFont + " cannot be read";
    }
    return {};
}

void MidiSynth::Play(const std::vector<unsigned char>& tune) {
    Stop();
    tune_ = new_fluid_player(synth_);
    fluid_player_add_mem(tune_, tune.data(), tune.size());
    fluid_player_play(tune_);
    // Taking one block of the synthesizer's output here makes it render the
    // tune's first block: the player reads the file and the instruments the
    // tune chooses are loaded from the soundfont, on this thread rather than
    // the audio thread, which must never wait for a file. What is taken (at
    // most 64 frames, 1.5 ms, partly left over from before) is dropped.
    const int frames = fluid_synth_get_internal_bufsize(synth_);
    std::vector<std::int16_t> block(static_cast<std::size_t>(frames * kOutputChannels));
    Render(synth_, frames, block.data());
    Mix_HookMusic(&RenderTune, synth_);
}

void MidiSynth::Stop() {
    if (tune_ == nullptr) {
        return;
    }
    // Once the hook is undone, the audio thread has left the synthesizer
    // and will not come back: the tune can go.
    Mix_HookMusic(nullptr, nullptr);
    delete_fluid_player(std::exchange(tune_, nullptr));
    // Notes still sounding would go on at the next tune's start.
    fluid_synth_system_reset(synth_);
}

bool MidiSynth::IsPlaying() const {
    return tune_ != nullptr && fluid_player_get_status(tune_) == FLUID_PLAYER_PLAYING;
}

} // namespace velitra::sound
