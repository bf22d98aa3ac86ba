// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "SavedFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace velitra {

// Picks a first folder for saving and writes a file whole, turning a failed write into a
// FileSaveError through CannotSave.
void CannotSave(const QString& path, const QString& reason) {
    throw FileSaveError(QString("Не вдалося зберегти файл \"%1\": %2")
                            .arg(QDir::toNativeSeparators(path), reason)
                            .toStdString());
}

QString SuggestedSavePath(const QString& fileName) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::homePath();
    }
    return QDir(folder).filePath(fileName);
}

void SaveWholeFile(const QString& path, QByteArrayView bytes) {
    QSaveFile file(path);
    // The chain stops at the first step that fails, so commit() replaces the old file only after
    // every byte was accepted, and errorString() still holds that step's reason.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), bytes.size()) != bytes.size() || !file.commit()) {
        CannotSave(path, file.errorString());
    }
}

} // namespace velitra
