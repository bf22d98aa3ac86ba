// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "MidiSynth.h"

#include "DeviceFormat.h"

#include <SDL2/SDL_mixer.h>
#include <algorithm>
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

// FluidSynth's messages are never printed: a problem is told in the error
// box. A call on this thread that can fail keeps the first error FluidSynth
// says during it, the cause (a soundfont that cannot be read is followed by
// the loaders' summaries, "Failed to load SoundFont"). Anything said on
// another thread, such as the audio thread rendering a tune, is dropped, so
// the kept text belongs to this thread alone.
thread_local std::string* reasonWanted = nullptr;

void KeepReason(int level, const char* message, void*) {
    if (reasonWanted != nullptr && reasonWanted->empty() && message != nullptr &&
        (level == FLUID_PANIC || level == FLUID_ERR)) {
        *reasonWanted = message;
    }
}

// Collects FluidSynth's reason on this thread while it lives.
class FluidSynthReason {
  public:
    FluidSynthReason() {
        // Set once, before FluidSynth can say anything on another thread.
        static const bool routed = [] {
            for (int level = 0; level < LAST_LOG_LEVEL; ++level) {
                fluid_set_log_function(level, level <= FLUID_ERR ? &KeepReason : nullptr, nullptr);
            }
            return true;
        }();
        (void)routed;
        reasonWanted = &reason_;
    }
    ~FluidSynthReason() { reasonWanted = nullptr; }
    FluidSynthReason(const FluidSynthReason&) = delete;
    FluidSynthReason& operator=(const FluidSynthReason&) = delete;

    // "what (FluidSynth's reason)", or `what` alone when it gave none.
    std::string Tell(const std::string& what) const {
        return reason_.empty() ? what : what + " (" + reason_ + ")";
    }

  private:
    std::string reason_;
};

// FluidSynth's player is timed by the samples its synthesizer renders, so
// it starts no timer thread of its own.
void TimeByRenderedSamples(fluid_settings_t* settings) {
    fluid_settings_setstr(settings, "player.timing-source", "sample");
}

// Renders one block of the synthesizer (its internal buffer, 64 frames) into
// `out`: a player started just before reads its tune into its list of
// events there.
void RenderBlock(fluid_synth_t* synth, std::vector<std::int16_t>& out) {
    const int frames = fluid_synth_get_internal_bufsize(synth);
    out.assign(static_cast<std::size_t>(frames * kOutputChannels), 0);
    fluid_synth_write_s16(synth, frames, out.data(), 0, kOutputChannels, out.data(), 1,
                          kOutputChannels);
}

int IgnoreEvent(void*, fluid_midi_event_t*) {
    return FLUID_OK;
}

} // namespace

// The mixer's music hook: SDL's audio thread asks here for the music part of
// each buffer while a tune plays, before it mixes the MP3 sounds in. A hook
// lets the one device and thread that play the MP3s play the tunes too;
// FluidSynth's own audio driver would open a second device with a thread of
// its own, and the mixer's MIDI support gives no say over the synthesizer's
// memory. The synthesizer renders, and each block it renders advances the
// player, which sends it the events due: the audio thread reads no file.
// The player and synthesizer are the audio thread's alone from the hook's
// setting to its undoing, both made under the mixer's lock.
void SDLCALL MidiSynth::RenderTune(void* synth, Uint8* stream, int bytes) {
    auto* self = static_cast<MidiSynth*>(synth);
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const std::size_t samples = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    const std::size_t fromHead = std::min(samples, self->head_.size() - self->headPlayed_);
    std::copy_n(self->head_.data() + self->headPlayed_, fromHead, out);
    self->headPlayed_ += fromHead;
    const int frames = static_cast<int>((samples - fromHead) / kOutputChannels);
    fluid_synth_write_s16(self->synth_, frames, out + fromHead, 0, kOutputChannels, out + fromHead,
                          1, kOutputChannels);
}

