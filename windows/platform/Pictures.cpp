// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Pictures.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmapCache>

namespace velitra {

namespace {

[[noreturn]] void Fail(const QString& fileName, const QString& reason) {
    // One arg() call fills both places at once, so a "%2" inside the file name stays as it is.
    throw PictureError(
        QString("Cannot open picture \"%1\": %2").arg(fileName, reason).toStdString());
}

// NAME@2x.EXT for NAME.EXT, as Qt's own high-DPI picture loading names it.
QString AtTwiceTheSize(const QString& resource) {
    const qsizetype dot = resource.lastIndexOf('.');
    return resource.left(dot) + "@2x" + resource.mid(dot);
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
    // The peek above left the position at the first byte, so the reader still gets the header.
    QImageReader reader(&file, "bmp");
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    // A file that starts with "BM" but cannot be decoded further on ends here.
    if (image.isNull()) {
        Fail(fileName, "not a Windows bitmap (" + reader.errorString() + ")");
    }
    return QPixmap::fromImage(image);
}

QPixmap DesignPixmap(const QString& resource, qreal deviceRatio, qreal scale) {
    const bool twice = deviceRatio * scale > 1.0;
    // At scale 1.5 and device ratio 1, the 64-pixel double of a 32-pixel picture gets ratio 1.33
    // and so measures 48 units, 32 times 1.5.
    const qreal pictureRatio = (twice ? 2.0 : 1.0) / scale;
    const QString key = QString("velitra:%1:%2").arg(resource).arg(pictureRatio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture.load(twice ? AtTwiceTheSize(resource) : resource);
        // Set after load(), which replaces the pixmap's contents, and before insert(), so that
        // later cache hits carry the ratio too.
        picture.setDevicePixelRatio(pictureRatio);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

} // namespace velitra
