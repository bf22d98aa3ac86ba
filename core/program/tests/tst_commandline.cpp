// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "program/CommandLine.h"
#include "tasks/Tasks.h"

#include <QTest>
#include <string>
#include <vector>

using namespace velitra;

Q_DECLARE_METATYPE(velitra::TStartMode)

namespace {

QString Number(int value) {
    return QString::number(value);
}

TCommandLine Read(const QStringList& arguments) {
    std::vector<std::string> given;
    for (const QString& argument : arguments) {
        given.push_back(argument.toStdString());
    }
    return ReadCommandLine(given);
}

} // namespace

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
        QTest::newRow("tasks") << QStringList{"--tasks"} << M::Tasks << "";
        QTest::newRow("tasks and race")
            << QStringList{"--race", "--tasks"} << M::Refused << "--tasks";
        QTest::newRow("teacher") << QStringList{"--teacher"} << M::Teacher << "";
        QTest::newRow("teacher and tasks")
            << QStringList{"--tasks", "--teacher"} << M::Refused << "--teacher";
        QTest::newRow("help after a missing value")
            << QStringList{"--answer-key", "7-Б", "--help"} << M::Help << "";
        QTest::newRow("help taken for a missing value")
            << QStringList{"--answer-key", "--help"} << M::Refused << "--answer-key";
        // Qt's own options, anywhere, each with its value, are Qt's to take.
        QTest::newRow("Qt's before ours")
            << QStringList{"-style", "fusion", "--race"} << M::Race << "";
        QTest::newRow("Qt's after ours")
            << QStringList{"--tasks", "-platform", "offscreen", "-reverse"} << M::Tasks << "";
        QTest::newRow("Qt's with two dashes")
            << QStringList{"--style", "fusion", "--qwindowtitle", "Урок"} << M::Launcher << "";
        QTest::newRow("Qt's value joined")
            << QStringList{"-style=fusion", "--race"} << M::Race << "";
        QTest::newRow("Qt's value taken whatever it is")
            << QStringList{"-qwindowtitle", "--tasks"} << M::Launcher << "";
        QTest::newRow("Qt's value missing")
            << QStringList{"--race", "-style"} << M::Refused << "-style";
        QTest::newRow("not Qt's joined value")
            << QStringList{"-platform=xcb"} << M::Refused << "-platform=xcb";
    }
    void read() {
        QFETCH(QStringList, arguments);
        QFETCH(TStartMode, mode);
        QFETCH(QString, refused);
        const TCommandLine line = Read(arguments);
        QCOMPARE(line.Mode, mode);
        QCOMPARE(QString::fromStdString(line.Refused), refused);
    }

    // The teacher's key from the command line: all three values, each read
    // as the window reads its fields, or a refusal saying what is wrong.
    void answerKey_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("code"); // as shown on the key; "" when refused
        QTest::addColumn<int>("pupils");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("problem"); // "" when taken
        QTest::newRow("all three")
            << QStringList{"--answer-key", " 7-Б ", "--pupils", "30", "--output", "ключ 7-Б.pdf"}
            << "7-Б" << 30 << "ключ 7-Б.pdf"
            << "";
        QTest::newRow("any order, edges of the count")
            << QStringList{"--output",        "k.pdf",        "--pupils",
                           Number(MaxPupils), "--answer-key", "7 – Б"}
            << "7 - Б" << MaxPupils << "k.pdf"
            << "";
        QTest::newRow("one pupil")
            << QStringList{"--pupils", "1", "--answer-key", "x", "--output", "key.pdf"} << "x" << 1
            << "key.pdf"
            << "";
        QTest::newRow("41 pupils")
            << QStringList{"--answer-key",        "7-Б",      "--pupils",
                           Number(MaxPupils + 1), "--output", "k.pdf"}
            << "" << 0 << ""
            << "--pupils: Ключ і аркуші — не більше ніж для " + Number(MaxPupils) + " учнів";
        QTest::newRow("no pupils")
            << QStringList{"--answer-key", "7-Б", "--pupils", "0", "--output", "k.pdf"} << "" << 0
            << ""
            << "--pupils: Кількість учнів — ціле число від 1 до " + Number(MaxPupils);
        QTest::newRow("to standard output")
            << QStringList{"--answer-key", "7-Б", "--pupils", "2", "--output", "-"} << "7-Б" << 2
            << "-"
            << "";
        QTest::newRow("among Qt's options")
            << QStringList{"-style",   "fusion", "--answer-key", "7-Б",  "-platform", "offscreen",
                           "--pupils", "2",      "--output",     "k.pdf"}
            << "7-Б" << 2 << "k.pdf"
            << "";
        QTest::newRow("code twice") << QStringList{"--answer-key", "7-А", "--answer-key", "7-Б",
                                                   "--pupils",     "2",   "--output",     "k.pdf"}
                                    << "" << 0 << ""
                                    << "--answer-key: можна дати лише один раз";
        QTest::newRow("count twice") << QStringList{"--answer-key", "7-Б", "--pupils", "2",
                                                    "--pupils",     "30",  "--output", "k.pdf"}
                                     << "" << 0 << ""
                                     << "--pupils: можна дати лише один раз";
        QTest::newRow("output twice") << QStringList{"--output", "a.pdf", "--answer-key", "7-Б",
                                                     "--pupils", "2",     "--output",     "b.pdf"}
                                      << "" << 0 << ""
                                      << "--output: можна дати лише один раз";
        QTest::newRow("pupils not a number")
            << QStringList{"--answer-key", "7-Б", "--pupils", "-3", "--output", "k.pdf"} << "" << 0
            << ""
            << "--pupils: Кількість учнів — ціле число від 1 до " + Number(MaxPupils);
        QTest::newRow("count missing at the end")
            << QStringList{"--answer-key", "7-Б", "--output", "k.pdf", "--pupils"} << "" << 0 << ""
            << "--pupils: після нього потрібна кількість учнів, від 1 до " + Number(MaxPupils);
        QTest::newRow("code missing before an option")
            << QStringList{"--answer-key", "--pupils", "3", "--output", "k.pdf"} << "" << 0 << ""
            << "--answer-key: після нього потрібен код класу";
        QTest::newRow("blank code")
            << QStringList{"--answer-key", "  ", "--pupils", "3", "--output", "k.pdf"} << "" << 0
            << ""
            << "--answer-key: Введіть код класу";
        QTest::newRow("output empty")
            << QStringList{"--answer-key", "7-Б", "--pupils", "3", "--output", ""} << "" << 0 << ""
            << "--output: після нього потрібна назва файлу PDF для ключа";
        QTest::newRow("no pupils option")
            << QStringList{"--answer-key", "7-Б", "--output", "k.pdf"} << "" << 0 << ""
            << "--answer-key: потрібна ще кількість учнів: --pupils N";
        QTest::newRow("no output option")
            << QStringList{"--answer-key", "7-Б", "--pupils", "3"} << "" << 0 << ""
            << "--answer-key: потрібен ще файл для ключа: --output "
               "ФАЙЛ";
        QTest::newRow("pupils alone") << QStringList{"--pupils", "3"} << "" << 0 << ""
                                      << "--pupils: буває лише разом з --answer-key КОД";
        QTest::newRow("with a window")
            << QStringList{"--tasks", "--answer-key", "7-Б", "--pupils", "3", "--output", "k.pdf"}
            << "" << 0 << ""
            << "--answer-key: пише лише ключ, без вікон; приберіть --tasks";
        QTest::newRow("with the teacher's window")
            << QStringList{"--answer-key", "7-Б", "--pupils", "3", "--output", "k.pdf", "--teacher"}
            << "" << 0 << ""
            << "--answer-key: пише лише ключ, без вікон; приберіть --teacher";
        QTest::newRow("teacher's window and race")
            << QStringList{"--teacher", "--race"} << "" << 0 << ""
            << "--teacher: разом з --race не можна: виберіть одне вікно";
    }
    void answerKey() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, code);
        QFETCH(int, pupils);
        QFETCH(QString, output);
        QFETCH(QString, problem);
        const TCommandLine line = Read(arguments);
        QCOMPARE(line.Mode, problem.isEmpty() ? TStartMode::AnswerKey : TStartMode::Refused);
        QCOMPARE(QString::fromStdString(line.Problem), problem);
        if (problem.isEmpty()) {
            QCOMPARE(QString::fromStdString(line.Code.Shown), code);
            QCOMPARE(line.Pupils, pupils);
            QCOMPARE(QString::fromStdString(line.Output), output);
            return;
        }
        // What standard error is told: the problem, then where the options are.
        QCOMPARE(QString::fromStdString(RefusedText(line)).split('\n'),
                 QStringList({"velitra: " + problem, "Перелік параметрів: velitra --help", ""}));
    }

    // The key by an older generator, for pupils whose program still draws
    // its tasks: the newest when none is asked for.
    void generatorVersion_data() {
        const QStringList key{"--answer-key", "7-Б", "--pupils", "3", "--output", "k.pdf"};
        const QString wrong = "--generator-version: версія генератора задач — ціле число від " +
                              Number(FirstGeneratorVersion) + " до " + Number(GeneratorVersion);
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("version");     // 0 when refused
        QTest::addColumn<QString>("problem"); // "" when taken
        QTest::newRow("none asked for") << key << GeneratorVersion << "";
        QTest::newRow("the first")
            << key + QStringList{"--generator-version", Number(FirstGeneratorVersion)}
            << FirstGeneratorVersion << "";
        QTest::newRow("before the key")
            << QStringList{"--generator-version", Number(GeneratorVersion)} + key
            << GeneratorVersion << "";
        QTest::newRow("one past the newest")
            << key + QStringList{"--generator-version", Number(GeneratorVersion + 1)} << 0 << wrong;
        QTest::newRow("0") << key + QStringList{"--generator-version", "0"} << 0 << wrong;
        QTest::newRow("not a number")
            << key + QStringList{"--generator-version", "v2"} << 0 << wrong;
        QTest::newRow("missing at the end")
            << key + QStringList{"--generator-version"} << 0 << wrong;
        QTest::newRow("missing before an option")
            << QStringList{"--generator-version"} + key << 0 << wrong;
        QTest::newRow("twice") << key + QStringList{"--generator-version", "1",
                                                    "--generator-version", "2"}
                               << 0 << "--generator-version: можна дати лише один раз";
        QTest::newRow("alone") << QStringList{"--generator-version", "1"} << 0
                               << "--generator-version: буває лише разом з --answer-key КОД";
        QTest::newRow("with the results")
            << QStringList{"--check-results",     "7-Б", "--codes", "c.txt", "--output", "r.csv",
                           "--generator-version", "1"}
            << 0 << "--generator-version: буває лише разом з --answer-key КОД";
    }
    void generatorVersion() {
        QFETCH(QStringList, arguments);
        QFETCH(int, version);
        QFETCH(QString, problem);
        const TCommandLine line = Read(arguments);
        QCOMPARE(QString::fromStdString(line.Problem), problem);
        QCOMPARE(line.Mode, problem.isEmpty() ? TStartMode::AnswerKey : TStartMode::Refused);
        if (problem.isEmpty()) {
            QCOMPARE(line.Version, version);
        }
    }

    // --check-results with its code, the file of codes and the file to
    // write, in any order; whatever is missing or does not belong, said.
    void checkResults_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("all three")
            << QStringList{"--check-results", "7-Б", "--codes", "коди.txt", "--output", "r.csv"}
            << "";
        QTest::newRow("in another order")
            << QStringList{"--output", "r.csv", "--codes", "коди.txt", "--check-results", "7-Б"}
            << "";
        QTest::newRow("no codes") << QStringList{"--check-results", "7-Б", "--output", "r.csv"}
                                  << "--check-results: потрібен ще файл з кодами: --codes ФАЙЛ";
        QTest::newRow("no output")
            << QStringList{"--check-results", "7-Б", "--codes", "коди.txt"}
            << "--check-results: потрібен ще файл для результатів: --output ФАЙЛ";
        QTest::newRow("codes alone") << QStringList{"--codes", "коди.txt"}
                                     << "--codes: буває лише разом з --check-results КОД";
        QTest::newRow("codes' file missing")
            << QStringList{"--check-results", "7-Б", "--codes", "--output", "r.csv"}
            << "--codes: після нього потрібна назва файлу з кодами";
        QTest::newRow("blank class code")
            << QStringList{"--check-results", " ", "--codes", "c.txt", "--output", "r.csv"}
            << "--check-results: Введіть код класу";
        QTest::newRow("with the key")
            << QStringList{"--check-results", "7-Б",          "--codes", "c.txt",    "--output",
                           "r.csv",           "--answer-key", "7-Б",     "--pupils", "3"}
            << "--check-results: разом з --answer-key не можна: виберіть одне";
        QTest::newRow("with a window")
            << QStringList{"--teacher", "--check-results", "7-Б",  "--codes",
                           "c.txt",     "--output",        "r.csv"}
            << "--check-results: перевіряє коди без вікон; приберіть --teacher";
    }
    void checkResults() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        const TCommandLine line = Read(arguments);
        QCOMPARE(QString::fromStdString(line.Problem), problem);
        QCOMPARE(line.Mode, problem.isEmpty() ? TStartMode::CheckResults : TStartMode::Refused);
        if (problem.isEmpty()) {
            QCOMPARE(QString::fromStdString(line.Code.Shown), "7-Б");
            QCOMPARE(QString::fromStdString(line.Codes), "коди.txt");
            QCOMPARE(QString::fromStdString(line.Output), "r.csv");
        }
    }

    // A missing file after --output is named as the file the command
    // writes: the key's PDF or the results' CSV, wherever the option that
    // says which stands.
    void outputFileMissing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("the key's, empty")
            << QStringList{"--answer-key", "7-Б", "--pupils", "3", "--output", ""}
            << "--output: після нього потрібна назва файлу PDF для ключа";
        QTest::newRow("the key's, the key after it")
            << QStringList{"--output", "--answer-key", "7-Б", "--pupils", "3"}
            << "--output: після нього потрібна назва файлу PDF для ключа";
        QTest::newRow("the results', at the end")
            << QStringList{"--check-results", "7-Б", "--codes", "c.txt", "--output"}
            << "--output: після нього потрібна назва файлу CSV для результатів";
        QTest::newRow("the results', empty, the check after it")
            << QStringList{"--codes", "c.txt", "--output", "", "--check-results", "7-Б"}
            << "--output: після нього потрібна назва файлу CSV для результатів";
        QTest::newRow("neither") << QStringList{"--output"}
                                 << "--output: після нього потрібна назва файлу";
    }
    void outputFileMissing() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        const TCommandLine line = Read(arguments);
        QCOMPARE(line.Mode, TStartMode::Refused);
        QCOMPARE(QString::fromStdString(line.Problem), problem);
    }

    // Each option is in the usage, at the start of its own line.
    void usageListsEveryOption_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("--race") << "  --race ";
        QTest::newRow("--tasks") << "  --tasks ";
        QTest::newRow("--teacher") << "  --teacher ";
        QTest::newRow("--check-results") << "  --check-results КОД --codes ФАЙЛ --output ФАЙЛ\n";
        QTest::newRow("--answer-key") << "  --answer-key КОД --pupils N --output ФАЙЛ\n";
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
    // The key's limit is the one the count is read with.
    void usageGivesThePupilLimit() {
        const QString usage = QString::fromStdString(UsageText()).simplified();
        QVERIFY2(usage.contains("(N не більше " + Number(MaxPupils) + ")"), qPrintable(usage));
    }

    void refusedNamesTheArgument_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("option") << "--racing"
                                << "velitra: невідомий параметр «--racing»";
        QTest::newRow("other") << "урок.txt"
                               << "velitra: зайвий аргумент «урок.txt»";
    }
    void refusedNamesTheArgument() {
        QFETCH(QString, argument);
        QFETCH(QString, firstLine);
        const std::vector<std::string> given{argument.toStdString()};
        const QStringList lines =
            QString::fromStdString(RefusedText(ReadCommandLine(given))).split('\n');
        QCOMPARE(lines, QStringList({firstLine, "Перелік параметрів: velitra --help", ""}));
    }

    // A class code in bytes that are not UTF-8 (a terminal set to another
    // code page) is refused, not turned into replacement characters.
    void codeNotUtf8() {
        const std::vector<std::string> given{"--answer-key", "7-\xD0", "--pupils", "2",
                                             "--output",     "k.pdf"};
        const TCommandLine line = ReadCommandLine(given);
        QCOMPARE(line.Mode, TStartMode::Refused);
        QCOMPARE(QString::fromStdString(line.Problem),
                 "--answer-key: " +
                     QString::fromUtf8(ClassCodeProblemText(TClassCodeProblem::NotText)));
    }

    // The platform Qt is asked for, for the start to name when Qt cannot
    // start it.
    void platformAskedFor_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");
        QTest::newRow("none") << QStringList{"-style", "fusion", "--race"} << "";
        QTest::newRow("one dash") << QStringList{"-platform", "nosuch", "--race"} << "nosuch";
        QTest::newRow("two dashes")
            << QStringList{"--answer-key", "7-Б", "--platform", "offscreen:fontengine=freetype",
                           "--pupils",     "2",   "--output",   "k.pdf"}
            << "offscreen:fontengine=freetype";
    }
    void platformAskedFor() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QCOMPARE(QString::fromStdString(Read(arguments).Platform), platform);
    }

    void version() { QCOMPARE(VersionText("3.0"), std::string("velitra 3.0\n")); }
};

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
