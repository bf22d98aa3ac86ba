// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "SoundFile.h"

#include <string>

// What the program sees of the sound module (libvelitra-sound-sdl.so): the
// SDL2_mixer players live there, so that the mixer and the many libraries
// it pulls in (FluidSynth, PulseAudio, JACK, ...) are loaded at the first
// sound instead of before the program's first window.
namespace velitra::sound {

// One media player's sound inside the module.
class ModulePlayer {
  public:
    virtual ~ModulePlayer() = default;

    // Decodes the file just read (closing whatever was open first); throws
    // SoundError naming the file when its content cannot be played.
    virtual void Open(const std::string& fileName, SoundFile sound) = 0;
    virtual void Play() = 0;
    virtual void Close() = 0;
};

} // namespace velitra::sound

// The module's one entry point, looked up by its name; the caller owns the
// player it returns.
extern "C" velitra::sound::ModulePlayer* velitra_sound_make_player();
#define VELITRA_SOUND_MODULE_FACTORY "velitra_sound_make_player"
