// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Saving a file whole or not at all, on Linux: each save either leaves the
// new bytes under the name, or the refusal with its reason in Ukrainian and
// whatever had the name before exactly as it was, with nothing left beside
// it. Full and read-only disks are small tmpfs mounts of the test's own
// (root only), devices are made with mknod in the test's own folder.

#include "FolderContents.h"
#include "SavedFile.h"
#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace velitra;
using velitra::testing::FileContents;
using velitra::testing::FolderEntries;
using velitra::testing::SmallDisk;

namespace {

// What has the name, or what is in the way, before the save.
enum class Before {
    Nothing,
    OldFile,        // a table saved before, 420 bytes, read and written by its owner only
    LinkToOldFile,  // a symbolic link to that table
    FullDisk,       // the table on a full 24 KB disk
    ReadOnlyFolder, // the table in a folder its owner may not write to
    ReadOnlyDisk,   // the table on a disk mounted read-only
    DeviceNode,     // a character device that discards what it is given
    NamedPipe,
    Folder,
};

const QByteArray kOldTable = QByteArray("\xEF\xBB\xBFt, с;Зайчик, м\r\n").repeated(15).left(420);

} // namespace

Q_DECLARE_METATYPE(Before)

class TestSavedFile : public QObject {
    Q_OBJECT

