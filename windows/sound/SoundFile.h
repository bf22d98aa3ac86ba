// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <string>
#include <vector>

namespace velitra::sound {

enum class SoundKind { Midi, Mp3 };

// A sound file read whole into memory, after the checks that give a precise
// reason when it cannot be used.
struct SoundFile {
    SoundKind kind;
    std::vector<unsigned char> bytes;
};

// Reads the file named by a bare name (resolved against the current
// directory). Throws SoundError naming the file and the reason: no such file,
// a folder, not an ordinary file, an unknown kind, empty, too large, or
// unreadable. The content itself is judged by the decoder later.
SoundFile ReadSoundFile(const std::string& fileName);

// The error for a file that cannot be opened: Cannot open "NAME": REASON.
[[noreturn]] void FailToOpen(const std::string& fileName, const std::string& reason);

// True when the bytes begin like a standard MIDI file (plain or RIFF-wrapped).
bool LooksLikeMidi(const std::vector<unsigned char>& bytes);

} // namespace velitra::sound
