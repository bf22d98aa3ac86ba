// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace velitra::file_system {
namespace {

// Answers what lies under a name and reads it through POSIX calls, turning errno values into
// reasons. LookUp asks by name before anything is opened; ReadOnlyFile then owns one descriptor
// until its destructor closes it. This value equals what open() returns on failure.
constexpr std::intptr_t kClosed = -1;

std::string ReasonFor(int error) {
    switch (error) {
    case ENOENT:
    // ENOTDIR means a folder in the path is really a file, so nothing can lie under that name.
    case ENOTDIR:
        return "no such file";
    case EACCES:
    case EPERM:
        return "the file cannot be read (no permission)";
    default:
        return "the file cannot be read (" + std::generic_category().message(error) + ")";
    }
}

Status StatusOf(const struct stat& status) {
    const Kind kind = S_ISDIR(status.st_mode)   ? Kind::Folder
                      : S_ISREG(status.st_mode) ? Kind::Ordinary
                                                : Kind::Other;
    return {kind, static_cast<std::uintmax_t>(status.st_size), {}};
}

Status Failed(int error) {
    return {Kind::Other, 0, ReasonFor(error)};
}

int Descriptor(std::intptr_t handle) {
    return static_cast<int>(handle);
}

} // namespace

Status LookUp(const std::string& fileName) {
    struct stat status {};
    if (stat(fileName.c_str(), &status) != 0) {
        return Failed(errno);
    }
    return StatusOf(status);
}

// Without O_NONBLOCK, a named pipe put in the file's place after LookUp
// would hold the open until someone writes to it.
ReadOnlyFile::ReadOnlyFile(const std::string& fileName)
    : handle_(open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)) {
    if (handle_ == kClosed) {
        openFailure_ = ReasonFor(errno);
    }
}

ReadOnlyFile::~ReadOnlyFile() {
    if (handle_ != kClosed) {
        close(Descriptor(handle_));
    }
}

// Asks about the open descriptor, not the name, so the answer holds for the file being read even
// if the name was replaced after LookUp.
Status ReadOnlyFile::Look() const {
    struct stat status {};
    if (fstat(Descriptor(handle_), &status) != 0) {
        return Failed(errno);
    }
    return StatusOf(status);
}

// May give fewer bytes than asked: with 10 left and a count of 64 it can return 10, then 0 at the
// end. A failure also returns 0, so only `failure` tells the two apart.
std::size_t ReadOnlyFile::Read(unsigned char* into, std::size_t count, std::string& failure) {
    for (;;) {
        const ssize_t got = read(Descriptor(handle_), into, count);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        // EINTR means a signal came before any byte was read, so the read is simply repeated.
        if (errno != EINTR) {
            failure = ReasonFor(errno);
            return 0;
        }
    }
}

} // namespace velitra::file_system
