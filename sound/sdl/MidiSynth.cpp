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
#include <vector>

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

} // namespace

// The mixer's music hook: SDL's audio thread asks here for the music part of
// each buffer while a tune plays, before it mixes the MP3 sounds in. A hook
// lets the one device and thread that play the MP3s play the tunes too;
// FluidSynth's own audio driver would open a second device with a thread of
// its own, and the mixer's MIDI support gives no say over the synthesizer's
// memory. The tune sends the synthesizer the notes due, read from its file,
// and the synthesizer renders them. The tune is the audio thread's alone
// from the hook's setting to its undoing, both made under the mixer's lock.
void SDLCALL MidiSynth::RenderTune(void* synth, Uint8* stream, int bytes) {
    auto* self = static_cast<MidiSynth*>(synth);
    self->tune_->Render(self->synth_, bytes / kFrameBytes, reinterpret_cast<std::int16_t*>(stream));
}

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
    // Pinning the samples in memory may fail for a user process, and would
    // count them as resident even when untouched.
    fluid_settings_setint(settings_, "synth.lock-memory", 0);
    // Only the instruments a tune chooses are read from the soundfont, not
    // all its samples.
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

void MidiSynth::Play(MidiTune& tune) {
    Stop();
    tune.Rewind();
    // The tune's first block is rendered here, and dropped: the first
    // notes' instruments are loaded from the soundfont on this thread
    // rather than the audio thread, which must never wait for a file. The
    // block is the synthesizer's own, a sliver of a second.
    const int frames = fluid_synth_get_internal_bufsize(synth_);
    std::vector<std::int16_t> block(static_cast<std::size_t>(frames * kOutputChannels));
    tune.Render(synth_, frames, block.data());
    tune_ = &tune;
    Mix_HookMusic(&RenderTune, this);
}

void MidiSynth::Stop() {
    if (tune_ == nullptr) {
        return;
    }
    // Once the hook is undone, the audio thread has left the tune and the
    // synthesizer and will not come back.
    Mix_HookMusic(nullptr, nullptr);
    tune_ = nullptr;
    // Notes still sounding would go on at the next tune's start.
    fluid_synth_system_reset(synth_);
}

bool MidiSynth::IsPlaying() const {
    return tune_ != nullptr && !tune_->Ended();
}

} // namespace velitra::sound
