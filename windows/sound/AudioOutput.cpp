// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "AudioOutput.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <malloc.h>

namespace velitra::sound {
namespace {

// CD quality: the rate of the MP3 files and of the MIDI synthesizer.
constexpr int kSampleRate = 44100; // Hz
constexpr int kOutputChannels = 2;
// 512 frames = 11.6 ms at 44.1 kHz: a sound started by Play reaches the
// driver within one buffer, leaving most of 50 ms for the device's own
// buffering before it is heard.
constexpr int kBufferFrames = 512;
// How long a device with nothing to play stays open: long enough to spare a
// close and reopen between an Open and its Play or between sounds that
// follow each other, short enough that an idle program soon wakes nothing.
constexpr std::chrono::seconds kIdleGrace{2};

// General MIDI soundfonts in the order they are preferred: the system's
// chosen default, the small one Debian's timgm6mb-soundfont installs, and the
// one SDL_mixer itself looks for.
constexpr const char* kSoundFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

// The mixer's end-of-sound callbacks are plain functions; they reach the
// output through this. Set while the device is open, the only time they run.
std::atomic<AudioOutput*> outputWithOpenDevice{nullptr};

void SDLCALL OnChannelFinished(int) {
    if (AudioOutput* output = outputWithOpenDevice.load()) {
        output->RequestIdleCheck();
    }
}

void SDLCALL OnMusicFinished() {
    OnChannelFinished(-1);
}

void ChooseSoundFont() {
    // A soundfont named in the environment wins, as SDL_mixer intends.
    if (SDL_getenv("SDL_SOUNDFONTS") != nullptr) {
        return;
    }
    for (const char* path : kSoundFonts) {
        std::error_code error;
        if (std::filesystem::exists(path, error)) {
            Mix_SetSoundFonts(path);
            return;
        }
    }
}

} // namespace

std::shared_ptr<AudioOutput> AudioOutput::Shared() {
    static std::mutex guard;
    static std::weak_ptr<AudioOutput> current;
    std::lock_guard<std::mutex> lock(guard);
    std::shared_ptr<AudioOutput> output = current.lock();
    if (!output) {
        output = std::make_shared<AudioOutput>();
        current = output;
    }
    return output;
}

AudioOutput::~AudioOutput() {
    {
        std::lock_guard<std::mutex> signal(signalMutex_);
        stopping_ = true;
    }
    signal_.notify_all();
    if (idleWatcher_.joinable()) {
        idleWatcher_.join();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    ForgetRetiredMidi();
    if (deviceOpen_) {
        CloseDevice();
    }
    if (audioReady_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
}

bool AudioOutput::EnsureOpen() {
    if (deviceOpen_) {
        return true;
    }
    if (!OpenDevice()) {
        // No usable device: play silently rather than bother the pupil.
        if (audioReady_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            audioReady_ = false;
        }
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!OpenDevice()) {
            return false;
        }
    }
    deviceOpen_ = true;
    Mix_AllocateChannels(std::max<int>(1, static_cast<int>(channelTaken_.size())));
    outputWithOpenDevice.store(this);
    Mix_ChannelFinished(&OnChannelFinished);
    Mix_HookMusicFinished(&OnMusicFinished);
    if (!idleWatcher_.joinable()) {
        idleWatcher_ = std::thread(&AudioOutput::WatchForIdle, this);
    }
    return true;
}

bool AudioOutput::OpenDevice() {
    if (!audioReady_) {
        // SDL's audio brings up its event queue, which by default turns
        // SIGINT and SIGTERM into queued quit events nobody reads here; the
        // program must still end on them.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        Mix_Init(MIX_INIT_MID | MIX_INIT_MP3);
        // The synthesizer checks its soundfont when the device opens.
        ChooseSoundFont();
        audioReady_ = true;
    }
    // No format changes allowed: SDL converts to the device, so decoded
    // sounds stay valid when the device is closed and opened again.
    return Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr,
                               0) == 0;
}

void AudioOutput::CloseDevice() {
    // Closing halts every channel; those ends need no idle check.
    outputWithOpenDevice.store(nullptr);
    Mix_CloseAudio();
    deviceOpen_ = false;
    musicOwner_ = nullptr;
}

int AudioOutput::TakeChannel() {
    auto free = std::find(channelTaken_.begin(), channelTaken_.end(), false);
    const int channel = static_cast<int>(free - channelTaken_.begin());
    if (free == channelTaken_.end()) {
        channelTaken_.push_back(true);
    } else {
        *free = true;
    }
    if (deviceOpen_ && channel >= Mix_AllocateChannels(-1)) {
        Mix_AllocateChannels(channel + 1);
    }
    return channel;
}

void AudioOutput::GiveBackChannel(int channel) {
    channelTaken_[static_cast<std::size_t>(channel)] = false;
}

void AudioOutput::PlayMusic(Mix_Music* music, const void* owner) {
    Mix_PlayMusic(music, 0);
    musicOwner_ = owner;
}

void AudioOutput::StopMusic(const void* owner) {
    if (deviceOpen_ && musicOwner_ == owner) {
        Mix_HaltMusic();
    }
    if (musicOwner_ == owner) {
        musicOwner_ = nullptr;
    }
}

void AudioOutput::RetireMidi(Mix_Music* music) {
    ForgetRetiredMidi();
    retiredMidi_ = music;
}

void AudioOutput::ForgetRetiredMidi() {
    if (retiredMidi_ != nullptr) {
        Mix_FreeMusic(retiredMidi_);
        retiredMidi_ = nullptr;
    }
}

void AudioOutput::RequestIdleCheck() {
    {
        std::lock_guard<std::mutex> signal(signalMutex_);
        idleCheckRequested_ = true;
    }
    signal_.notify_all();
}

void AudioOutput::WatchForIdle() {
    std::unique_lock<std::mutex> signal(signalMutex_);
    for (;;) {
        signal_.wait(signal, [this] { return idleCheckRequested_ || stopping_; });
        if (signal_.wait_for(signal, kIdleGrace, [this] { return stopping_; })) {
            return;
        }
        // The check below covers every request made until now.
        idleCheckRequested_ = false;
        signal.unlock();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (deviceOpen_ && Mix_Playing(-1) == 0 && Mix_PlayingMusic() == 0) {
                // The kept tune's synthesizer and soundfont are most of the
                // sound layer's memory (about 16 MiB); once idle, the next
                // tune may well read the soundfont again.
                ForgetRetiredMidi();
                CloseDevice();
                // The synthesizer's many small blocks lie amid the heap, which
                // gives back only its top by itself: hand the free pages back
                // so the memory is not counted again when the windows next
                // allocate large images outside the heap.
                malloc_trim(0);
            }
        }
        signal.lock();
    }
}

} // namespace velitra::sound
