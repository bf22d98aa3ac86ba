// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <fluidsynth.h>
#include <string>
#include <vector>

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

    // Plays a standard MIDI file from its beginning, in place of any tune
    // playing. Needs a successful Start() and the open device.
    void Play(const std::vector<unsigned char>& tune);
    // Stops the tune at once; does nothing when none plays.
    void Stop();
    // True from Play until the tune and its last notes have ended.
    bool IsPlaying() const;

  private:
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* tune_ = nullptr;
};

} // namespace velitra::sound
