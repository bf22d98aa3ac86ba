// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "DataFile.h"

namespace velitra {
namespace {

constexpr std::uintmax_t kKilobyte = 1024;
constexpr std::uintmax_t kMegabyte = 1024 * kKilobyte;

std::string SizeText(std::uintmax_t bytes) {
    return bytes % kMegabyte == 0 ? std::to_string(bytes / kMegabyte) + " MB"
                                  : std::to_string(bytes / kKilobyte) + " KB";
}

// What is wrong with a file of this kind and size, if anything.
std::string Judge(const file_system::Status& status, std::uintmax_t maxBytes) {
    if (!status.failure.empty()) {
        return status.failure;
    }
    switch (status.kind) {
    case file_system::Kind::Folder:
        return "it is a folder";
    case file_system::Kind::Other:
        return "it is not an ordinary file";
    case file_system::Kind::Ordinary:
        break;
    }
    if (status.bytes == 0) {
        return "the file is empty";
    }
    if (status.bytes > maxBytes) {
        return "the file is too large (over " + SizeText(maxBytes) + ")";
    }
    return {};
}

void CheckStatus(const std::string& fileName, const file_system::Status& status,
                 std::uintmax_t maxBytes) {
    if (std::string reason = Judge(status, maxBytes); !reason.empty()) {
        CannotOpen(fileName, reason);
    }
}

} // namespace

void CannotOpen(const std::string& fileName, const std::string& reason) {
    throw DataFileError("Cannot open \"" + fileName + "\": " + reason);
}

DataFileHandle OpenDataFile(const std::string& fileName, std::uintmax_t maxBytes) {
    if (fileName.empty()) {
        CannotOpen(fileName, "no such file");
    }
    // Judged before opening, since opening a device can already act on it.
    CheckStatus(fileName, file_system::LookUp(fileName), maxBytes);
    auto file = std::make_unique<file_system::ReadOnlyFile>(fileName);
    if (!file->OpenFailure().empty()) {
        CannotOpen(fileName, file->OpenFailure());
    }
    // What is read is what is judged here: the opened file itself, which may
    // have been put in the name's place after the look above.
    CheckStatus(fileName, file->Look(), maxBytes);
    return DataFileHandle(std::move(file));
}

std::vector<unsigned char> ReadDataFile(const std::string& fileName, std::uintmax_t maxBytes) {
    const DataFileHandle handle = OpenDataFile(fileName, maxBytes);
    file_system::ReadOnlyFile& file = *handle.File();
    const file_system::Status status = file.Look();
    CheckStatus(fileName, status, maxBytes);
    std::string failure;
    std::vector<unsigned char> bytes =
        file_system::ReadUpTo(file, static_cast<std::size_t>(status.bytes), failure);
    if (!failure.empty()) {
        CannotOpen(fileName, failure);
    }
    if (bytes.size() < status.bytes) {
        CannotOpen(fileName, "the file changed while it was read");
    }
    return bytes;
}

} // namespace velitra
