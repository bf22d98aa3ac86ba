// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velitra {

// A data file the program reads whole at the moment of use: an animal
// picture or a sound. `failure` is empty when `bytes` holds the file, and
// otherwise says why it could not be read, in the words the error box shows
// after the file's name: "no such file", "it is a folder", "it is not an
// ordinary file", "the file is empty", "the file is too large (over 16 MB)",
// "the file cannot be read (no permission)", ...
struct DataFile {
    std::vector<unsigned char> bytes;
    std::string failure;
};

// Reads the file named by a plain name in UTF-8, resolved against the current
// directory, if it is an ordinary file of 1 to maxBytes bytes. Never waits:
// a named pipe or a device in the file's place is refused before it is read.
DataFile ReadDataFile(const std::string& fileName, std::uintmax_t maxBytes);

// The error text for a file that cannot be opened: Cannot open "NAME": REASON.
std::string CannotOpen(const std::string& fileName, const std::string& reason);

} // namespace velitra
