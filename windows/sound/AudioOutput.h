// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <SDL2/SDL_mixer.h>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velitra::sound {

// The one sound device that all media players share, and the mixer on it.
//
// The device is opened at the first sound, not at program start. When the
// default device cannot be opened (no sound card, no sound server) SDL's
// silent "dummy" driver takes its place, so files are still decoded and the
// program works without sound. SDL_AUDIODRIVER from the environment is
// honoured, which lets tests record the output with SDL's "disk" driver.
//
// Each player mixes its decoded MP3 sounds on a channel of its own. MIDI
// tunes stream through the mixer's single music stream, so when two players
// play MIDI, the later Play takes the music over; in this program only the
// launcher plays MIDI.
//
// A device with nothing to play is closed after a short grace period, so an
// idle program runs no audio thread; the next Play opens it again.
//
// All members except the constructor, the destructor and RequestIdleCheck()
// are called with the lock from Lock() held.
class AudioOutput {
  public:
    // The output shared by all living players; made when the first player is.
    static std::shared_ptr<AudioOutput> Shared();

    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(mutex_); }

    // Opens the device if it is not open. False only when not even the silent
    // driver works; the caller then goes on without sound.
    bool EnsureOpen();

    int TakeChannel();
    void GiveBackChannel(int channel);

    void PlayMusic(Mix_Music* music, const void* owner);
    // Halts the music stream when it still plays the owner's tune.
    void StopMusic(const void* owner);

    // Keeps a closed MIDI tune until the next one is loaded or the device is
    // let go: its synthesizer holds the soundfont, so a tune loaded soon after
    // skips reading it again.
    void RetireMidi(Mix_Music* music);
    void ForgetRetiredMidi();

    // Something may have fallen silent: the device is closed if nothing plays
    // when the grace period has passed. Safe from any thread.
    void RequestIdleCheck();

  private:
    bool OpenDevice();
    void CloseDevice();
    void WatchForIdle();

    std::mutex mutex_;
    bool audioReady_ = false; // SDL's audio subsystem and the decoders are up
    bool deviceOpen_ = false;
    std::vector<bool> channelTaken_;
    const void* musicOwner_ = nullptr;
    Mix_Music* retiredMidi_ = nullptr;

    // Guards only the flags below; never held while taking mutex_ or the
    // device lock, so the mixer's callbacks may take it.
    std::mutex signalMutex_;
    std::condition_variable signal_;
    bool idleCheckRequested_ = false;
    bool stopping_ = false;
    std::thread idleWatcher_;
};

} // namespace velitra::sound
