// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <SDL2/SDL.h>
#include <cstdint>
#include <fluidsynth.h>
#include <string>
#include <vector>

namespace velitra::sound {

// The MIDI synthesizer: FluidSynth with a General MIDI soundfont, playing
// one tune at a time into the mixer's music stream through FluidSynth's own
// MIDI file player.
class MidiSynth {
  public:
    MidiSynth() = default;
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // Makes the synthesizer and reads the soundfont; once only. Gives an
    // empty text, or why MIDI cannot be played, with FluidSynth's reason.
    std::string Start();

    // Whether FluidSynth's player takes the whole standard MIDI file in
    // `tune`: an empty text, or why not, with FluidSynth's reason where it
    // gives one. Reads the tune as Play will, on a small synthesizer of its
    // own, so it may be asked while a tune plays.
    static std::string WhyNotPlayable(const std::vector<unsigned char>& tune);

    // Plays the tune (a whole MIDI file, copied) from its beginning, in
    // place of any tune playing, until Stop. Needs a successful Start() and
    // the open device. Gives an empty text, or why FluidSynth's player
    // would not play it, with FluidSynth's reason where it gives one; then
    // no tune plays.
    std::string Play(const std::vector<unsigned char>& tune);
    // Stops the tune at once; does nothing when none plays.
    void Stop();
    // True from Play until the tune has ended.
    bool IsPlaying() const;

  private:
    static void SDLCALL RenderTune(void* synth, Uint8* stream, int bytes);

    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr; // the tune playing
    std::vector<std::int16_t> head_;   // the tune's first samples, rendered by Play
    std::size_t headPlayed_ = 0;       // how many of them the hook has played
};

} // namespace velitra::sound
