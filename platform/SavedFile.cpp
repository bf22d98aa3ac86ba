// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "SavedFile.h"

#include "FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <string_view>

namespace velitra {
namespace {

using file_system::WriteFailure;
using file_system::WriteProblem;

// The system's reason in the program's language, whatever the system's
// own: a remote shell or a Windows in English would say it in English.
QString ReasonText(const WriteFailure& failure) {
    switch (failure.problem) {
    case WriteProblem::None:
        break;
    case WriteProblem::NoSpace:
        return "На пристрої немає вільного місця";
    case WriteProblem::OverQuota:
        return "Вичерпано ваше місце на диску (квоту)";
    case WriteProblem::NoPermission:
        return "Немає дозволу на запис у цю папку чи цей файл";
    case WriteProblem::ReadOnlyDisk:
        return "Диск лише для читання";
    case WriteProblem::NoFolder:
        return "Такої папки немає";
    case WriteProblem::NameTooLong:
        return "Задовга назва файлу чи шлях до нього";
    case WriteProblem::BadName:
        return "Такої назви файлу цей диск не приймає";
    case WriteProblem::Folder:
        return "Це назва папки, а не файлу";
    case WriteProblem::NotOrdinary:
        return "Це не звичайний файл, а пристрій, канал чи сокет; його не змінено";
    case WriteProblem::Busy:
        return "Файл зайнятий іншою програмою";
    case WriteProblem::DeviceFailed:
        return "Помилка введення-виведення на диску";
    case WriteProblem::TooLarge:
        return "Файл завеликий для цього диска";
    case WriteProblem::Other:
        return "Помилка системи (" + QString::fromStdString(failure.systemText) + ")";
    }
    return {};
}

std::string_view View(QByteArrayView bytes) {
    return {bytes.data(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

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

QString WithExtension(const QString& path, QStringView extension) {
    const QString ending = '.' + extension.toString();
    // A name that is taken keeps its own: the user chose to replace that
    // file (the dialog asked), and a device, a pipe or a folder under it is
    // refused by its own name. A name that ends in a separator names a
    // folder; no name at all is a dialog cancelled.
    const QFileInfo taken(path);
    if (path.isEmpty() || path.endsWith(ending, Qt::CaseInsensitive) || taken.exists() ||
        taken.isSymLink() || path.endsWith('/') || path.endsWith(QDir::separator())) {
        return path;
    }
    return path + ending;
}

void SaveWholeFile(const QString& path, QByteArrayView bytes) {
    const WriteFailure failure = file_system::ReplaceWhole(path.toStdString(), View(bytes));
    if (failure.problem != WriteProblem::None) {
        CannotSave(path, ReasonText(failure));
    }
}

void SaveToStandardOutput(QByteArrayView bytes) {
    const WriteFailure failure = file_system::WriteStandardOutput(View(bytes));
    if (failure.problem != WriteProblem::None) {
        throw FileSaveError(
            ("Не вдалося записати у стандартний вивід: " + ReasonText(failure)).toStdString());
    }
}

} // namespace velitra
