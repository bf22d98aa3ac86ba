// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "DataFile.h"

#include "FileSystem.h"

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

DataFile Failure(std::string reason) {
    return DataFile{{}, std::move(reason)};
}

} // namespace

std::string CannotOpen(const std::string& fileName, const std::string& reason) {
    return "Cannot open \"" + fileName + "\": " + reason;
}

DataFile ReadDataFile(const std::string& fileName, std::uintmax_t maxBytes) {
    if (fileName.empty()) {
        return Failure("no such file");
    }
    // Judged before opening, since opening a device can already act on it.
    if (std::string reason = Judge(file_system::LookUp(fileName), maxBytes); !reason.empty()) {
        return Failure(reason);
    }
    file_system::ReadOnlyFile file(fileName);
    if (!file.OpenFailure().empty()) {
        return Failure(file.OpenFailure());
    }
    const file_system::Status status = file.Look();
    if (std::string reason = Judge(status, maxBytes); !reason.empty()) {
        return Failure(reason);
    }

    DataFile data;
    data.bytes.resize(static_cast<std::size_t>(status.bytes));
    std::size_t done = 0;
    while (done < data.bytes.size()) {
        std::string failure;
        const std::size_t got =
            file.Read(data.bytes.data() + done, data.bytes.size() - done, failure);
        if (!failure.empty()) {
            return Failure(failure);
        }
        if (got == 0) {
            return Failure("the file changed while it was read");
        }
        done += got;
    }
    return data;
}

} // namespace velitra
