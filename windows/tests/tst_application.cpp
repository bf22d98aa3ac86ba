// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the application object sets up before any window: Qt's own texts in
// Ukrainian, the folder the program reads its files from, and a clear word
// when there is no desktop to show the windows on.

#include "DataFolder.h"
#include "FolderContents.h"
#include "SmallDisk.h"
#include "WindowTesting.h"
#include "main.h"
#include "program/CommandLine.h"

#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace velitra;
using namespace velitra::testing;

namespace {

// A shell with no desktop at all, as a server's reached over SSH, whose
// user has no runtime folder either (root in a plain remote shell).
QProcessEnvironment NoDesktop() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) {
        environment.remove(name);
    }
    return environment;
}

// What the program did, run in `folder` with no desktop.
struct Run {
    int exitCode = -1;
    QByteArray output;
    QString said; // on standard error
};
Run RunWithoutDesktop(const QStringList& arguments, const QString& folder,
                      const QString& outputFile = {}) {
    QProcess program;
    program.setProcessEnvironment(NoDesktop());
    program.setWorkingDirectory(folder);
    if (!outputFile.isEmpty()) {
        program.setStandardOutputFile(outputFile);
    }
    program.start(VELITRA_PROGRAM, arguments);
    if (!program.waitForFinished(60'000) || program.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    return {program.exitCode(), program.readAllStandardOutput(),
            QString::fromUtf8(program.readAllStandardError())};
}

const QStringList kKeyFor2{"--answer-key", "7-Б", "--pupils", "2"};

} // namespace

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
        const QProcessEnvironment noDesktop = NoDesktop();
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
        QProcess program;
        program.setProcessEnvironment(NoDesktop());
        program.start(VELITRA_PROGRAM, {argument});
        QVERIFY(program.waitForFinished(60'000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardOutput(), output);
    }

    // Where there is no desktop, every wrong argument is told with its
    // reason and exit code 2, before any desktop is looked for; Qt's own
    // options are Qt's, and a platform Qt cannot start is told in Qt's
    // words.
    void wrongArgumentsWithoutDesktop_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("firstLine");
        const QString pupils = QString::number(MaxPupils);
        QTest::newRow("too many pupils")
            << QStringList{"--answer-key", "7-Б", "--pupils", "41", "--output", "k.pdf"}
            << "velitra: --pupils: Ключ і аркуші — не більше ніж для " + pupils + " учнів";
        QTest::newRow("no pupils")
            << QStringList{"--answer-key", "7-Б", "--pupils", "0", "--output", "k.pdf"}
            << "velitra: --pupils: Кількість учнів — ціле число від 1 до " + pupils;
        QTest::newRow("not a number")
            << QStringList{"--answer-key", "7-Б", "--pupils", "abc", "--output", "k.pdf"}
            << "velitra: --pupils: Кількість учнів — ціле число від 1 до " + pupils;
        QTest::newRow("no output") << kKeyFor2
                                   << "velitra: --answer-key: потрібен ще файл для ключа: "
                                      "--output ФАЙЛ";
        QTest::newRow("unknown option")
            << QStringList{"--racing"} << "velitra: невідомий параметр «--racing»";
        QTest::newRow("code twice") << QStringList{"--answer-key", "7-А", "--answer-key", "7-Б",
                                                   "--pupils",     "2",   "--output",     "k.pdf"}
                                    << "velitra: --answer-key: можна дати лише один раз";
        QTest::newRow("Qt's option without its value")
            << QStringList{"--race", "-style"}
            << "velitra: -style: це параметр Qt, і після нього потрібне значення";
        QTest::newRow("a platform Qt has not")
            << QStringList{"-platform", "nosuch", "--answer-key", "7-Б",
                           "--pupils",  "2",      "--output",     "k.pdf"}
            << "velitra: -platform nosuch: Could not find the Qt platform plugin \"nosuch\" in "
               "\"\"";
    }
    void wrongArgumentsWithoutDesktop() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, firstLine);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const Run run = RunWithoutDesktop(arguments, folder.path());
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.output, QByteArray());
        QCOMPARE(run.said, firstLine + "\nПерелік параметрів: velitra --help\n");
        QCOMPARE(FolderEntries(folder.path()), QStringList());
    }

    // A class code in bytes that are not UTF-8 is refused, not written on
    // the key as replacement characters.
    void codeNotUtf8WithoutDesktop() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QProcess program;
        program.setProcessEnvironment(NoDesktop());
        program.setWorkingDirectory(folder.path());
        // QProcess passes each argument on as UTF-8; the shell passes bytes.
        program.start("/bin/sh", {"-c",
                                  QString("exec \"$0\" --answer-key \"$(printf '7\\377')\" "
                                          "--pupils 2 --output k.pdf"),
                                  VELITRA_PROGRAM});
        QVERIFY(program.waitForFinished(60'000));
        QCOMPARE(program.exitCode(), 2);
        const QString said = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(said.startsWith("velitra: --answer-key: Код класу має знаки, яких не можна "
                                 "прочитати\n"),
                 qPrintable(said));
        QCOMPARE(FolderEntries(folder.path()), QStringList());
    }

    // With Qt's options before its own, in a shell with no desktop and no
    // runtime folder, the key is written and nothing is said; a name
    // without ".pdf" gets it; "-" writes the key to standard output.
    void answerKeyWithQtOptionsWithoutDesktop_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("written"); // the file made; empty for standard output
        QTest::newRow("Qt's options first") << QStringList{"-style", "fusion", "-reverse"} +
                                                   kKeyFor2 + QStringList{"--output", "k.pdf"}
                                            << "k.pdf";
        QTest::newRow("no extension")
            << kKeyFor2 + QStringList{"--output", "ключ 7-Б"} << "ключ 7-Б.pdf";
        QTest::newRow("standard output") << kKeyFor2 + QStringList{"--output", "-"} << "";
    }
    void answerKeyWithQtOptionsWithoutDesktop() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, written);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const Run run = RunWithoutDesktop(arguments, folder.path());
        QCOMPARE(run.said, QString());
        QCOMPARE(run.exitCode, 0);
        const QByteArray key =
            written.isEmpty() ? run.output : FileContents(folder.filePath(written));
        QVERIFY(key.startsWith("%PDF-"));
        QVERIFY(key.trimmed().endsWith("%%EOF")); // the whole file, to its trailer
        QCOMPARE(FolderEntries(folder.path()),
                 written.isEmpty() ? QStringList() : QStringList{written});
        if (!written.isEmpty()) {
            QCOMPARE(run.output, QByteArray());
        }
    }

    // The key does not fit on the disk: exit code 1 with the reason, and the
    // key saved there before is as it was, with nothing beside it. The disk
    // is a 24 KB tmpfs with 4 KB left (root only).
    void answerKeyOnFullDisk_data() {
        QTest::addColumn<int>("pupils");
        QTest::newRow("one pupil") << 1;
        QTest::newRow("every pupil") << MaxPupils;
    }
    void answerKeyOnFullDisk() {
        QFETCH(int, pupils);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString folder = scratch.filePath("disk");
        SmallDisk disk(folder, 24 * 1024);
        if (!disk.Mounted()) {
            QSKIP(qPrintable(disk.Refusal()));
        }
        const QByteArray oldKey = QByteArray("%PDF-1.4 the key saved last week\n").repeated(12);
        QFile old(QDir(folder).filePath("k.pdf"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write(oldKey), oldKey.size());
        old.close();
        QVERIFY(disk.FillLeaving(4096));
        const QStringList before = FolderEntries(folder);

        const Run run = RunWithoutDesktop(
            {"--answer-key", "7-Б", "--pupils", QString::number(pupils), "--output", "disk/k.pdf"},
            scratch.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.said, "Не вдалося зберегти файл \"" + old.fileName() +
                               "\": На пристрої немає вільного місця\n");
        QCOMPARE(FileContents(old.fileName()), oldKey);
        QCOMPARE(FolderEntries(folder), before);
    }

    // A device or a named pipe given as the output is refused with the
    // reason and stays what it was; a device that takes nothing refuses
    // the key on standard output. The nodes are made in the test's own
    // folder (a device only by root).
    void answerKeyOntoNoFile_data() {
        QTest::addColumn<QString>("made"); // "null", "full" (devices), "pipe"
        QTest::addColumn<QString>("said");
        const QString notOrdinary =
            "\": Це не звичайний файл, а пристрій, канал чи сокет; його не змінено\n";
        QTest::newRow("device node") << "null" << notOrdinary;
        QTest::newRow("named pipe") << "pipe" << notOrdinary;
        QTest::newRow("standard output on a full device")
            << "full"
            << "Не вдалося записати у стандартний вивід: На пристрої немає вільного "
               "місця\n";
    }
    void answerKeyOntoNoFile() {
        QFETCH(QString, made);
        QFETCH(QString, said);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString node = folder.filePath(made);
        const QByteArray nodeName = QFile::encodeName(node);
        if (made == "pipe") {
            QVERIFY(mkfifo(nodeName.constData(), 0666) == 0);
        } else if (geteuid() != 0) {
            QSKIP("making a device node needs root");
        } else {
            QVERIFY(mknod(nodeName.constData(), S_IFCHR | 0666,
                          makedev(1, made == "full" ? 7 : 3)) == 0);
        }
        struct stat before {};
        QVERIFY(stat(nodeName.constData(), &before) == 0);
        const bool toStandardOutput = made == "full";
        const Run run =
            toStandardOutput
                ? RunWithoutDesktop(kKeyFor2 + QStringList{"--output", "-"}, folder.path(), node)
                : RunWithoutDesktop(kKeyFor2 + QStringList{"--output", made}, folder.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.said, toStandardOutput ? said : "Не вдалося зберегти файл \"" + node + said);
        struct stat after {};
        QVERIFY(stat(nodeName.constData(), &after) == 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_rdev, before.st_rdev);
        QCOMPARE(FolderEntries(folder.path()), QStringList{made});
    }
};

VELITRA_TEST_MAIN(TestApplication)
#include "tst_application.moc"
