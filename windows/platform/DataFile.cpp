// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "DataFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace velitra {
namespace {

constexpr std::uintmax_t kKilobyte = 1024;
constexpr std::uintmax_t kMegabyte = 1024 * kKilobyte;

std::string ReasonFor(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "no such file";
    case EACCES:
    case EPERM:
        return "the file cannot be read (no permission)";
    default:
        return "the file cannot be read (" + std::generic_category().message(error) + ")";
    }
}

std::string SizeText(std::uintmax_t bytes) {
    return bytes % kMegabyte == 0 ? std::to_string(bytes / kMegabyte) + " MB"
                                  : std::to_string(bytes / kKilobyte) + " KB";
}

// What is wrong with a file of this kind and size, if anything.
std::string JudgeStatus(const struct stat& status, std::uintmax_t maxBytes) {
    if (S_ISDIR(status.st_mode)) {
        return "it is a folder";
    }
    // A named pipe, a device or a socket: reading it could wait for ever.
    if (!S_ISREG(status.st_mode)) {
        return "it is not an ordinary file";
    }
    if (status.st_size == 0) {
        return "the file is empty";
    }
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        return "the file is too large (over " + SizeText(maxBytes) + ")";
    }
    return {};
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
    struct stat status {};
    if (stat(fileName.c_str(), &status) != 0) {
        CannotOpen(fileName, ReasonFor(errno));
    }
    if (std::string reason = JudgeStatus(status, maxBytes); !reason.empty()) {
        CannotOpen(fileName, reason);
    }
    // Without O_NONBLOCK, a named pipe put in the file's place after the
    // check above would hold the open until someone writes to it. What is
    // read is what is judged next: the opened file itself.
    DataFileHandle file(open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Descriptor() < 0 || fstat(file.Descriptor(), &status) != 0) {
        CannotOpen(fileName, ReasonFor(errno));
    }
    if (std::string reason = JudgeStatus(status, maxBytes); !reason.empty()) {
        CannotOpen(fileName, reason);
    }
    return file;
}

std::vector<unsigned char> ReadDataFile(const std::string& fileName, std::uintmax_t maxBytes) {
    const DataFileHandle file = OpenDataFile(fileName, maxBytes);
    struct stat status {};
    if (fstat(file.Descriptor(), &status) != 0) {
        CannotOpen(fileName, ReasonFor(errno));
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(file.Descriptor(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            CannotOpen(fileName, ReasonFor(errno));
        }
        if (got == 0) {
            CannotOpen(fileName, "the file changed while it was read");
        }
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

} // namespace velitra
