// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "DataFile.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace velitra {

namespace sound {
class ModulePlayer;
}

// A sound the device would not play; what() names the file and the
// device's own reason, in the words the error box shows: Cannot play
// "Exit.mp3": the MPEG audio device refused it (...).
class SoundDeviceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A sound-only media player: each window that plays sounds owns one, and
// players play independently of each other (their sounds may overlap).
//
// Players are used on the user-interface thread, while the application
// object exists; the sound device they share is opened by the first Play and
// closed again a few seconds after the last sound ends.
class TMediaPlayer {
  public:
    TMediaPlayer();
    ~TMediaPlayer();
    TMediaPlayer(const TMediaPlayer&) = delete;
    TMediaPlayer& operator=(const TMediaPlayer&) = delete;

    // A bare file name, resolved against the current directory at Open().
    void SetFileName(std::string fileName);
    const std::string& FileName() const { return fileName_; }

    // Closes whatever this player had open (stopping its sound), then opens
    // FileName(); ".mid" plays through a General MIDI synthesizer, ".mp3"
    // through an MPEG audio decoder, which reads the file while it plays.
    // Throws DataFileError when the file cannot be opened, e.g. Cannot open
    // "Exit.mp3": no such file. With no audio device the file is still
    // opened and decoded, and plays silently.
    void Open();

    // Starts the opened file from its beginning and returns at once; does
    // nothing when nothing is open. Throws SoundDeviceError when the sound
    // device would not play it; with no sound device at all the sound
    // plays silently.
    void Play();

    // Stops playback and releases the file; does nothing when nothing is open.
    void Close();

    bool IsOpen() const { return player_ != nullptr; }

    // Loads the sound layer and the MIDI synthesizer with its soundfont,
    // and on Windows opens the MPEG audio devices of the current folder's
    // MP3 sounds, ahead of the first sound, which then starts at once; the time this
    // takes on the calling thread is spent once, in a quiet moment. Without
    // it the first Open does the same. A problem found here is told by the Open it concerns.
    static void PrepareSound();

  private:
    std::string fileName_;
    std::unique_ptr<sound::ModulePlayer> player_; // the open sound; null when none is
};

} // namespace velitra
