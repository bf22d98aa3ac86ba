// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <fluidsynth.h>
#include <string>
#include <vector>

namespace velitra::sound {

// A standard MIDI file played while it is read: each track is read from
// the file a few bytes ahead of where it plays, and its events go to the
// synthesizer when their time comes, so a tune of any length holds little
// more than its list of tracks.
//
// Open and Rewind belong to one thread at a time, Render to one other (the
// audio thread, between a Rewind and the end of play); Ended() may be asked
// from anywhere.
class MidiTune {
  public:
    // Reads the file's header and finds its tracks (the tune does not own
    // the file). Gives an empty text, or why the file is no tune: "not a
    // MIDI sound", "the MIDI sound holds no tune", "the MIDI sound is
    // incomplete" (a track runs past the file's end).
    std::string Open(int descriptor);

    // Back to the beginning. Needs a successful Open.
    void Rewind();

    // Sends the synthesizer the events due in the next `frames` frames and
    // renders them into `out`, in the device's format.
    void Render(fluid_synth_t* synth, int frames, std::int16_t* out);

    // True once every track has ended.
    bool Ended() const { return ended_.load(std::memory_order_acquire); }

  private:
    // A track being read: where it lies in the file, how far it is read,
    // and a few bytes of the file from where it is read.
    struct Track {
        std::uint64_t start = 0;
        std::uint64_t end = 0;
        std::uint64_t position = 0;
        std::uint64_t tick = 0; // when its next event is due
        bool tickKnown = false; // the next event's delta time is read
        std::uint8_t runningStatus = 0;
        std::array<unsigned char, 64> window{};
        std::uint64_t windowStart = 0;
        std::size_t windowLength = 0;
    };

    bool ReadByte(Track& track, std::uint8_t& byte);
    bool ReadNumber(Track& track, std::uint32_t& number);
    bool Skip(Track& track, std::uint32_t bytes);
    // Sends the track's next event; false when the track has ended.
    bool SendEvent(fluid_synth_t* synth, Track& track);
    bool ReadTick(Track& track);
    void SetTempo(std::uint32_t microsecondsPerQuarter, std::uint64_t tick);
    double FrameOf(std::uint64_t tick) const;
    auto DueOrder() const;
    void PushDue(std::size_t track);
    std::size_t PopDue();

    int descriptor_ = -1;
    std::vector<Track> tracks_;
    std::vector<std::size_t> due_;  // the live tracks, a heap by next event, earliest first
    double startFramesPerTick_ = 0; // until the tune sets its tempo
    double framesPerTick_ = 0;
    std::uint64_t tempoTick_ = 0; // the tick of the last tempo change ...
    double tempoFrame_ = 0;       // ... and the frame it fell on
    double ticksPerQuarter_ = 0;  // 0 when the file counts time in SMPTE frames
    std::uint64_t frame_ = 0;     // frames rendered since the beginning
    std::atomic<bool> ended_{true};
};

} // namespace velitra::sound
