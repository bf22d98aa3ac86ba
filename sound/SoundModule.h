// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "SoundFile.h"

#include <chrono>
#include <memory>
#include <string>

// What the program sees of the sound module. On Linux the module
// (libvelitra-sound-sdl.so) plays through SDL2_mixer, renders MIDI with
// FluidSynth and decodes MP3 with libmpg123; it is loaded after the launcher
// is on screen, so that these libraries and the many they pull in
// (PulseAudio, JACK, GLib, ...) do not delay the program's first window. On
// Windows the module (velitra-sound-mci.dll) plays through the system's own
// media control interface.
//
// Everything here is called on the user-interface thread only. Nothing in it
// throws: a sound that cannot be played gives the reason as text.
namespace velitra::sound {

// One opened sound of a media player; letting it go stops the sound.
class ModulePlayer {
  public:
    virtual ~ModulePlayer() = default;

    // Takes the sound just opened and starts decoding it, once. Gives an
    // empty text, or why the sound cannot be played ("not an MP3 sound").
    virtual std::string Open(SoundFile sound) = 0;
    // Starts the sound from its beginning; opens the device if needed.
    // Gives an empty text, or why the device would not play it. No sound
    // device at all is no failure: the sound then plays silently.
    virtual std::string Play() = 0;
};

// The one sound device and the players on it.
class SoundSystem {
  public:
    virtual ~SoundSystem() = default;

    // Starts the MIDI synthesizer and reads its soundfont, so that the first
    // tune needs neither. The device itself is opened only by a Play.
    virtual void PrepareMidi() = 0;
    // Gets ready ahead what the first sound of this file would otherwise
    // wait for: Windows' MPEG audio device takes a moment to open. Tells
    // nothing: the sound's own Open and Play tell any failure.
    virtual void OpenAhead(SoundFile sound) = 0;
    virtual std::unique_ptr<ModulePlayer> MakePlayer() = 0;
    // Lets go of what no sound needs: the MIDI synthesizer and its
    // soundfont, most of the layer's memory, as soon as no tune plays, and
    // the device once nothing has played for `grace`. The next sound takes
    // them again. Gives true while the device is still open, so that there
    // is something left to let go later.
    virtual bool ReleaseIdle(std::chrono::milliseconds grace) = 0;
};

} // namespace velitra::sound

// The module's one entry point, looked up by its name; the caller owns the
// system it returns and makes at most one.
extern "C" velitra::sound::SoundSystem* velitra_sound_system();
#define VELITRA_SOUND_SYSTEM_ENTRY "velitra_sound_system"
