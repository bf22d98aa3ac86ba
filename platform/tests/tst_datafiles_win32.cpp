// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The data file check in its Windows form, under Wine: the animal pictures'
// Cyrillic names reach Windows whole, and each file that cannot be read is
// told with the reason the Linux form gives, or Windows' own.
#include "DataFile.h"
#include "WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <optional>
#include <windows.h>

using namespace velitra;

namespace {

constexpr std::uintmax_t kLimit = 64 * 1024;

// Reads the file whole, as a picture is read: the error it gives, or "read".
QString Refusal(const QString& fileName) {
    try {
        ReadDataFile(fileName.toStdString(), kLimit);
    } catch (const DataFileError& error) {
        return QString::fromStdString(error.what());
    }
    return QStringLiteral("read");
}

// What lies where the program looks for the file.
enum class InPlace { Nothing, Folder, File, HeldByAnotherProgram };

} // namespace

Q_DECLARE_METATYPE(InPlace)

class TestDataFilesOnWindows : public QObject {
    Q_OBJECT

    std::optional<testing::WorkingFolder> folder_;

  private slots:
    void initTestCase() { folder_.emplace(); }
    void cleanupTestCase() { folder_.reset(); }
    void cleanup() {
        QFile::remove("Голуб.bmp");
        QDir().rmdir("Голуб.bmp");
    }

    void badFileIsRefusedWithItsReason_data() {
        QTest::addColumn<InPlace>("what");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("reason");
        QTest::newRow("nothing of that name") << InPlace::Nothing << qint64(0) << "no such file";
        QTest::newRow("folder") << InPlace::Folder << qint64(0) << "it is a folder";
        QTest::newRow("empty file") << InPlace::File << qint64(0) << "the file is empty";
        QTest::newRow("one byte over the limit")
            << InPlace::File << qint64(kLimit + 1) << "the file is too large (over 64 KB)";
        QTest::newRow("held by another program")
            << InPlace::HeldByAnotherProgram << qint64(2)
            << "the file cannot be read (another program holds it)";
    }
    void badFileIsRefusedWithItsReason() {
        QFETCH(InPlace, what);
        QFETCH(qint64, size);
        QFETCH(QString, reason);
        if (what == InPlace::Folder) {
            QVERIFY(QDir().mkdir("Голуб.bmp"));
        }
        if (what == InPlace::File || what == InPlace::HeldByAnotherProgram) {
            QFile file("Голуб.bmp");
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(size));
        }
        // Held as an editor may hold it: opened and shared with no one.
        HANDLE held = INVALID_HANDLE_VALUE;
        if (what == InPlace::HeldByAnotherProgram) {
            held = CreateFileW(L"Голуб.bmp", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            QVERIFY(held != INVALID_HANDLE_VALUE);
        }
        const QString refusal = Refusal("Голуб.bmp");
        if (held != INVALID_HANDLE_VALUE) {
            CloseHandle(held);
        }
        QCOMPARE(refusal, "Cannot open \"Голуб.bmp\": " + reason);
    }

    // A device's name is no file, and opening it could wait or act on it.
    void deviceNameIsRefused_data() {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("the null device") << "NUL";
        QTest::newRow("the console") << "CON";
        QTest::newRow("a device with an extension") << "nul.mp3";
        QTest::newRow("a device in a folder") << ".\\COM1.bmp";
    }
    void deviceNameIsRefused() {
        QFETCH(QString, fileName);
        QCOMPARE(Refusal(fileName), "Cannot open \"" + fileName + "\": it is not an ordinary file");
    }

    // A teacher's picture may be a link to one kept elsewhere: it is read
    // through the link, as on Linux.
    void symbolicLinkIsFollowed() {
        QFile picture("Кіт.bmp");
        QVERIFY(picture.open(QIODevice::WriteOnly));
        QVERIFY(picture.write("BM picture") == 10);
        picture.close();
        const bool made = CreateSymbolicLinkW(L"Голуб.bmp", L"Кіт.bmp",
                                              SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0 &&
                          GetFileAttributesW(L"Голуб.bmp") != INVALID_FILE_ATTRIBUTES;
        if (!made) {
            QFile::remove("Кіт.bmp");
            QSKIP(
                "this system made no symbolic link (Wine does not; Windows needs developer mode)");
        }
        const std::vector<unsigned char> bytes = ReadDataFile("Голуб.bmp", kLimit);
        QFile::remove("Кіт.bmp");
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                            static_cast<qsizetype>(bytes.size())),
                 QByteArray("BM picture"));
    }

    // A school's network folder may lie deep: a path of over 260 characters
    // is read whole.
    void longPathIsRead() {
        QString folder;
        for (char letter = 'a'; folder.size() < 300; ++letter) {
            folder += QString(50, QLatin1Char(letter)) + QLatin1Char('/');
        }
        QVERIFY(QDir().mkpath(folder));
        QFile picture(folder + "Голуб.bmp");
        QVERIFY(picture.open(QIODevice::WriteOnly));
        QVERIFY(picture.write("BM deep") == 7);
        picture.close();
        const QString fileName =
            QDir::toNativeSeparators(QDir().absoluteFilePath(picture.fileName()));
        QVERIFY(fileName.size() > 300);
        const std::vector<unsigned char> bytes = ReadDataFile(fileName.toStdString(), kLimit);
        QCOMPARE(bytes.size(), std::size_t(7));
        QVERIFY(QDir(folder.section(QLatin1Char('/'), 0, 0)).removeRecursively());
    }
};

QTEST_MAIN(TestDataFilesOnWindows)
#include "tst_datafiles_win32.moc"
