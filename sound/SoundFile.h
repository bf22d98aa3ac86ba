// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "DataFile.h"

#include <string>

namespace velitra::sound {

// The kind of a sound file, told by its name alone: each kind goes to its
// own decoder only, whatever the file holds.
enum class SoundKind { Midi, Mp3 };

// A sound file after the checks that give a precise reason when it cannot
// be used, open for the module, which reads an MP3 sound while it plays and
// a MIDI tune (at most 1 MB) whole when it takes it.
struct SoundFile {
    SoundKind kind;
    DataFileHandle file;
    // The name it was opened under, for players that open the file
    // themselves (Windows' media control interface).
    std::string fileName;
};

// Opens the file named by a bare name (resolved against the current
// directory). Throws DataFileError naming the file and the reason: an
// unknown kind, or any reason the data file check gives (no such file, a
// folder, not an ordinary file, empty, too large, unreadable). The content
// itself is judged by the decoder later.
SoundFile OpenSoundFile(const std::string& fileName);

} // namespace velitra::sound
