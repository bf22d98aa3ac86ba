// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <stdexcept>

namespace velitra {

// A file the pupil or the teacher asked to save that could not be written;
// what() names the file and the reason, in the words the error box shows:
// Не вдалося зберегти файл "C:\Уроки\таблиця.csv": На пристрої немає
// вільного місця. What was on the disk under that name before stays as it
// was.
class FileSaveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws the FileSaveError for the file at `path` (shown with the system's
// separators) and the reason.
[[noreturn]] void CannotSave(const QString& path, const QString& reason);

// Where the save dialog first offers to put a file of that name: the
// user's documents folder, or their home where there is none. The program
// runs in its data folder, which the system installed and a pupil cannot
// write to.
QString SuggestedSavePath(const QString& fileName);

// The name a file of the format is saved under: `path` as it is when its
// name ends in ".extension" (in any letter case) or when something already
// has that name, else with it added, as a save dialog adds it: "таблиця" is
// saved as "таблиця.csv". The extension is given without its dot ("csv",
// "png", "pdf"). An empty path, a save dialog cancelled, stays empty.
QString WithExtension(const QString& path, QStringView extension);

// Writes the bytes as the file's whole contents: they go to a new file
// beside it, flushed to the disk and checked, which only then takes the
// name. Any failure (a full disk, a quota, a failing disk, no permission)
// leaves a file of that name byte for byte as it was and nothing beside
// it. A name held by a folder, a device, a named pipe or a socket is
// refused and left as it is. Throws FileSaveError with the system's reason
// in Ukrainian.
void SaveWholeFile(const QString& path, QByteArrayView bytes);

// Writes the bytes whole to standard output, for a pipeline (`--output -`).
// Throws FileSaveError, which names standard output and the reason.
void SaveToStandardOutput(QByteArrayView bytes);

} // namespace velitra
