// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace velitra {

// Reads a Windows bitmap (.bmp) by a file name relative to the current
// directory. Throws DataFileError (see DataFile.h), e.g. Cannot open
// "Голуб.bmp": no such file, when the data file check refuses the file or it
// is not a Windows bitmap.
QPixmap LoadBitmapFile(const QString& fileName);

// A picture built into the program (":/assets/NAME.EXT") in the version made
// for the screen: where a device pixel is smaller than a design pixel, the one
// drawn from the same source at twice the size, NAME@2x.EXT, else the picture
// itself. `deviceRatio` is the screen's device pixels per pixel; the
// picture's own ratio is set so that it covers its design size times `scale`
// (the window's fit to its screen, see DesignScale).
QPixmap DesignPixmap(const QString& resource, qreal deviceRatio, qreal scale = 1.0);

// The program icon in every size it is drawn in, from the built-in pictures
// (":/assets/icons/velitra-SIZE.png"); each size is decoded only when a
// window system asks for it.
QIcon ProgramIcon();

} // namespace velitra
