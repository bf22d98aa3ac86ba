// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The sound module: the players on SDL2_mixer's device. MP3 sounds are
// decoded whole by libmpg123 and each plays on its player's own mixer
// channel; MIDI tunes go through the one FluidSynth synthesizer, which
// renders into the mixer's music stream, so a later tune takes over from an
// earlier one. Every function here runs on the user-interface thread.

#include "DeviceFormat.h"
#include "MidiSynth.h"
#include "Mp3Decoder.h"
#include "SoundCheck.h"
#include "SoundModule.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <vector>

namespace velitra::sound {
namespace {

// 512 frames = 11.6 ms at 44.1 kHz: a sound started by Play reaches the
// driver within one buffer, leaving most of 50 ms for the device's own
// buffering before it is heard.
constexpr int kBufferFrames = 512;

class SdlPlayer;

class SdlSoundSystem final : public SoundSystem {
  public:
    SdlSoundSystem() {
        // SDL's audio brings up its event queue, which by default turns
        // SIGINT and SIGTERM into queued quit events nobody reads here; the
        // program must still end on them.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    ~SdlSoundSystem() override {
        ReleaseDevice();
        if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    void PrepareMidi() override { StartMidi(); }
    std::unique_ptr<ModulePlayer> MakePlayer() override;
    bool IsPlaying() override {
        return deviceOpen_ && (Mix_Playing(-1) > 0 || (midi_ && midi_->IsPlaying()));
    }
    void ReleaseSilentSynth() override {
        if (midi_ && !midi_->IsPlaying()) {
            ReleaseSynth();
        }
    }
    void ReleaseDevice() override {
        ReleaseSynth();
        if (deviceOpen_) {
            Mix_CloseAudio();
            deviceOpen_ = false;
        }
    }

    // Opens the device if it is not open. When the default device cannot be
    // opened (no sound card, no sound server) SDL's silent "dummy" driver
    // takes its place, so sounds still "play" and the program works without
    // sound. False only when not even that works.
    bool OpenDevice() {
        if (deviceOpen_) {
            return true;
        }
        if (!OpenMixer()) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            if (!OpenMixer()) {
                return false;
            }
        }
        Mix_AllocateChannels(static_cast<int>(channelTaken_.size()));
        deviceOpen_ = true;
        return true;
    }
    bool DeviceOpen() const { return deviceOpen_; }

    int TakeChannel() {
        auto free = std::find(channelTaken_.begin(), channelTaken_.end(), false);
        if (free == channelTaken_.end()) {
            free = channelTaken_.insert(free, true);
            if (deviceOpen_) {
                Mix_AllocateChannels(static_cast<int>(channelTaken_.size()));
            }
        }
        *free = true;
        return static_cast<int>(free - channelTaken_.begin());
    }
    void GiveBackChannel(int channel) { channelTaken_[static_cast<std::size_t>(channel)] = false; }

    // Makes the synthesizer, unless it is there; gives why it cannot be.
    std::string StartMidi() {
        if (midi_) {
            return {};
        }
        auto synth = std::make_unique<MidiSynth>();
        std::string failure = synth->Start();
        if (failure.empty()) {
            midi_ = std::move(synth);
        }
        return failure;
    }
    // Plays the tune in place of any other; silently nothing when the
    // synthesizer cannot be made again after it was let go.
    void PlayTune(const SdlPlayer* owner, const std::vector<unsigned char>& tune) {
        if (StartMidi().empty()) {
            midi_->Play(tune);
            musicOwner_ = owner;
        }
    }
    // Stops the tune if it is still the owner's.
    void StopTune(const SdlPlayer* owner) {
        if (musicOwner_ == owner) {
            midi_->Stop();
            musicOwner_ = nullptr;
        }
    }

  private:
    void ReleaseSynth() {
        midi_.reset();
        musicOwner_ = nullptr;
    }

    // SDL_AUDIODRIVER from the environment is honoured, which lets tests
    // record the output with SDL's "disk" driver.
    static bool OpenMixer() {
        if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        // No format changes allowed: SDL converts to the device, so decoded
        // sounds stay valid when the device is closed and opened again.
        return Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames,
                                   nullptr, 0) == 0;
    }

    bool deviceOpen_ = false;
    std::vector<bool> channelTaken_;
    std::unique_ptr<MidiSynth> midi_;       // made by the first tune or PrepareMidi
    const SdlPlayer* musicOwner_ = nullptr; // whose tune the synthesizer plays
};

class SdlPlayer final : public ModulePlayer {
  public:
    explicit SdlPlayer(SdlSoundSystem& system) : system_(system), channel_(system.TakeChannel()) {}
    ~SdlPlayer() override {
        Close();
        system_.GiveBackChannel(channel_);
    }
    SdlPlayer(const SdlPlayer&) = delete;
    SdlPlayer& operator=(const SdlPlayer&) = delete;

    std::string Open(const SoundFile& sound) override {
        Close();
        if (sound.kind == SoundKind::Midi) {
            return OpenMidi(sound.bytes);
        }
        DecodedSound decoded = DecodeMp3(sound.bytes);
        if (decoded.failure.empty()) {
            mp3_ = std::move(decoded.samples);
        }
        return decoded.failure;
    }

    void Play() override {
        if (mp3_.empty() && midi_.empty()) {
            return;
        }
        if (!system_.OpenDevice()) {
            return;
        }
        if (!mp3_.empty()) {
            chunk_.abuf = reinterpret_cast<Uint8*>(mp3_.data());
            chunk_.alen = static_cast<Uint32>(mp3_.size() * sizeof(mp3_[0]));
            chunk_.volume = MIX_MAX_VOLUME;
            Mix_PlayChannel(channel_, &chunk_, 0);
        } else {
            system_.PlayTune(this, midi_);
        }
    }

    void Close() override {
        if (!mp3_.empty()) {
            // Once halted, the mixer no longer reads the samples.
            if (system_.DeviceOpen()) {
                Mix_HaltChannel(channel_);
            }
            mp3_ = {};
        }
        if (!midi_.empty()) {
            system_.StopTune(this);
            midi_ = {};
        }
    }

  private:
    std::string OpenMidi(const std::vector<unsigned char>& bytes) {
        if (std::string failure = WhyNotMidi(bytes); !failure.empty()) {
            return failure;
        }
        if (std::string failure = system_.StartMidi(); !failure.empty()) {
            return failure;
        }
        midi_ = bytes;
        return {};
    }

    SdlSoundSystem& system_;
    const int channel_;
    std::vector<std::int16_t> mp3_;   // the decoded sound, played from here
    Mix_Chunk chunk_{};               // the mixer's view of mp3_, which stays ours
    std::vector<unsigned char> midi_; // the tune as read, started afresh by each Play
};

std::unique_ptr<ModulePlayer> SdlSoundSystem::MakePlayer() {
    return std::make_unique<SdlPlayer>(*this);
}

} // namespace
} // namespace velitra::sound

extern "C" __attribute__((visibility("default"))) velitra::sound::SoundSystem*
velitra_sound_system() {
    return new velitra::sound::SdlSoundSystem();
}
