// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "SavedFile.h"

#include <QDir>
#include <QSaveFile>

namespace velitra {

void CannotSave(const QString& path, const QString& reason) {
    throw FileSaveError(QString("Не вдалося зберегти файл \"%1\": %2")
                            .arg(QDir::toNativeSeparators(path), reason)
                            .toStdString());
}

void SaveWholeFile(const QString& path, QByteArrayView bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), bytes.size()) != bytes.size() || !file.commit()) {
        CannotSave(path, file.errorString());
    }
}

} // namespace velitra
