// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "SoundFile.h"

#include "MediaPlayer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

namespace velitra::sound {
namespace {

namespace fs = std::filesystem;

// The sounds are a few seconds to a few minutes long; anything larger is not
// one of them, and decoding it whole would stall the window.
constexpr std::uintmax_t kMaxSoundBytes = 16 * 1024 * 1024;

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool KindFromExtension(const fs::path& path, SoundKind& kind) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c | 0x20); });
    if (extension == ".mid") {
        kind = SoundKind::Midi;
        return true;
    }
    if (extension == ".mp3") {
        kind = SoundKind::Mp3;
        return true;
    }
    return false;
}

std::string ReadFailure(int error) {
    if (error == EACCES || error == EPERM) {
        return "the file cannot be read (no permission)";
    }
    return "the file cannot be read (" + std::generic_category().message(error) + ")";
}

bool StartsWith(const std::vector<unsigned char>& bytes, std::size_t offset, const char* tag) {
    const std::string_view text(tag);
    return bytes.size() >= offset + text.size() &&
           std::equal(text.begin(), text.end(), bytes.begin() + static_cast<long>(offset));
}

} // namespace

void FailToOpen(const std::string& fileName, const std::string& reason) {
    throw SoundError("Cannot open \"" + fileName + "\": " + reason);
}

bool LooksLikeMidi(const std::vector<unsigned char>& bytes) {
    return StartsWith(bytes, 0, "MThd") ||
           (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "RMID"));
}

SoundFile ReadSoundFile(const std::string& fileName) {
    const fs::path path(fileName);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found || fileName.empty()) {
        FailToOpen(fileName, "no such file");
    }
    if (error) {
        FailToOpen(fileName, ReadFailure(error.value()));
    }
    if (fs::is_directory(status)) {
        FailToOpen(fileName, "it is a folder, not a sound file");
    }
    // A named pipe or a device would block or never end when read.
    if (!fs::is_regular_file(status)) {
        FailToOpen(fileName, "it is not an ordinary file");
    }
    SoundFile sound{SoundKind::Mp3, {}};
    if (!KindFromExtension(path, sound.kind)) {
        FailToOpen(fileName, "only .mid and .mp3 sounds can be played");
    }

    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(fileName.c_str(), "rb"));
    if (!file) {
        FailToOpen(fileName, ReadFailure(errno));
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        FailToOpen(fileName, ReadFailure(error.value()));
    }
    if (size == 0) {
        FailToOpen(fileName, "the file is empty");
    }
    if (size > kMaxSoundBytes) {
        FailToOpen(fileName, "the file is too large for a sound (over " +
                                 std::to_string(kMaxSoundBytes >> 20) + " MB)");
    }
    sound.bytes.resize(static_cast<std::size_t>(size));
    if (std::fread(sound.bytes.data(), 1, sound.bytes.size(), file.get()) != sound.bytes.size()) {
        FailToOpen(fileName, std::ferror(file.get()) ? ReadFailure(errno)
                                                     : "the file changed while it was read");
    }
    return sound;
}

} // namespace velitra::sound
