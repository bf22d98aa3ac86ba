// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "AudioOutput.h"
#include "MediaPlayer.h"
#include "SoundModule.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <omp.h>
#include <utility>

namespace velitra::sound {
namespace {

// The mixer tells the kind of sound from its content, not from its name.
Mix_Music* LoadMusic(const std::vector<unsigned char>& bytes) {
    // Each MIDI tune gets its own synthesizer, which goes through the
    // soundfont's samples in an OpenMP parallel region. On a two-core machine
    // the helper thread competes with the audio thread and the calling thread
    // waits for it: alone it is faster and steadier (median 13 ms, not 20).
    omp_set_num_threads(1);
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return Mix_LoadMUS_RW(source, 1);
}

bool IsMusicOfType(Mix_Music* music, Mix_MusicType type) {
    return music != nullptr && Mix_GetMusicType(music) == type;
}

// A MIDI tune streams: the synthesizer renders it while it plays.
Mix_Music* LoadMidi(const std::string& fileName, const std::vector<unsigned char>& bytes) {
    Mix_Music* music = LoadMusic(bytes);
    if (IsMusicOfType(music, MUS_MID)) {
        return music;
    }
    if (music != nullptr) {
        Mix_FreeMusic(music);
    }
    if (LooksLikeMidi(bytes)) {
        FailToOpen(fileName,
                   std::string("the MIDI sound cannot be played (") + Mix_GetError() + ")");
    }
    FailToOpen(fileName, "not a MIDI sound");
}

// An MP3 sound is decoded whole (milliseconds for these short sounds), so it
// can play on the player's own channel alongside the music stream.
Mix_Chunk* LoadMp3(const std::string& fileName, const std::vector<unsigned char>& bytes) {
    Mix_Music* probe = LoadMusic(bytes);
    const bool isMp3 = IsMusicOfType(probe, MUS_MP3);
    if (probe != nullptr) {
        Mix_FreeMusic(probe);
    }
    if (!isMp3) {
        FailToOpen(fileName, "not an MP3 sound");
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 1);
    if (chunk == nullptr) {
        FailToOpen(fileName,
                   std::string("the MP3 sound cannot be decoded (") + Mix_GetError() + ")");
    }
    if (chunk->alen == 0) {
        Mix_FreeChunk(chunk);
        FailToOpen(fileName, "the MP3 sound holds no audio");
    }
    return chunk;
}

// One media player's sounds on the shared output.
class SdlPlayer final : public ModulePlayer {
  public:
    SdlPlayer() {
        auto lock = output_->Lock();
        channel_ = output_->TakeChannel();
    }
    ~SdlPlayer() override {
        Close();
        auto lock = output_->Lock();
        output_->GiveBackChannel(channel_);
    }
    SdlPlayer(const SdlPlayer&) = delete;
    SdlPlayer& operator=(const SdlPlayer&) = delete;

    void Open(const std::string& fileName, SoundFile sound) override {
        Close();
        AudioOutput& output = *output_;
        auto lock = output.Lock();
        if (!output.EnsureOpen()) {
            return;
        }
        try {
            if (sound.kind == SoundKind::Midi) {
                midi_ = LoadMidi(fileName, sound.bytes);
                midiBytes_ = std::move(sound.bytes);
                // The new tune's synthesizer holds the soundfont from now on.
                output.ForgetRetiredMidi();
            } else {
                mp3_ = LoadMp3(fileName, sound.bytes);
            }
        } catch (const SoundError&) {
            output.RequestIdleCheck();
            throw;
        }
    }

    void Play() override {
        AudioOutput& output = *output_;
        auto lock = output.Lock();
        if (!output.EnsureOpen()) {
            return;
        }
        if (mp3_ != nullptr) {
            Mix_PlayChannel(channel_, mp3_, 0);
        } else if (midi_ != nullptr) {
            if (midiPlayed_) {
                // The synthesizer's player does not reliably rewind a tune
                // stopped a moment ago; a fresh copy starts at the beginning
                // for sure.
                if (Mix_Music* fresh = LoadMusic(midiBytes_)) {
                    output.StopMusic(this);
                    Mix_FreeMusic(std::exchange(midi_, fresh));
                }
            }
            output.PlayMusic(midi_, this);
            midiPlayed_ = true;
        }
    }

    void Close() override {
        AudioOutput& output = *output_;
        auto lock = output.Lock();
        if (mp3_ != nullptr) {
            Mix_FreeChunk(mp3_); // stops it where it plays
            mp3_ = nullptr;
        }
        if (midi_ != nullptr) {
            output.StopMusic(this);
            output.RetireMidi(std::exchange(midi_, nullptr));
            midiBytes_.clear();
            midiPlayed_ = false;
        }
        output.RequestIdleCheck();
    }

  private:
    std::shared_ptr<AudioOutput> output_ = AudioOutput::Shared();
    int channel_;
    Mix_Chunk* mp3_ = nullptr;
    Mix_Music* midi_ = nullptr;
    std::vector<unsigned char> midiBytes_; // the tune as read, to start it afresh
    bool midiPlayed_ = false;
};

} // namespace
} // namespace velitra::sound

extern "C" __attribute__((visibility("default"))) velitra::sound::ModulePlayer*
velitra_sound_make_player() {
    return new velitra::sound::SdlPlayer();
}
