// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "SoundFile.h"

#include "DataFile.h"
#include "DataFiles.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace velitra::sound {
namespace {

std::optional<SoundKind> KindFromName(const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        return std::nullopt;
    }
    std::string extension = fileName.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c | 0x20); });
    if (extension == ".mid") {
        return SoundKind::Midi;
    }
    if (extension == ".mp3") {
        return SoundKind::Mp3;
    }
    return std::nullopt;
}

} // namespace

SoundFile OpenSoundFile(const std::string& fileName) {
    const std::optional<SoundKind> kind = KindFromName(fileName);
    if (!kind) {
        CannotOpen(fileName, "only .mid and .mp3 sounds can be played");
    }
    // Read piece by piece while it plays, an MP3 sound may be of any length.
    return SoundFile{*kind,
                     OpenDataFile(fileName, *kind == SoundKind::Midi ? MaxMidiBytes : kAnySize),
                     fileName};
}

} // namespace velitra::sound