MidiSynth::~MidiSynth() {
    Stop();
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

std::string MidiSynth::Start() {
    const FluidSynthReason reason;
    const char* soundFont = FindSoundFont();
    if (soundFont == nullptr) {
        return "no General MIDI soundfont is installed";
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
    TimeByRenderedSamples(settings_);
    // Stop resets the synthesizer on this thread; the player's own reset at
    // a tune's end would choose the default instruments again on the audio
    // thread, reading them from the soundfont there.
    fluid_settings_setint(settings_, "player.reset-synth", 0);
    synth_ = new_fluid_synth(settings_);
    if (synth_ == nullptr || fluid_synth_sfload(synth_, soundFont, 1) == FLUID_FAILED) {
        delete_fluid_synth(std::exchange(synth_, nullptr));
        delete_fluid_settings(std::exchange(settings_, nullptr));
        return reason.Tell(std::string("the soundfont ") + soundFont + " cannot be read");
    }
    return {};
}

// FluidSynth's player reads a tune only when its synthesizer first renders
// after play, and one it cannot read plays as silence. A synthesizer of one
// voice, with no soundfont, effects or events sent to it, renders that
// first block here: a fraction of a millisecond beside the reading itself.
std::string MidiSynth::WhyNotPlayable(const std::vector<unsigned char>& tune) {
    const FluidSynthReason reason;
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
    fluid_settings_setint(settings, "synth.polyphony", 1);
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    TimeByRenderedSamples(settings);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = synth != nullptr ? new_fluid_player(synth) : nullptr;
    bool playable = false;
    if (player != nullptr) {
        fluid_player_set_playback_callback(player, &IgnoreEvent, nullptr);
        if (fluid_player_add_mem(player, tune.data(), tune.size()) == FLUID_OK &&
            fluid_player_play(player) == FLUID_OK) {
            std::vector<std::int16_t> block;
            RenderBlock(synth, block);
            // A tune the player could not read has ended at once.
            playable = fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
        }
        delete_fluid_player(player);
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return playable ? std::string() : reason.Tell("the MIDI sound cannot be played");
}

std::string MidiSynth::Play(const std::vector<unsigned char>& tune) {
    Stop();
    const FluidSynthReason reason;
    player_ = new_fluid_player(synth_);
    if (player_ == nullptr) {
        return reason.Tell("the MIDI sound cannot be played");
    }
    if (fluid_player_add_mem(player_, tune.data(), tune.size()) != FLUID_OK ||
        fluid_player_play(player_) != FLUID_OK) {
        delete_fluid_player(std::exchange(player_, nullptr));
        return reason.Tell("the MIDI sound cannot be played");
    }
    // The first block is rendered here, on this thread: the player reads
    // the tune into its events, and the first notes' instruments are loaded
    // from the soundfont, neither of which the audio thread must wait for.
    // The hook plays the block first, so the tune loses nothing. A tune the
    // player could not read has ended at once, and would play as silence.
    RenderBlock(synth_, head_);
    if (fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING) {
        delete_fluid_player(std::exchange(player_, nullptr));
        fluid_synth_system_reset(synth_);
        return reason.Tell("the MIDI sound cannot be played");
    }
    headPlayed_ = 0;
    Mix_HookMusic(&RenderTune, this);
    return {};
}

void MidiSynth::Stop() {
    if (player_ == nullptr) {
        return;
    }
    // Once the hook is undone, the audio thread has left the player and the
    // synthesizer and will not come back.
    Mix_HookMusic(nullptr, nullptr);
    delete_fluid_player(std::exchange(player_, nullptr));
    // Notes still sounding would go on at the next tune's start.
    fluid_synth_system_reset(synth_);
}

// The player's status is an atomic the audio thread sets; the player ends
// 2 s after its last note has faded, FluidSynth's allowance for reverb.
bool MidiSynth::IsPlaying() const {
    return player_ != nullptr && fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
}

} // namespace velitra::sound
