// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Saving a file whole or not at all in its Windows form, under Wine: each
// save either leaves the new bytes under the name, or the kind of refusal
// and whatever had the name before exactly as it was, with nothing left
// beside it. The full disk is a 24 KB tmpfs that CTest mounts (root only)
// and Wine reaches through its drive Z:. Windows has no read-only folder to
// try: the attribute on a folder only marks it for the shell.

#include "FileSystem.h"
#include "FolderContents.h"
#include "SmallDisk.h"
#include "WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <optional>
#include <windows.h>

using namespace velitra;
using file_system::WriteProblem;
using testing::FileContents;
using testing::FolderEntries;

namespace {

// What has the name, or what is in the way, before the save.
enum class Before {
    Nothing,
    OldFile,      // a table saved before, 420 bytes
    ReadOnlyFile, // that table marked read-only
    HeldOldFile,  // that table held open by another program, shared with no one
    FullDisk,     // that table on a full 24 KB disk
    Folder,
};

bool RunsUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

const QByteArray kOldTable = QByteArray("\xEF\xBB\xBFt, с;Зайчик, м\r\n").repeated(15).left(420);

} // namespace

Q_DECLARE_METATYPE(Before)
Q_DECLARE_METATYPE(velitra::file_system::WriteProblem)

class TestSavedFileOnWindows : public QObject {
    Q_OBJECT

    std::optional<testing::WorkingFolder> folder_;

  private slots:
    void initTestCase() { folder_.emplace(); }
    void cleanupTestCase() { folder_.reset(); }

    void saves_data() {
        QTest::addColumn<Before>("before");
        QTest::addColumn<QString>("name"); // in the working folder
        QTest::addColumn<int>("bytes");    // how many to save
        QTest::addColumn<WriteProblem>("problem");
        const QString table = "Таблиця руху.csv";
        QTest::newRow("new file") << Before::Nothing << table << 420 << WriteProblem::None;
        QTest::newRow("over an old file") << Before::OldFile << table << 9000 << WriteProblem::None;
        QTest::newRow("Cyrillic folders with spaces")
            << Before::Nothing << "Мої уроки\\7 клас\\" + table << 420 << WriteProblem::None;
        for (const int bytes : {420, 40'000}) {
            QTest::addRow("full disk, %d bytes", bytes)
                << Before::FullDisk << table << bytes << WriteProblem::NoSpace;
        }
        QTest::newRow("read-only file")
            << Before::ReadOnlyFile << table << 420 << WriteProblem::NoPermission;
        QTest::newRow("held by another program")
            << Before::HeldOldFile << table << 420 << WriteProblem::Busy;
        QTest::newRow("the null device")
            << Before::Nothing << "NUL" << 420 << WriteProblem::NotOrdinary;
        QTest::newRow("a device with an extension")
            << Before::Nothing << "con.csv" << 420 << WriteProblem::NotOrdinary;
        QTest::newRow("a named pipe")
            << Before::Nothing << "\\\\.\\pipe\\velitra" << 420 << WriteProblem::NotOrdinary;
        QTest::newRow("a folder of that name")
            << Before::Folder << "Таблиця" << 420 << WriteProblem::Folder;
        QTest::newRow("no such folder")
            << Before::Nothing << "Немає\\" + table << 420 << WriteProblem::NoFolder;
    }
    void saves() {
        QFETCH(Before, before);
        QFETCH(QString, name);
        QFETCH(int, bytes);
        QFETCH(WriteProblem, problem);
        QString folder = QDir::currentPath();
        if (before == Before::FullDisk) {
            // Wine's drive Z: is the Linux root.
            folder = QDir::toNativeSeparators("Z:" VELITRA_SMALL_DISK);
            ULARGE_INTEGER total{};
            if (!GetDiskFreeSpaceExW(reinterpret_cast<const wchar_t*>(folder.utf16()), nullptr,
                                     &total, nullptr) ||
                total.QuadPart > 1024 * 1024) {
                QSKIP("no small disk mounted for the test (mounting needs root)");
            }
        }
        // A name of the system's own (\\.\pipe\...) is no file in a folder.
        const QString path = name.startsWith("\\\\") ? name : folder + '\\' + name;
        const QString savedIn = QFileInfo(path).path();
        if (problem == WriteProblem::None) {
            QVERIFY(QDir().mkpath(savedIn));
        }
        const QString oldTable = folder + "\\Таблиця руху.csv";
        const bool hasOldTable = before != Before::Nothing && before != Before::Folder;
        if (hasOldTable) {
            QFile old(oldTable);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(kOldTable), kOldTable.size());
        }
        if (before == Before::Folder) {
            QVERIFY(QDir().mkdir(path));
        }
        if (before == Before::FullDisk) {
            QVERIFY(testing::FillDiskLeaving(folder, 0));
        }
        if (before == Before::ReadOnlyFile && RunsUnderWine()) {
            QSKIP("Wine replaces a read-only file, which Windows refuses");
        }
        const std::wstring oldName = oldTable.toStdWString();
        if (before == Before::ReadOnlyFile) {
            QVERIFY(SetFileAttributesW(oldName.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        HANDLE held = INVALID_HANDLE_VALUE;
        if (before == Before::HeldOldFile) {
            held = CreateFileW(oldName.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
            QVERIFY(held != INVALID_HANDLE_VALUE);
        }
        const bool inFolder = problem != WriteProblem::NotOrdinary;
        const QStringList entriesBefore = inFolder ? FolderEntries(savedIn) : QStringList();
        const QByteArray saved = QByteArray("нові;рядки\r\n").repeated(bytes).left(bytes);

        const file_system::WriteFailure failure = file_system::ReplaceWhole(
            path.toStdString(), std::string_view(saved.constData(), saved.size()));
        if (held != INVALID_HANDLE_VALUE) {
            CloseHandle(held);
        }
        if (before == Before::ReadOnlyFile) {
            SetFileAttributesW(oldName.c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        const QByteArray oldAfter = hasOldTable ? FileContents(oldTable) : QByteArray();
        const QByteArray savedAfter = FileContents(path);
        const QStringList entriesAfter = inFolder ? FolderEntries(savedIn) : QStringList();
        // Left for the next row: the working folder, or the small disk, empty.
        QFile::remove(path);
        QFile::remove(oldTable);
        QFile::remove(folder + "\\filler");
        QDir(folder).rmdir(name);

        QCOMPARE(failure.problem, problem);
        QStringList expected = entriesBefore;
        if (problem == WriteProblem::None) {
            QCOMPARE(savedAfter, saved);
            if (!expected.contains(QFileInfo(path).fileName())) {
                expected << QFileInfo(path).fileName();
                expected.sort(Qt::CaseInsensitive);
            }
        } else if (hasOldTable) {
            QCOMPARE(oldAfter, kOldTable);
        }
        // Nothing is left beside the file.
        QCOMPARE(entriesAfter, expected);
    }
};

QTEST_GUILESS_MAIN(TestSavedFileOnWindows)
#include "tst_savedfile_win32.moc"
