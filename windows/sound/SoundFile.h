// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <string>
#include <vector>

namespace velitra::sound {

// The kind of a sound file, told by its name alone: each kind goes to its
// own decoder only, whatever the file holds.
enum class SoundKind { Midi, Mp3 };

// A sound file read whole into memory, after the checks that give a precise
// reason when it cannot be used.
struct SoundFile {
    SoundKind kind;
    std::vector<unsigned char> bytes;
    // The name it was read by, for a device that reads the file itself
    // (Windows' media control interface).
    std::string fileName;
};

// Reads the file named by a bare name (resolved against the current
// directory). Throws SoundError naming the file and the reason: an unknown
// kind, or any reason the data file check gives (no such file, a folder,
// not an ordinary file, empty, too large, unreadable). The content itself is
// judged by the decoder later.
SoundFile ReadSoundFile(const std::string& fileName);

// Throws the SoundError for a file that cannot be opened:
// Cannot open "NAME": REASON.
[[noreturn]] void FailToOpen(const std::string& fileName, const std::string& reason);

} // namespace velitra::sound
