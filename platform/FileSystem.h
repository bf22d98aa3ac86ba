// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The little the data file check needs from the operating system, one source
// file per system (FileSystemPosix.cpp, FileSystemWindows.cpp). File names
// are UTF-8 and resolved against the current directory. A failure is the
// reason the error box shows after the file's name: "no such file", "the file
// cannot be read (no permission)", "the file cannot be read (...)".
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

} // namespace velitra::file_system
