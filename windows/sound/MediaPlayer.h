// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace velitra {

// A sound file that could not be opened; what() names the file and the reason,
// e.g. Cannot open "Exit.mp3": no such file.
class SoundError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A sound-only media player: each window that plays sounds owns one, and
// players play independently of each other (their sounds may overlap).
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
    // through an MPEG audio decoder. Throws SoundError when the file cannot
    // be opened. With no audio device the file is still opened and decoded,
    // and plays silently.
    void Open();

    // Starts the opened file from its beginning and returns at once; does
    // nothing when nothing is open.
    void Play();

    // Stops playback and releases the file; does nothing when nothing is open.
    void Close();

    bool IsOpen() const;

    // A folder to look in for the sound module before the program's own
    // folders; for programs that do not lie beside it, such as the tests.
    // Takes effect only before the first Open of the run.
    static void SearchSoundModuleFirstIn(std::string folder);

  private:
    std::string fileName_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace velitra
