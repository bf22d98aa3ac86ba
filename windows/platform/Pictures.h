// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QPixmap>
#include <QString>
#include <stdexcept>

namespace velitra {

// A picture file that could not be opened or is not of the expected kind;
// what() names the file and says why.
class PictureError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a Windows bitmap (.bmp) by a file name relative to the current
// directory. Throws PictureError, e.g. Cannot open "Голуб.bmp": no such file,
// when the data file check refuses the file (see ReadDataFile) or it is not
// a Windows bitmap.
QPixmap LoadBitmapFile(const QString& fileName);

} // namespace velitra
