// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the application object sets up before any window: Qt's own texts in
// Ukrainian, the folder the program reads its files from, and a clear word
// when there is no desktop to show the windows on.

#include "DataFolder.h"
#include "WindowTesting.h"
#include "main.h"
#include "program/CommandLine.h"

#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

using namespace velitra;
using namespace velitra::testing;

class TestApplication : public QObject {
    Q_OBJECT

    QString startFolder_;

  private slots:
    void init() { startFolder_ = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(startFolder_); }

    void timeFieldMenuInUkrainian() {
        TFormAnimal form;
        auto* hours = FindControl<QLineEdit>(&form, "EditGod");
        const std::unique_ptr<QMenu> menu(hours->createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                texts << action->text().section('\t', 0, 0).remove('&');
            }
        }
        QCOMPARE(texts, QStringList({"Повернути", "Повторити", "Вирізати", "Копіювати", "Вставити",
                                     "Видалити", "Виділити все"}));
    }

    void dataFolder_data() {
        QTest::addColumn<QStringList>("dataFiles");
        QTest::addColumn<QStringList>("hereFiles");
        QTest::addColumn<bool>("changesToData");
        const QStringList installed{"Голуб.bmp", "Exit.mp3"};
        QTest::newRow("started elsewhere") << installed << QStringList{"notes.txt"} << true;
        QTest::newRow("a data file lies here") << installed << QStringList{"Голуб.bmp"} << false;
        QTest::newRow("not installed") << QStringList() << QStringList() << false;
    }
    void dataFolder() {
        QFETCH(QStringList, dataFiles);
        QFETCH(QStringList, hereFiles);
        QFETCH(bool, changesToData);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString data = scratch.filePath("share/velitra");
        const QString here = scratch.filePath("home");
        QVERIFY(QDir().mkpath(here));
        if (!dataFiles.isEmpty()) {
            QVERIFY(QDir().mkpath(data));
        }
        for (const QString& name : dataFiles) {
            QVERIFY(QFile(data + "/" + name).open(QIODevice::WriteOnly));
        }
        for (const QString& name : hereFiles) {
            QVERIFY(QFile(here + "/" + name).open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir::setCurrent(here));

        QCOMPARE(EnterDataFolderUnlessFilesAreHere(data), changesToData);
        QCOMPARE(QDir::current().canonicalPath(),
                 QDir(changesToData ? data : here).canonicalPath());
    }

    // Asked for its usage or version, the program writes it to standard
    // output and ends before any window; an argument it does not understand
    // is named on standard error, with exit code 2.
    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QString>("error"); // what standard error says, among Qt's warnings
        const QByteArray usage = QByteArray::fromStdString(UsageText());
        QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << "";
        QTest::newRow("-h after Qt's own")
            << QStringList{"-style", "fusion", "-h"} << 0 << usage << "";
        QTest::newRow("--version")
            << QStringList{"--version"} << 0 << QByteArray("velitra " VELITRA_VERSION "\n") << "";
        QTest::newRow("unknown option")
            << QStringList{"--racing"} << 2 << QByteArray()
            << "velitra: невідомий параметр «--racing»\nПерелік параметрів: velitra --help\n";
        QTest::newRow("a file") << QStringList{"урок.txt"} << 2 << QByteArray()
                                << "velitra: зайвий аргумент «урок.txt»\n";
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, output);
        QFETCH(QString, error);
        QProcess program;
        program.start(VELITRA_PROGRAM, arguments);
        QVERIFY(program.waitForFinished(60'000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        QCOMPARE(program.readAllStandardOutput(), output);
        const QString said = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(said.contains(error), qPrintable(said));
    }

    // Started where no display can be opened, the program says so in one line
    // and ends with a failure code, instead of Qt's plugin report and an abort.
    void withoutDesktop_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::newRow("no display at all") << QString() << QString();
        QString unserved;
        for (int number = 4242; unserved.isEmpty(); ++number) {
            if (!QFile::exists(QString("/tmp/.X11-unix/X%1").arg(number))) {
                unserved = QString(":%1").arg(number);
            }
        }
        QTest::newRow("X display nobody serves") << QString("xcb") << unserved;
    }
    void withoutDesktop() {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(name);
        }
        if (!platform.isEmpty()) {
            environment.insert("QT_QPA_PLATFORM", platform);
        }
        if (!display.isEmpty()) {
            environment.insert("DISPLAY", display);
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(VELITRA_PROGRAM, {});
        QVERIFY(program.waitForFinished(60'000));

        QCOMPARE(program.exitStatus(), QProcess::NormalExit); // no abort
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
        const QString said = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(said.count('\n'), 1);
        QVERIFY2(said.endsWith('\n'), qPrintable(said));
        QVERIFY2(said.contains("графічний робочий стіл"), qPrintable(said));
        QVERIFY2(said.contains("graphical desktop"), qPrintable(said));
    }

    // --answer-key writes the teacher's key as a PDF named relative to the
    // folder the program was started in, with no window and no desktop (as
    // in a server's shell), and ends with 0; a file that cannot be written
    // is said on standard error, with 1.
    void answerKeyWrittenWhereTheUserStood() {
        QProcessEnvironment noDesktop = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            noDesktop.remove(name);
        }
        QTemporaryDir folder;
        QVERIFY(QFile(folder.filePath("не папка")).open(QIODevice::WriteOnly));
        struct Case {
            QString output;
            int exitCode;
        };
        for (const Case& run : {Case{"ключ.pdf", 0}, Case{"не папка/ключ.pdf", 1}}) {
            QProcess program;
            program.setProcessEnvironment(noDesktop);
            program.setWorkingDirectory(folder.path());
            program.start(VELITRA_PROGRAM,
                          {"--answer-key", "7-Б", "--pupils", "3", "--output", run.output});
            QVERIFY(program.waitForFinished(60'000));
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            const QString said = QString::fromUtf8(program.readAllStandardError());
            QVERIFY2(program.exitCode() == run.exitCode, qPrintable(said));
            QFile key(folder.filePath(run.output));
            if (run.exitCode == 0) {
                QVERIFY(key.open(QIODevice::ReadOnly));
                QVERIFY(key.read(5) == "%PDF-");
            } else {
                QVERIFY(!key.exists());
                QVERIFY2(said.contains("Не вдалося зберегти файл \"" +
                                       QDir::toNativeSeparators(folder.filePath(run.output))),
                         qPrintable(said));
            }
        }
    }

    // The usage and the version need no desktop: they are given on a
    // terminal with no display, as in a server's shell.
    void usageWithoutDesktop_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("--help") << "--help" << QByteArray::fromStdString(UsageText());
        QTest::newRow("--version") << "--version" << QByteArray("velitra " VELITRA_VERSION "\n");
    }
    void usageWithoutDesktop() {
        QFETCH(QString, argument);
        QFETCH(QByteArray, output);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(name);
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(VELITRA_PROGRAM, {argument});
        QVERIFY(program.waitForFinished(60'000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardOutput(), output);
    }
};

VELITRA_TEST_MAIN(TestApplication)
#include "tst_application.moc"
