// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The sound module: the players on SDL2_mixer's device. An MP3 sound is
// decoded by libmpg123 while it plays, on SDL's audio thread, and each plays
// on its player's own mixer channel; a MIDI tune is read whole at Open and
// played by FluidSynth's own MIDI file player on the one synthesizer, which
// renders into the mixer's music stream, so a later tune takes over from an
// earlier one. Every function here runs on the user-interface thread,
// except the two the audio thread calls back (StreamMp3 here, RenderTune
// for the synthesizer).

#include "DeviceFormat.h"
#include "MidiSynth.h"
#include "Mp3Decoder.h"
#include "SoundCheck.h"
#include "SoundModule.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace velitra::sound {
namespace {

// 512 frames = 11.6 ms at 44.1 kHz: a sound started by Play reaches the
// driver within one buffer, leaving most of 50 ms for the device's own
// buffering before it is heard.
constexpr int kBufferFrames = 512;

// What an MP3 player's channel plays: silence, over and over, which the
// player's stream writes its sound over (see StreamMp3). Shared by every
// channel, and never written.
Uint8 silence[kBufferFrames * kFrameBytes] = {};
Mix_Chunk silentChunk{0, silence, sizeof(silence), MIX_MAX_VOLUME};

// An MP3 player's channel effect, run by SDL's audio thread for each piece
// of the channel it mixes, with the mixer's lock held: the piece is the
// player's sound, decoded now.
void SDLCALL StreamMp3(int, void* piece, int bytes, void* stream) {
    static_cast<Mp3Stream*>(stream)->Fill(static_cast<std::int16_t*>(piece),
                                          static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

// Why the mixer refused what it was just asked, in SDL's words.
std::string MixerFailure() {
    return std::string("the sound mixer refused it (") + Mix_GetError() + ")";
}

// The whole of a MIDI file, whose size the shared check has kept to 1 MB,
// judged on the opened file itself. A file that shrank since is read up to
// its end and judged as it is; `failure` says why reading failed.
std::vector<unsigned char> ReadWhole(file_system::ReadOnlyFile& file, std::string& failure) {
    const file_system::Status status = file.Look();
    if (!status.failure.empty()) {
        failure = status.failure;
        return {};
    }
    return file_system::ReadUpTo(file, static_cast<std::size_t>(status.bytes), failure);
}

class SdlPlayer;

class SdlSoundSystem final : public SoundSystem {
  public:
    SdlSoundSystem() {
        // SDL's audio brings up its event queue, which by default turns
        // SIGINT and SIGTERM into queued quit events nobody reads here; the
        // program must still end on them.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    ~SdlSoundSystem() override { CloseDevice(); }

    void PrepareMidi() override { StartMidi(); }
    // SDL's device and an MP3's decoder open in a few milliseconds, when
    // the sound's own Open and Play need them.
    void OpenAhead(SoundFile) override {}
    std::unique_ptr<ModulePlayer> MakePlayer() override;
    bool ReleaseIdle(std::chrono::milliseconds grace) override;

    // Opens the device if it is not open. When the default device cannot be
    // opened (no sound card, no sound server) SDL's silent "dummy" driver
    // takes its place for this opening only, so sounds still "play" and the
    // program works without sound; once the device is let go, the next
    // sound tries the real one again, and a sound server started since is
    // heard. SDL's reason is told once on the error output. Gives why not
    // only when not even the silent driver works.
    std::string OpenDevice() {
        if (deviceOpen_) {
            return {};
        }
        if (!OpenMixer()) {
            const std::string reason = SDL_GetError();
            QuitAudio();
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            const bool silent = OpenMixer();
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            if (!silent) {
                std::string failure = MixerFailure();
                QuitAudio();
                return "no sound device, not even a silent one (" + reason + "; " + failure + ")";
            }
            if (!toldNoDevice_) {
                std::fprintf(stderr, "no sound device (%s): playing silently\n", reason.c_str());
                toldNoDevice_ = true;
            }
        }
        Mix_AllocateChannels(static_cast<int>(players_.size()));
        deviceOpen_ = true;
        return {};
    }

    // A mixer channel of the player's own, for as long as it lives.
    int TakeChannel(SdlPlayer* player) {
        auto free = std::find(players_.begin(), players_.end(), nullptr);
        if (free == players_.end()) {
            free = players_.insert(free, player);
            if (deviceOpen_) {
                Mix_AllocateChannels(static_cast<int>(players_.size()));
            }
        }
        *free = player;
        return static_cast<int>(free - players_.begin());
    }
    void GiveBackChannel(int channel) { players_[static_cast<std::size_t>(channel)] = nullptr; }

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
    // Plays the tune in place of any other. Gives why not when the
    // synthesizer cannot be made again after it was let go, or FluidSynth's
    // player will not play the tune; then no tune plays.
    std::string PlayTune(const SdlPlayer* owner, const std::vector<unsigned char>& tune) {
        std::string failure = StartMidi();
        if (failure.empty()) {
            failure = midi_->Play(tune);
            musicOwner_ = failure.empty() ? owner : nullptr;
        }
        return failure;
    }
    bool TunePlaying(const SdlPlayer* owner) const {
        return musicOwner_ == owner && midi_->IsPlaying();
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

    void CloseDevice() {
        ReleaseSynth();
        if (deviceOpen_) {
            Mix_CloseAudio();
            deviceOpen_ = false;
        }
        // The driver is chosen afresh at the next opening.
        QuitAudio();
    }

    static void QuitAudio() {
        if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    // SDL_AUDIODRIVER from the environment is honoured, which lets tests
    // record the output with SDL's "disk" driver.
    static bool OpenMixer() {
        if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        // No format changes allowed: SDL converts to the device, so the
        // decoders write the one format the mixer takes.
        return Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames,
                                   nullptr, 0) == 0;
    }

    bool deviceOpen_ = false;
    bool toldNoDevice_ = false;
    std::vector<SdlPlayer*> players_;       // by channel; null where the channel is free
    std::unique_ptr<MidiSynth> midi_;       // made by the first tune or PrepareMidi
    const SdlPlayer* musicOwner_ = nullptr; // whose tune the synthesizer plays
    std::optional<std::chrono::steady_clock::time_point> quietSince_; // unset while a sound plays
};

class SdlPlayer final : public ModulePlayer {
  public:
    explicit SdlPlayer(SdlSoundSystem& system)
        : system_(system), channel_(system.TakeChannel(this)) {}
    ~SdlPlayer() override {
        Stop();
        system_.GiveBackChannel(channel_);
    }
    SdlPlayer(const SdlPlayer&) = delete;
    SdlPlayer& operator=(const SdlPlayer&) = delete;

    // A tune is read whole here, so the audio thread reads no MIDI file,
    // and judged as FluidSynth's player will read it: a file it would play
    // as silence is told now.
    std::string Open(SoundFile sound) override {
        if (sound.kind == SoundKind::Midi) {
            std::string failure;
            tune_ = ReadWhole(*sound.file.File(), failure);
            if (failure.empty()) {
                failure = WhyNotMidi(tune_);
            }
            if (failure.empty()) {
                failure = MidiSynth::WhyNotPlayable(tune_);
            }
            return failure.empty() ? system_.StartMidi() : failure;
        }
        file_ = std::move(sound.file);
        mp3_ = std::make_unique<Mp3Stream>();
        return mp3_->Open(file_.Descriptor());
    }

    // The stream is the audio thread's from the effect's registration to
    // the channel's halt, both made under the mixer's lock; outside that
    // span it is this thread's alone. Halting a channel that does not play
    // leaves its effects in place, so an effect whose channel did not start
    // is taken back at once: none may outlive its stream.
    std::string Play() override {
        if (std::string failure = system_.OpenDevice(); !failure.empty()) {
            return failure;
        }
        if (!mp3_) {
            return system_.PlayTune(this, tune_);
        }
        HaltChannel();
        mp3_->Rewind();
        if (Mix_RegisterEffect(channel_, &StreamMp3, nullptr, mp3_.get()) == 0) {
            return MixerFailure();
        }
        if (Mix_PlayChannel(channel_, &silentChunk, -1) == -1) {
            std::string failure = MixerFailure();
            Mix_UnregisterEffect(channel_, &StreamMp3);
            return failure;
        }
        channelPlaying_ = true;
        return {};
    }

    // True while the player's sound is heard. Asks no mixer call, so the
    // audio thread, which holds the mixer's lock while it reads an MP3
    // file, never holds this thread up here.
    bool Playing() const {
        return mp3_ ? channelPlaying_ && !mp3_->Ended() : system_.TunePlaying(this);
    }

    // Stops the sound; the audio thread no longer touches the stream. Takes
    // the mixer's lock only when there is something to stop.
    void Stop() {
        HaltChannel();
        system_.StopTune(this);
    }

  private:
    void HaltChannel() {
        if (channelPlaying_) {
            Mix_HaltChannel(channel_);
            channelPlaying_ = false;
        }
    }

    SdlSoundSystem& system_;
    const int channel_;
    bool channelPlaying_ = false;     // the channel started and not yet halted
    DataFileHandle file_;             // an MP3 sound's file, read while it plays
    std::unique_ptr<Mp3Stream> mp3_;  // an MP3 sound, decoded while it plays
    std::vector<unsigned char> tune_; // or a whole MIDI file, played afresh by each Play
};

std::unique_ptr<ModulePlayer> SdlSoundSystem::MakePlayer() {
    return std::make_unique<SdlPlayer>(*this);
}

bool SdlSoundSystem::ReleaseIdle(std::chrono::milliseconds grace) {
    bool playing = false;
    for (SdlPlayer* player : players_) {
        if (player == nullptr) {
            continue;
        }
        if (player->Playing()) {
            playing = true;
        } else {
            // An MP3 player whose sound has ended stops mixing silence.
            player->Stop();
        }
    }
    if (midi_ && musicOwner_ == nullptr) {
        ReleaseSynth();
    }
    if (!deviceOpen_) {
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (playing || !quietSince_) {
        quietSince_ = playing ? std::nullopt : std::optional(now);
        return true;
    }
    if (now - *quietSince_ < grace) {
        return true;
    }
    CloseDevice();
    quietSince_.reset();
    return false;
}

} // namespace
} // namespace velitra::sound

extern "C" __attribute__((visibility("default"))) velitra::sound::SoundSystem*
velitra_sound_system() {
    return new velitra::sound::SdlSoundSystem();
}
