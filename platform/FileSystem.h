// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The little the data file check and the saves need from the operating
// system, one source file per system (FileSystemPosix.cpp,
// FileSystemWindows.cpp). File names are UTF-8 and resolved against the
// current directory. A failure to read is the reason the error box shows
// after the file's name: "no such file", "the file cannot be read (no
// permission)", "the file cannot be read (...)"; a failure to write is told
// as its kind, which the saves name in the program's own words.
namespace velitra::file_system {

enum class Kind {
    Ordinary,
    Folder,
    Other, // a named pipe, a device or a socket: reading it could wait for ever
};

struct Status {
    Kind kind = Kind::Other;
    std::uintmax_t bytes = 0;
    std::string failure; // empty when kind and bytes were found
};

// What lies under the name, found without opening it, since opening a
// device can already act on it.
Status LookUp(const std::string& fileName);

// A file opened for reading without ever waiting on the open.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const std::string& fileName);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Empty when the file is open.
    const std::string& OpenFailure() const { return openFailure_; }
    // What the opened file is, which may differ from what LookUp saw.
    Status Look() const;
    // Reads up to `count` bytes into `into`; the number read, 0 at the end.
    // Sets `failure` and gives 0 when reading fails.
    std::size_t Read(unsigned char* into, std::size_t count, std::string& failure);
    // The system's handle (Windows) or descriptor (POSIX) for the open file.
    std::intptr_t Native() const { return handle_; }

  private:
    std::intptr_t handle_; // the system's handle or descriptor for the open file
    std::string openFailure_;
};

// Up to `count` bytes from where the file was read up to; fewer at its end
// or when reading fails, which sets `failure`.
inline std::vector<unsigned char> ReadUpTo(ReadOnlyFile& file, std::size_t count,
                                           std::string& failure) {
    std::vector<unsigned char> bytes(count);
    std::size_t done = 0;
    while (done < count) {
        const std::size_t got = file.Read(bytes.data() + done, count - done, failure);
        if (got == 0) {
            break;
        }
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

// Why the system would not write a file, in the kinds the saves name.
enum class WriteProblem : std::uint8_t {
    None,
    NoSpace,      // the disk is full
    OverQuota,    // the user's share of the disk is used up
    NoPermission, // the folder or the file may not be written
    ReadOnlyDisk, // the disk is mounted or switched read-only
    NoFolder,     // the folder does not exist
    NameTooLong,  // the name, or the whole path, is longer than the system takes
    BadName,      // a name the file system cannot hold (a "?" on a FAT stick)
    Folder,       // a folder has that name
    NotOrdinary,  // a device, a named pipe or a socket has that name
    Busy,         // another program holds the file
    DeviceFailed, // the disk itself failed (an input/output error)
    TooLarge,     // more than the file system holds in one file
    Other,        // anything else: `systemText` has the system's words
};

struct WriteFailure {
    WriteProblem problem = WriteProblem::None;
    std::string systemText; // the system's own words (English), for Other
};

// Makes `bytes` the whole contents of the ordinary file `fileName`, or
// changes nothing. The bytes go to a new file beside it, which is flushed to
// the disk and checked, and only then takes the name; any failure removes
// it again, so a file of that name stays byte for byte as it was. A name
// held by a folder, a device, a named pipe or a socket is refused and left
// alone. On Linux a symbolic link is followed (the file it names is
// replaced) and an existing file keeps its permissions.
WriteFailure ReplaceWhole(const std::string& fileName, std::string_view bytes);

// Writes `bytes` whole to the program's standard output (a pipe, a
// terminal, or a file the shell opened), byte for byte on every system, and
// flushes it to the disk when it is a file.
WriteFailure WriteStandardOutput(std::string_view bytes);

} // namespace velitra::file_system
