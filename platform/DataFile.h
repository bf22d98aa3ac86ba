// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "FileSystem.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace velitra {

// A data file that lies beside the program (an animal picture or a sound)
// and cannot be used; what() names the file and the reason, in the words
// the error box shows: Cannot open "Exit.mp3": no such file.
class DataFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws the DataFileError for the file: Cannot open "NAME": REASON. The
// reasons the checks below give are "no such file", "it is a folder", "it is
// not an ordinary file", "the file is empty", "the file is too large (over
// 16 MB)", "the file cannot be read (no permission)", ...; the reader of the
// contents adds its own ("not a Windows bitmap").
[[noreturn]] void CannotOpen(const std::string& fileName, const std::string& reason);

// A checked data file, open for reading; closed when the handle goes. It is
// an ordinary file, so reading it never waits for a writer or a device.
class DataFileHandle {
  public:
    DataFileHandle() = default;
    explicit DataFileHandle(std::unique_ptr<file_system::ReadOnlyFile> file)
        : file_(std::move(file)) {}

    // The open file; null when no file is held.
    file_system::ReadOnlyFile* File() const { return file_.get(); }

    // The POSIX file descriptor, for readers that take one (the Linux sound
    // module's); negative when no file is held.
    int Descriptor() const { return file_ ? static_cast<int>(file_->Native()) : -1; }

  private:
    std::unique_ptr<file_system::ReadOnlyFile> file_;
};

// No limit on the file's size, for a file that is read piece by piece.
inline constexpr std::uintmax_t kAnySize = std::numeric_limits<std::uintmax_t>::max();

// Opens the file named by a plain name in UTF-8, resolved against the current
// directory, if it is an ordinary file of 1 to maxBytes bytes. Never waits:
// a named pipe or a device in the file's place is refused before it is
// opened. Throws DataFileError.
DataFileHandle OpenDataFile(const std::string& fileName, std::uintmax_t maxBytes);

// Reads such a file whole, at the moment of use. Throws DataFileError.
std::vector<unsigned char> ReadDataFile(const std::string& fileName, std::uintmax_t maxBytes);

} // namespace velitra
