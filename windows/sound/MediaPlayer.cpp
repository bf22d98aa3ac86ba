#include "MediaPlayer.h"

#include "AudioOutput.h"
#include "SoundFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <omp.h>
#include <utility>

namespace velitra {
namespace {

using sound::AudioOutput;
using sound::FailToOpen;
using sound::SoundFile;
using sound::SoundKind;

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
    if (sound::LooksLikeMidi(bytes)) {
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

} // namespace

struct TMediaPlayer::Impl {
    std::shared_ptr<AudioOutput> output = AudioOutput::Shared();
    int channel;
    bool open = false;
    Mix_Chunk* mp3 = nullptr;
    Mix_Music* midi = nullptr;
    std::vector<unsigned char> midiBytes; // the tune as read, to start it afresh
    bool midiPlayed = false;

    Impl() {
        auto lock = output->Lock();
        channel = output->TakeChannel();
    }
    ~Impl() {
        auto lock = output->Lock();
        output->GiveBackChannel(channel);
    }
};

TMediaPlayer::TMediaPlayer() : impl_(std::make_unique<Impl>()) {}

TMediaPlayer::~TMediaPlayer() {
    Close();
}

void TMediaPlayer::SetFileName(std::string fileName) {
    fileName_ = std::move(fileName);
}

void TMediaPlayer::Open() {
    Close();
    SoundFile sound = sound::ReadSoundFile(fileName_);
    AudioOutput& output = *impl_->output;
    auto lock = output.Lock();
    if (output.EnsureOpen()) {
        try {
            if (sound.kind == SoundKind::Midi) {
                impl_->midi = LoadMidi(fileName_, sound.bytes);
                impl_->midiBytes = std::move(sound.bytes);
                // The new tune's synthesizer holds the soundfont from now on.
                output.ForgetRetiredMidi();
            } else {
                impl_->mp3 = LoadMp3(fileName_, sound.bytes);
            }
        } catch (const SoundError&) {
            output.RequestIdleCheck();
            throw;
        }
    }
    impl_->open = true;
}

void TMediaPlayer::Play() {
    AudioOutput& output = *impl_->output;
    auto lock = output.Lock();
    if (!impl_->open || !output.EnsureOpen()) {
        return;
    }
    if (impl_->mp3 != nullptr) {
        Mix_PlayChannel(impl_->channel, impl_->mp3, 0);
    } else if (impl_->midi != nullptr) {
        if (impl_->midiPlayed) {
            // The synthesizer's player does not reliably rewind a tune stopped
            // a moment ago; a fresh copy starts at the beginning for sure.
            if (Mix_Music* fresh = LoadMusic(impl_->midiBytes)) {
                output.StopMusic(impl_.get());
                Mix_FreeMusic(std::exchange(impl_->midi, fresh));
            }
        }
        output.PlayMusic(impl_->midi, impl_.get());
        impl_->midiPlayed = true;
    }
}

void TMediaPlayer::Close() {
    AudioOutput& output = *impl_->output;
    auto lock = output.Lock();
    if (impl_->mp3 != nullptr) {
        Mix_FreeChunk(impl_->mp3); // stops it where it plays
        impl_->mp3 = nullptr;
    }
    if (impl_->midi != nullptr) {
        output.StopMusic(impl_.get());
        output.RetireMidi(std::exchange(impl_->midi, nullptr));
        impl_->midiBytes.clear();
        impl_->midiPlayed = false;
    }
    impl_->open = false;
    output.RequestIdleCheck();
}

bool TMediaPlayer::IsOpen() const {
    return impl_->open;
}

} // namespace velitra
