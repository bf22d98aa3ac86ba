// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>
#include <stdexcept>

namespace velitra {

// A file the pupil or the teacher asked to save that could not be written;
// what() names the file and the reason, in the words the error box shows:
// Не вдалося зберегти файл "C:\Уроки\таблиця.csv": Permission denied. What
// was on the disk under that name before stays as it was.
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

// Writes the bytes as the file's whole contents, through a temporary file
// that takes the name only once it is complete. Throws FileSaveError.
void SaveWholeFile(const QString& path, QByteArrayView bytes);

} // namespace velitra
