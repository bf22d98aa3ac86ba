// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Finding the teacher's guide beside the program in the build and the
// Windows folder, and where the installed program's documentation lies;
// opening it through the system, and what the teacher is told when it
// cannot be.

#include "TeacherGuide.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace velitra;

namespace {

// Stands in for the system's browser: keeps each address it is asked to
// open.
class BrowserStandIn : public QObject {
    Q_OBJECT

  public:
    QList<QUrl> opened;

  public slots:
    void Open(const QUrl& url) { opened.append(url); }
};

// Writes a page at `path` (relative to `root`), making its folders.
void WritePage(const QDir& root, const QString& path) {
    QVERIFY(root.mkpath(QFileInfo(path).path()));
    QFile page(root.filePath(path));
    QVERIFY(page.open(QIODevice::WriteOnly));
    QVERIFY(page.write("<!DOCTYPE html><title>Посібник</title>") > 0);
}

} // namespace

class TestTeacherGuide : public QObject {
    Q_OBJECT

  private slots:
    // `made` is where a page is put, relative to a root folder holding the
    // program's folder "bin"; `found` where it must be found, empty for
    // none.
    void finding_data() {
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<QString>("found");
        const QString installed = QDir::cleanPath("bin/" VELITRA_GUIDE_FROM_BINDIR "/index.html");
        QTest::newRow("beside the program")
            << QStringList{"bin/guide/index.html"} << "bin/guide/index.html";
        QTest::newRow("installed") << QStringList{installed} << installed;
        QTest::newRow("beside the program comes first")
            << QStringList{installed, "bin/guide/index.html"} << "bin/guide/index.html";
        QTest::newRow("nowhere") << QStringList{} << "";
        QTest::newRow("another page only") << QStringList{"bin/guide/other.html"} << "";
        QTest::newRow("a folder named like the page")
            << QStringList{"bin/guide/index.html/x"} << "";
    }
    void finding() {
        QFETCH(QStringList, made);
        QFETCH(QString, found);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath("bin"));
        for (const QString& path : made) {
            WritePage(QDir(root.path()), path);
        }
        const QString page = FindTeacherGuide(root.filePath("bin"));
        QCOMPARE(page, found.isEmpty() ? QString() : QDir::cleanPath(root.filePath(found)));
    }

    // The system is asked to open the page by its file address, Cyrillic
    // folder names and spaces kept.
    void openingAsksTheSystem() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString program = root.filePath("Урок фізики/bin");
        WritePage(QDir(program), "guide/index.html");
        BrowserStandIn browser;
        QDesktopServices::setUrlHandler("file", &browser, "Open");
        OpenTeacherGuide(program);
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(browser.opened.size(), 1);
        QCOMPARE(browser.opened.first().toLocalFile(), QDir(program).filePath("guide/index.html"));
    }

    // Without the guide, the teacher learns where it was looked for, in the
    // system's way of writing paths, and no browser is asked.
    void missingGuideIsSaid() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        BrowserStandIn browser;
        QDesktopServices::setUrlHandler("file", &browser, "Open");
        try {
            OpenTeacherGuide(root.path());
            QFAIL("no error for a missing guide");
        } catch (const GuideOpenError& error) {
            const QString expected = QDir::toNativeSeparators(
                QDir::cleanPath(root.filePath(VELITRA_GUIDE_FROM_BINDIR "/index.html")));
            QCOMPARE(QString::fromUtf8(error.what()),
                     "Посібник учителя не знайдено: файлу \"" + expected + "\" немає.");
        }
        QDesktopServices::unsetUrlHandler("file");
        QVERIFY(browser.opened.isEmpty());
    }
};

QTEST_MAIN(TestTeacherGuide)
#include "tst_teacherguide.moc"
