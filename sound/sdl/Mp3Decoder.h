// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

typedef struct mpg123_handle_struct mpg123_handle;

namespace velitra::sound {

// An MP3 sound decoded while it plays, one MPEG frame at a time, from its
// file, in the device's format (44.1 kHz, 16-bit, interleaved stereo
// frames), whatever its length: only the frame being played is held. It is
// decoded with libmpg123 alone, so no other decoder ever reads the file.
//
// Open and Rewind belong to one thread at a time, Fill to one other (the
// audio thread, between a Rewind and the end of play); Ended() may be asked
// from anywhere.
class Mp3Stream {
  public:
    Mp3Stream() = default;
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    // Starts reading the open file (the stream does not own it) and decodes
    // its first frame, so that a file which is no MP3 sound is told here and
    // the first Fill need not wait. Gives an empty text, or why the file
    // cannot be played ("not an MP3 sound").
    std::string Open(int descriptor);

    // Back to the beginning, with the first frame decoded; reads nothing
    // when nothing has played since Open or the last Rewind. Needs a
    // successful Open.
    void Rewind();

    // Writes the next `count` samples of the sound to `out`; past the end,
    // or once the rest of the file cannot be decoded, silence.
    void Fill(std::int16_t* out, std::size_t count);

    // True once Fill has written the last sample of the sound.
    bool Ended() const { return ended_.load(std::memory_order_acquire); }

  private:
    // Opens the file afresh and decodes its first frame.
    void Start();
    // Decodes the next frame into `pending_`; false at the end of what can
    // be decoded.
    bool DecodeNextFrame();

    mpg123_handle* decoder_ = nullptr;
    int descriptor_ = -1;
    const std::int16_t* pending_ = nullptr; // the decoded frame's samples not yet played
    std::size_t pendingCount_ = 0;
    bool played_ = false;            // Fill has run since the first frame was decoded
    bool atEnd_ = false;             // nothing more can be decoded
    std::atomic<bool> ended_{false}; // ... and what was decoded has been played
};

} // namespace velitra::sound
