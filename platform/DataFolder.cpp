// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace velitra {

// Looks up each file name of the data folder in the working directory; the first one found there,
// even as a folder, ends the search without a change.
bool EnterDataFolderUnlessFilesAreHere(const QString& dataFolder) {
    const QDir data(dataFolder);
    const QStringList dataFiles = data.entryList(QDir::Files);
    if (dataFiles.isEmpty()) {
        return false;
    }
    for (const QString& name : dataFiles) {
        if (QFileInfo::exists(name)) {
            return false;
        }
    }
    // Also false when the system refuses the change.
    return QDir::setCurrent(data.absolutePath());
}

QString InstalledDataFolder() {
    // An absolute VELITRA_DATA_FROM_BINDIR would come back as it is; ".." parts stay in the path.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(VELITRA_DATA_FROM_BINDIR);
}

} // namespace velitra
