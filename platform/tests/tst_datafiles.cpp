// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The data file check that pictures and sounds share, and the picture
// loader that uses it, on files as a careless or hostile user may leave
// them: each is told at once, naming the real reason, and none is waited on.
#include "DataFile.h"
#include "Pictures.h"
#include "WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>
#include <cerrno>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using namespace velitra;

namespace {

constexpr qint64 kLimit = 64 * 1024;

// What lies where the program looks for the file.
enum class InPlace { Nothing, File, Folder, NamedPipe, Device, SymlinkLoop, Unreadable };

} // namespace

Q_DECLARE_METATYPE(InPlace)

class TestDataFiles : public QObject {
    Q_OBJECT

    std::optional<testing::WorkingFolder> folder_;

    // Puts the thing in place under the name; a file is made `size` bytes
    // long when that is more than its contents, sparsely. False when this
    // run cannot.
    static bool Put(const QString& name, InPlace what, const QByteArray& contents,
                    qint64 size = 0) {
        const QByteArray path = QFile::encodeName(name);
        switch (what) {
        case InPlace::Nothing:
            return true;
        case InPlace::Folder:
            return QDir().mkdir(name);
        case InPlace::NamedPipe:
            return mkfifo(path.constData(), 0600) == 0;
        case InPlace::Device:
            return QFile::link("/dev/zero", name);
        case InPlace::SymlinkLoop:
            return symlink(path.constData(), path.constData()) == 0;
        case InPlace::File:
        case InPlace::Unreadable: {
            QFile file(name);
            if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() ||
                (size > contents.size() && !file.resize(size))) {
                return false;
            }
            file.close();
            return what == InPlace::File || file.setPermissions(QFileDevice::Permissions());
        }
        }
        return false;
    }

    static void AddBadFileRows(qint64 limit, const QString& limitText) {
        QTest::addColumn<InPlace>("what");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("reason");
        QTest::newRow("nothing of that name")
            << InPlace::Nothing << QByteArray() << qint64(0) << "no such file";
        QTest::newRow("folder") << InPlace::Folder << QByteArray() << qint64(0) << "it is a folder";
        QTest::newRow("named pipe with no writer")
            << InPlace::NamedPipe << QByteArray() << qint64(0) << "it is not an ordinary file";
        QTest::newRow("endless device")
            << InPlace::Device << QByteArray() << qint64(0) << "it is not an ordinary file";
        // Told in the system's own words, in the user's language.
        QTest::newRow("symbolic link to itself")
            << InPlace::SymlinkLoop << QByteArray() << qint64(0)
            << "the file cannot be read (" +
                   QString::fromStdString(std::generic_category().message(ELOOP)) + ")";
        QTest::newRow("empty file")
            << InPlace::File << QByteArray() << qint64(0) << "the file is empty";
        QTest::newRow("one byte over the limit")
            << InPlace::File << QByteArray("BM") << limit + 1
            << "the file is too large (over " + limitText + ")";
        QTest::newRow("unreadable file") << InPlace::Unreadable << QByteArray("BM") << qint64(0)
                                         << "the file cannot be read (no permission)";
    }

    // Puts the row's thing in place; false when the test is to end here,
    // skipped or failed.
    static bool PutRowInPlace(const QString& name) {
        QFETCH(InPlace, what);
        QFETCH(QByteArray, contents);
        QFETCH(qint64, size);
        if (what == InPlace::Unreadable && geteuid() == 0) {
            QTest::qSkip("running as root, which reads any file whatever its permissions", __FILE__,
                         __LINE__);
            return false;
        }
        const bool put = Put(name, what, contents, size);
        return QTest::qVerify(put, "Put(name, what, contents, size)", "", __FILE__, __LINE__);
    }

  private slots:
    void initTestCase() { folder_.emplace(); }
    void cleanupTestCase() { folder_.reset(); }
    void cleanup() {
        for (const QString& name : QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                    QDir::System | QDir::Hidden)) {
            QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            if (!QFile::remove(name)) {
                QDir(name).removeRecursively();
            }
        }
    }

    void badFileIsRefusedWithItsReason_data() { AddBadFileRows(kLimit, "64 KB"); }
    void badFileIsRefusedWithItsReason() {
        QFETCH(QString, reason);
        if (!PutRowInPlace("Голуб.bmp")) {
            return;
        }
        QString message;
        try {
            ReadDataFile("Голуб.bmp", kLimit);
        } catch (const DataFileError& error) {
            message = QString::fromUtf8(error.what());
        }
        QCOMPARE(message, QStringLiteral("Cannot open \"Голуб.bmp\": %1").arg(reason));
    }

    void fileUpToTheLimitIsReadWhole_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("one byte") << 1;
        QTest::newRow("exactly the limit") << int(kLimit);
    }
    void fileUpToTheLimitIsReadWhole() {
        QFETCH(int, size);
        QByteArray contents(size, '\0');
        for (int i = 0; i < size; ++i) {
            contents[i] = static_cast<char>(i * 7);
        }
        QVERIFY(Put("Слон.bmp", InPlace::File, contents));
        const std::vector<unsigned char> file = ReadDataFile("Слон.bmp", kLimit);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(file.data()),
                            static_cast<qsizetype>(file.size())),
                 contents);
    }

    // The picture loader tells the same reasons in the same words as the
    // sounds: Cannot open "NAME": REASON.
    void badPictureIsReportedLikeASound_data() { AddBadFileRows(16 << 20, "16 MB"); }
    void badPictureIsReportedLikeASound() {
        QFETCH(QString, reason);
        if (!PutRowInPlace("Голуб.bmp")) {
            return;
        }
        QString message;
        try {
            LoadBitmapFile("Голуб.bmp");
        } catch (const DataFileError& error) {
            message = QString::fromUtf8(error.what());
        }
        QCOMPARE(message, QStringLiteral("Cannot open \"Голуб.bmp\": %1").arg(reason));
    }

    void pictureLoadsFromTheCheckedBytes() {
        const QString source = QStringLiteral(VELITRA_DATA_DIR "/Голуб.bmp");
        QVERIFY(QFile::copy(source, "Голуб.bmp"));
        const QImage loaded = LoadBitmapFile("Голуб.bmp").toImage();
        QVERIFY(!loaded.isNull());
        QCOMPARE(loaded.convertToFormat(QImage::Format_RGB32),
                 QImage(source).convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(TestDataFiles)
#include "tst_datafiles.moc"
