// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QString>

namespace velitra {

// The program reads its animal pictures and sounds from the working
// directory. Typed as `velitra` in a terminal, the installed program starts
// in whatever folder the terminal is in, where none of them lie: then it
// changes to its data folder. A working directory that holds any file of the
// data folder is kept, so copies lying there are the ones read, and a file
// missing from it is reported as missing. Nothing changes when the data
// folder does not exist or holds no files (a program that is not installed).
// Returns whether the working directory was changed.
bool EnterDataFolderUnlessFilesAreHere(const QString& dataFolder);

// The installed data folder, found relative to the program's own folder, so
// that an install under any prefix finds its own.
QString InstalledDataFolder();

} // namespace velitra
