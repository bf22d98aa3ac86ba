// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Pictures.h"

#include "DataFile.h"
#include "DataFiles.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPixmapCache>

namespace velitra {

namespace {

// NAME@2x.EXT for NAME.EXT, as Qt's own high-DPI picture loading names it.
QString AtTwiceTheSize(const QString& resource) {
    const qsizetype dot = resource.lastIndexOf('.');
    return resource.left(dot) + "@2x" + resource.mid(dot);
}

} // namespace

QPixmap LoadBitmapFile(const QString& fileName) {
    const std::vector<unsigned char> file = ReadDataFile(fileName.toStdString(), MaxPictureBytes);
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                               static_cast<qsizetype>(file.size()));
    // Every Windows bitmap starts with "BM"; nothing else is taken for one,
    // whatever its name says.
    if (!bytes.startsWith("BM")) {
        CannotOpen(fileName.toStdString(), "not a Windows bitmap");
    }
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        CannotOpen(fileName.toStdString(),
                   "not a Windows bitmap (" + reader.errorString().toStdString() + ")");
    }
    return QPixmap::fromImage(image);
}

QPixmap DesignPixmap(const QString& resource, qreal deviceRatio, qreal scale) {
    const bool twice = deviceRatio * scale > 1.0;
    const qreal pictureRatio = (twice ? 2.0 : 1.0) / scale;
    const QString key = QString("velitra:%1:%2").arg(resource).arg(pictureRatio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture.load(twice ? AtTwiceTheSize(resource) : resource);
        picture.setDevicePixelRatio(pictureRatio);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

QIcon ProgramIcon() {
    QIcon icon;
    const QDir icons(":/assets/icons");
    for (const QString& name : icons.entryList({"velitra-*.png"}, QDir::Files)) {
        // "velitra-NN.png" is NN × NN pixels.
        const int side = name.section('-', 1).section('.', 0, 0).toInt();
        icon.addFile(icons.filePath(name), QSize(side, side));
    }
    return icon;
}

} // namespace velitra
