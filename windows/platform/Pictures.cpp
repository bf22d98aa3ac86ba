// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Pictures.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace velitra {

namespace {

[[noreturn]] void Fail(const QString& fileName, const QString& reason) {
    throw PictureError(
        QString("Cannot open picture \"%1\": %2").arg(fileName, reason).toStdString());
}

} // namespace

QPixmap LoadBitmapFile(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.exists()) {
        Fail(fileName, "no such file");
    }
    if (info.isDir()) {
        Fail(fileName, "it is a folder");
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(fileName, "the file cannot be read");
    }
    // Every Windows bitmap starts with "BM"; nothing else is taken for one,
    // whatever its name says.
    if (file.peek(2) != "BM") {
        Fail(fileName, "not a Windows bitmap");
    }
    QImageReader reader(&file, "bmp");
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        Fail(fileName, "not a Windows bitmap (" + reader.errorString() + ")");
    }
    return QPixmap::fromImage(image);
}

} // namespace velitra