  private slots:
    void saves_data() {
        QTest::addColumn<Before>("before");
        QTest::addColumn<QString>("name");   // in the folder the save goes to
        QTest::addColumn<int>("bytes");      // how many to save
        QTest::addColumn<QString>("reason"); // empty: saved
        const QString table = "Таблиця руху.csv";
        QTest::newRow("new file") << Before::Nothing << table << 420 << "";
        QTest::newRow("over an old file") << Before::OldFile << table << 9000 << "";
        QTest::newRow("through a link") << Before::LinkToOldFile << "посилання.csv" << 420 << "";
        QTest::newRow("Cyrillic folders with spaces")
            << Before::Nothing << "Мої уроки/7 клас/" + table << 420 << "";
        // Under and over the 16 KB a buffered write keeps until the end.
        for (const int bytes : {420, 40'000}) {
            QTest::addRow("full disk, %d bytes", bytes)
                << Before::FullDisk << table << bytes << "На пристрої немає вільного місця";
        }
        QTest::newRow("read-only folder") << Before::ReadOnlyFolder << table << 420
                                          << "Немає дозволу на запис у цю папку чи цей файл";
        QTest::newRow("read-only disk")
            << Before::ReadOnlyDisk << table << 420 << "Диск лише для читання";
        const QString notOrdinary =
            "Це не звичайний файл, а пристрій, канал чи сокет; його не змінено";
        QTest::newRow("device node") << Before::DeviceNode << "null" << 420 << notOrdinary;
        QTest::newRow("named pipe") << Before::NamedPipe << "канал" << 420 << notOrdinary;
        QTest::newRow("a folder of that name")
            << Before::Folder << "Таблиця" << 420 << "Це назва папки, а не файлу";
        QTest::newRow("no such folder")
            << Before::Nothing << "Немає/" + table << 420 << "Такої папки немає";
        // 200 Cyrillic letters are 400 bytes, over a Linux name's 255.
        QTest::newRow("name too long") << Before::Nothing << QString(200, u'ж') + ".csv" << 420
                                       << "Задовга назва файлу чи шлях до нього";
    }
    void saves() {
        QFETCH(Before, before);
        QFETCH(QString, name);
        QFETCH(int, bytes);
        QFETCH(QString, reason);
        const bool root = geteuid() == 0;
        if (before == Before::ReadOnlyFolder && root) {
            QSKIP("root may write into a folder whatever its permissions");
        }
        if (before == Before::DeviceNode && !root) {
            QSKIP("making a device node needs root");
        }
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const bool onSmallDisk = before == Before::FullDisk || before == Before::ReadOnlyDisk;
        const QString folder = scratch.filePath(onSmallDisk ? "disk" : "folder");
        QVERIFY(QDir().mkpath(folder));
        std::optional<SmallDisk> disk;
        if (onSmallDisk) {
            disk.emplace(folder, 24 * 1024);
            if (!disk->Mounted()) {
                QSKIP(qPrintable(disk->Refusal()));
            }
        }
        const QString path = QDir(folder).filePath(name);
        if (reason.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        }
        const QString oldTable = QDir(folder).filePath("Таблиця руху.csv");
        const QByteArray oldPath = QFile::encodeName(path);
        struct stat device {};
        switch (before) {
        case Before::Nothing:
            break;
        case Before::OldFile:
        case Before::LinkToOldFile:
        case Before::FullDisk:
        case Before::ReadOnlyFolder:
        case Before::ReadOnlyDisk: {
            QFile old(oldTable);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(kOldTable), kOldTable.size());
            old.close();
            QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
            break;
        }
        case Before::DeviceNode:
            QVERIFY(mknod(oldPath.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0);
            QVERIFY(stat(oldPath.constData(), &device) == 0);
            break;
        case Before::NamedPipe:
            QVERIFY(mkfifo(oldPath.constData(), 0666) == 0);
            break;
        case Before::Folder:
            QVERIFY(QDir().mkdir(path));
            break;
        }
        if (before == Before::LinkToOldFile) {
            QVERIFY(QFile::link("Таблиця руху.csv", path));
        }
        if (before == Before::FullDisk) {
            QVERIFY(disk->FillLeaving(0));
        }
        if (before == Before::ReadOnlyDisk) {
            QVERIFY(disk->MakeReadOnly());
        }
        if (before == Before::ReadOnlyFolder) {
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        const QString savedIn = QFileInfo(path).path();
        const QStringList entriesBefore = FolderEntries(savedIn);
        const QByteArray saved = QByteArray("нові;рядки\r\n").repeated(bytes).left(bytes);

        QString said;
        try {
            SaveWholeFile(path, saved);
        } catch (const FileSaveError& error) {
            said = QString::fromUtf8(error.what());
        }
        if (before == Before::ReadOnlyFolder) {
            QVERIFY(QFile::setPermissions(folder,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }

        if (reason.isEmpty()) {
            QCOMPARE(said, QString());
            QCOMPARE(FileContents(path), saved);
        } else {
            QCOMPARE(said, "Не вдалося зберегти файл \"" + path + "\": " + reason);
        }
        // Nothing is left beside the file, and nothing new is made but the file itself.
        QStringList entriesAfter = entriesBefore;
        if (!entriesAfter.contains(QFileInfo(path).fileName()) && reason.isEmpty()) {
            entriesAfter << QFileInfo(path).fileName();
            entriesAfter.sort();
        }
        QCOMPARE(FolderEntries(savedIn), entriesAfter);
        // What was there before.
        switch (before) {
        case Before::OldFile: {
            struct stat after {};
            QVERIFY(stat(oldPath.constData(), &after) == 0);
            QCOMPARE(after.st_mode & 07777, 0600U);
            break;
        }
        case Before::LinkToOldFile:
            QVERIFY(QFileInfo(path).isSymLink());
            QCOMPARE(FileContents(oldTable), saved);
            break;
        case Before::FullDisk:
        case Before::ReadOnlyFolder:
        case Before::ReadOnlyDisk:
            QCOMPARE(FileContents(oldTable), kOldTable);
            break;
        case Before::DeviceNode: {
            struct stat after {};
            QVERIFY(stat(oldPath.constData(), &after) == 0);
            QVERIFY(S_ISCHR(after.st_mode));
            QCOMPARE(after.st_rdev, device.st_rdev);
            break;
        }
        case Before::NamedPipe: {
            struct stat after {};
            QVERIFY(stat(oldPath.constData(), &after) == 0);
            QVERIFY(S_ISFIFO(after.st_mode));
            break;
        }
        case Before::Folder:
            QVERIFY(QFileInfo(path).isDir());
            break;
        case Before::Nothing:
            break;
        }
    }

    // A name typed without the format's extension gets it, as a save
    // dialog gives it; one that has it, in any letter case, keeps its own.
    void extensionAdded_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("none") << "/уроки/таблиця"
                              << "/уроки/таблиця.csv";
        QTest::newRow("its own") << "/уроки/таблиця.csv"
                                 << "/уроки/таблиця.csv";
        QTest::newRow("capitals") << "/уроки/ТАБЛИЦЯ.CSV"
                                  << "/уроки/ТАБЛИЦЯ.CSV";
        QTest::newRow("another format's") << "/уроки/таблиця.txt"
                                          << "/уроки/таблиця.txt.csv";
        QTest::newRow("a dot in a folder") << "/уроки/7.Б/таблиця"
                                           << "/уроки/7.Б/таблиця.csv";
        QTest::newRow("a folder") << "/уроки/"
                                  << "/уроки/";
        QTest::newRow("a dialog cancelled") << ""
                                            << "";
    }
    void extensionAdded() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QCOMPARE(WithExtension(typed, u"csv"), saved);
    }
    // A name that something has already keeps it: the file the user chose
    // to replace, or a device that is then refused by its own name.
    void takenNameKept() {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString file = scratch.filePath("таблиця");
        const QString pipe = scratch.filePath("канал");
        QVERIFY(QFile(file).open(QIODevice::WriteOnly));
        QVERIFY(mkfifo(QFile::encodeName(pipe).constData(), 0666) == 0);
        QCOMPARE(WithExtension(file, u"csv"), file);
        QCOMPARE(WithExtension(pipe, u"pdf"), pipe);
    }
};

QTEST_GUILESS_MAIN(TestSavedFile)
#include "tst_savedfile.moc"
