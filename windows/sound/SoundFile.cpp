// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "SoundFile.h"

#include "DataFile.h"
#include "MediaPlayer.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace velitra::sound {
namespace {

// An MP3 sound is at most 10 s long (see the decoder), 400 KB at the
// highest bit rate, yet its file may carry a picture in its tag.
constexpr std::uintmax_t kMaxMp3Bytes = 4 * 1024 * 1024;
// A MIDI tune is read note by note when it starts to play: each byte of the
// file takes about 11 bytes of memory, so this keeps a tune under 1.5 MiB
// (and its start, on the calling thread, near 1 ms).
constexpr std::uintmax_t kMaxMidiBytes = 128 * 1024;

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

void FailToOpen(const std::string& fileName, const std::string& reason) {
    throw SoundError(CannotOpen(fileName, reason));
}

SoundFile ReadSoundFile(const std::string& fileName) {
    const std::optional<SoundKind> kind = KindFromName(fileName);
    if (!kind) {
        FailToOpen(fileName, "only .mid and .mp3 sounds can be played");
    }
    DataFile file = ReadDataFile(fileName, *kind == SoundKind::Midi ? kMaxMidiBytes : kMaxMp3Bytes);
    if (!file.failure.empty()) {
        FailToOpen(fileName, file.failure);
    }
    return SoundFile{*kind, std::move(file.bytes), fileName};
}

} // namespace velitra::sound
