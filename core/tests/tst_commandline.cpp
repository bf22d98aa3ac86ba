// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "CommandLine.h"

#include <QTest>
#include <string>
#include <vector>

using namespace velitra;

// Feeds argument lists to ReadCommandLine and checks the start mode, the refused argument or
// problem, and the texts printed for usage, refusal and version. Arguments are read from left to
// right, and a refusal is a returned mode with its reason, not an exception. The answer key needs
// three options together, so its rows also cover missing, misplaced and conflicting ones. Messages
// are compared word for word, so a change of wording in the program has to be made here too.
Q_DECLARE_METATYPE(velitra::TStartMode)

class TestCommandLine : public QObject {
    Q_OBJECT

  private slots:
    void read_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<TStartMode>("mode");
        QTest::addColumn<QString>("refused");
        using M = TStartMode;
        QTest::newRow("none") << QStringList() << M::Launcher << "";
        QTest::newRow("race") << QStringList{"--race"} << M::Race << "";
        QTest::newRow("race twice") << QStringList{"--race", "--race"} << M::Race << "";
        QTest::newRow("help") << QStringList{"--help"} << M::Help << "";
        QTest::newRow("-h") << QStringList{"-h"} << M::Help << "";
        QTest::newRow("help after race") << QStringList{"--race", "-h"} << M::Help << "";
        QTest::newRow("help before a wrong one") << QStringList{"--help", "--x"} << M::Help << "";
        QTest::newRow("version") << QStringList{"--version"} << M::Version << "";
        QTest::newRow("unknown") << QStringList{"--racing"} << M::Refused << "--racing";
        QTest::newRow("one dash") << QStringList{"-race"} << M::Refused << "-race";
        QTest::newRow("a value") << QStringList{"--race=1"} << M::Refused << "--race=1";
        QTest::newRow("wrong after race") << QStringList{"--race", "-x"} << M::Refused << "-x";
        QTest::newRow("wrong before help") << QStringList{"-x", "--help"} << M::Refused << "-x";
        QTest::newRow("a file name") << QStringList{"урок.txt"} << M::Refused << "урок.txt";
        QTest::newRow("empty") << QStringList{""} << M::Refused << "";
        QTest::newRow("letter case") << QStringList{"--RACE"} << M::Refused << "--RACE";
    }
    void read() {
        QFETCH(QStringList, arguments);
        QFETCH(TStartMode, mode);
        QFETCH(QString, refused);
        std::vector<std::string> given;
        for (const QString& argument : arguments) {
            given.push_back(argument.toStdString());
        }
        const TCommandLine line = ReadCommandLine(given);
        QCOMPARE(line.Mode, mode);
        QCOMPARE(QString::fromStdString(line.Refused), refused);
    }

    // Each option is in the usage, at the start of its own line.
    void usageListsEveryOption_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("--race") << "  --race ";
        QTest::newRow("--help") << "  -h, --help ";
        QTest::newRow("--version") << "  --version ";
    }
    void usageListsEveryOption() {
        QFETCH(QString, line);
        const QString usage = QString::fromStdString(UsageText());
        QVERIFY2(usage.contains('\n' + line), qPrintable(usage));
        QVERIFY(usage.startsWith("Використання: velitra"));
        QVERIFY(usage.endsWith('\n'));
    }

    void refusedNamesTheArgument_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("option") << "--racing"
                                << "velitra: невідомий параметр «--racing»";
        QTest::newRow("other") << "урок.txt"
                               << "velitra: зайвий аргумент «урок.txt»";
    }
    // These arguments are refused without a problem text, so the message is built from the
    // argument itself: a leading dash makes it an unknown option, anything else a superfluous
    // argument.
    void refusedNamesTheArgument() {
        QFETCH(QString, argument);
        QFETCH(QString, firstLine);
        const std::vector<std::string> given{argument.toStdString()};
        const QStringList lines =
            QString::fromStdString(RefusedText(ReadCommandLine(given))).split('\n');
        // The empty last element stands for the text after the final newline, so the message must
        // end its last line.
        QCOMPARE(lines, QStringList({firstLine, "Перелік параметрів: velitra --help", ""}));
    }

    void version() { QCOMPARE(VersionText("3.0"), std::string("velitra 3.0\n")); }
};

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
