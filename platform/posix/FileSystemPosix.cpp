// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "FileSystem.h"

#include <cerrno>
#include <ctime>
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

WriteFailure WriteFailed(int error) {
    switch (error) {
    case ENOSPC:
        return {WriteProblem::NoSpace, {}};
    case EDQUOT:
        return {WriteProblem::OverQuota, {}};
    case EACCES:
    case EPERM:
        return {WriteProblem::NoPermission, {}};
    case EROFS:
        return {WriteProblem::ReadOnlyDisk, {}};
    case ENOENT:
    case ENOTDIR:
        return {WriteProblem::NoFolder, {}};
    case ENAMETOOLONG:
        return {WriteProblem::NameTooLong, {}};
    case EINVAL:
    case EILSEQ:
        return {WriteProblem::BadName, {}};
    case EISDIR:
        return {WriteProblem::Folder, {}};
    case ETXTBSY:
    case EBUSY:
        return {WriteProblem::Busy, {}};
    case EIO:
        return {WriteProblem::DeviceFailed, {}};
    case EFBIG:
        return {WriteProblem::TooLarge, {}};
    default:
        return {WriteProblem::Other, std::generic_category().message(error)};
    }
}

// Writes all the bytes, however many calls the system takes for them.
// Gives 0 or the error.
int WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// The file a name stands for once every symbolic link on the way is
// followed, even where the last one points to nothing yet; the name itself
// when it is no link. Gives 0 or the error.
constexpr int kMostLinksFollowed = 40; // as Linux's own limit
int FollowLinks(std::string& fileName) {
    for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
        struct stat status {};
        if (lstat(fileName.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return 0; // what the name is, or why it cannot be had, is asked next
        }
        std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t length = readlink(fileName.c_str(), target.data(), target.size());
        if (length < 0) {
            return errno;
        }
        target.resize(static_cast<std::size_t>(length));
        const std::size_t slash = fileName.rfind('/');
        fileName = target.starts_with('/') || slash == std::string::npos
                       ? target
                       : fileName.substr(0, slash + 1) + target;
    }
    return ELOOP;
}

// A new file beside `fileName` that no other program has opened: its name
// and descriptor, or the error. The name is short whatever the file's, so a
// name near the system's longest still saves.
struct NewFile {
    std::string name;
    int descriptor = -1;
    int error = 0;
};
NewFile CreateBeside(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : fileName.substr(0, slash + 1);
    // Tried under new names until one is free; a name taken means another
    // save's file lies there at this moment.
    constexpr int kNamesTried = 100;
    static unsigned long saves = 0;
    NewFile file;
    for (int tried = 0; tried < kNamesTried; ++tried) {
        file.name = folder + ".velitra-" + std::to_string(getpid()) + "-" +
                    std::to_string(static_cast<unsigned long>(std::time(nullptr))) + "-" +
                    std::to_string(++saves) + ".part";
        // Permissions as for any new file: the user's umask applies.
        file.descriptor =
            open(file.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (file.descriptor >= 0 || errno != EEXIST) {
            file.error = file.descriptor >= 0 ? 0 : errno;
            return file;
        }
    }
    file.error = EEXIST;
    return file;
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

WriteFailure ReplaceWhole(const std::string& fileName, std::string_view bytes) {
    std::string target = fileName;
    if (const int error = FollowLinks(target); error != 0) {
        return WriteFailed(error);
    }
    // What has the name now: a device or a pipe is never opened, and never
    // replaced (renaming over /dev/null would make it a plain file).
    struct stat existing {};
    const bool exists = stat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        return WriteFailed(errno);
    }
    if (exists && S_ISDIR(existing.st_mode)) {
        return {WriteProblem::Folder, {}};
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        return {WriteProblem::NotOrdinary, {}};
    }
    const NewFile file = CreateBeside(target);
    if (file.error != 0) {
        return WriteFailed(file.error);
    }
    int error = WriteAll(file.descriptor, bytes);
    if (error == 0 && exists) {
        // The replaced file's permissions; failing to keep them (a file of
        // another user's) loses nothing of what was saved.
        (void)fchmod(file.descriptor, existing.st_mode & 07777);
    }
    // On the disk before the name moves: a full disk, a quota or a failing
    // disk may only be told when the data are flushed, or at close. A file
    // system that cannot flush at all says EINVAL; what was written stands.
    if (error == 0 && fsync(file.descriptor) != 0 && errno != EINVAL) {
        error = errno;
    }
    if (close(file.descriptor) != 0 && error == 0 && errno != EINTR) {
        error = errno;
    }
    if (error == 0 && rename(file.name.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        unlink(file.name.c_str());
        return WriteFailed(error);
    }
    return {};
}

WriteFailure WriteStandardOutput(std::string_view bytes) {
    constexpr int kStandardOutput = 1;
    if (const int error = WriteAll(kStandardOutput, bytes); error != 0) {
        return WriteFailed(error);
    }
    struct stat status {};
    if (fstat(kStandardOutput, &status) == 0 && S_ISREG(status.st_mode) &&
        fsync(kStandardOutput) != 0 && errno != EINVAL) {
        return WriteFailed(errno);
    }
    return {};
}

} // namespace velitra::file_system
