// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "TeacherGuide.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace velitra {

// Finds the guide's page on disk and hands it to the system's URL handler. The folder beside the
// program is tried before the installed one, so it wins where both hold a page. An empty path
// means neither does, which OpenTeacherGuide turns into a GuideOpenError.
QString FindTeacherGuide(const QString& programFolder) {
    const QDir program(programFolder);
    for (const QString& folder : {QString("guide"), QString(VELITRA_GUIDE_FROM_BINDIR)}) {
        const QString page = QDir::cleanPath(program.absoluteFilePath(folder + "/index.html"));
        // isFile() also turns down a folder that happens to be called index.html.
        if (QFileInfo(page).isFile()) {
            return page;
        }
    }
    return {};
}

void OpenTeacherGuide(const QString& programFolder) {
    const QString page = FindTeacherGuide(programFolder);
    if (page.isEmpty()) {
        // Two places were tried, but the message names only the installed one.
        const QString expected = QDir::cleanPath(
            QDir(programFolder)
                .absoluteFilePath(QString(VELITRA_GUIDE_FROM_BINDIR) + "/index.html"));
        throw GuideOpenError(QString("Посібник учителя не знайдено: файлу \"%1\" немає.")
                                 .arg(QDir::toNativeSeparators(expected))
                                 .toStdString());
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page))) {
        throw GuideOpenError(QString("Не вдалося відкрити посібник учителя: системі нема чим "
                                     "відкрити вебсторінку. Відкрийте файл \"%1\" у браузері.")
                                 .arg(QDir::toNativeSeparators(page))
                                 .toStdString());
    }
}

} // namespace velitra
