// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "MidiTune.h"

#include <SDL2/SDL.h>
#include <fluidsynth.h>
#include <string>

namespace velitra::sound {

// The MIDI synthesizer: FluidSynth with a General MIDI soundfont, playing
// one tune at a time into the mixer's music stream.
class MidiSynth {
  public:
    MidiSynth() = default;
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // Makes the synthesizer and reads the soundfont; once only. Gives an
    // empty text, or why MIDI cannot be played.
    std::string Start();

    // Plays the tune from its beginning, in place of any tune playing, until
    // Stop; the tune must stay until then. Needs a successful Start() and
    // the open device.
    void Play(MidiTune& tune);
    // Stops the tune at once; does nothing when none plays.
    void Stop();
    // True from Play until the tune has ended.
    bool IsPlaying() const;

  private:
    static void SDLCALL RenderTune(void* synth, Uint8* stream, int bytes);

    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    MidiTune* tune_ = nullptr; // the tune playing
};

} // namespace velitra::sound
