// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/tests/RaceFixtures.h"
#include "tasks/TaskResults.h"

#include <QRegularExpression>
#include <QTest>
#include <set>

using namespace velitra;
using velitra::testing::Text;

Q_DECLARE_METATYPE(velitra::TResultCodeProblem)

namespace {

TClassCode Code(const char* text) {
    return ReadClassCode(text).Code;
}

// The outcome pattern numbered `pattern` in base 3, the first task most significant.
std::vector<TOutcome> Pattern(int pattern) {
    std::vector<TOutcome> outcomes(static_cast<std::size_t>(TasksPerSet));
    for (int i = TasksPerSet - 1; i >= 0; --i) {
        outcomes[static_cast<std::size_t>(i)] = static_cast<TOutcome>(pattern % 3);
        pattern /= 3;
    }
    return outcomes;
}

int PatternCount() {
    int count = 1;
    for (int i = 0; i < TasksPerSet; ++i) {
        count *= 3;
    }
    return count;
}

TPupilResult Result(int pupil, int attempt, int pattern) {
    return {pupil, attempt, GeneratorVersion, Pattern(pattern)};
}

const QString CodeCharacters = "23456789ACDEFGHJKLMNPQRTUVWXY";

} // namespace

class TestTaskResults : public QObject {
    Q_OBJECT

  private slots:
    // Every outcome pattern, with every register number and attempt among
    // them, comes back as it went in, from a code of the form "K7M-2QX-9TR4".
    void roundTripOfEveryPattern() {
        const TClassCode code = Code("7-Б");
        const QRegularExpression form("^[" + CodeCharacters + "]{3}-[" + CodeCharacters + "]{3}-[" +
                                      CodeCharacters + "]{4}$");
        for (int pattern = 0; pattern < PatternCount(); ++pattern) {
            const TPupilResult result =
                Result(1 + pattern % MaxPupils, 1 + pattern % MaxCodedAttempt, pattern);
            const std::string text = EncodeResult(code, result);
            QVERIFY2(form.match(Text(text)).hasMatch(), text.c_str());
            const TResultCodeReading reading = DecodeResult(code, result.Pupil, text);
            QCOMPARE(reading.Problem, TResultCodeProblem::None);
            QVERIFY2(reading.Result == result, text.c_str());
        }
        // An attempt beyond the last the code holds is written as that one.
        const TPupilResult late = Result(3, MaxCodedAttempt + 5, 7);
        QCOMPARE(DecodeResult(code, 3, EncodeResult(code, late)).Result.Attempt, MaxCodedAttempt);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, EncodeResult(code, Result(0, 1, 0)));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 EncodeResult(code, Result(MaxPupils + 1, 1, 0)));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 EncodeResult(code, {3, 1, GeneratorVersion, {TOutcome::Wrong}}));
    }

    // One character changed to any other of the alphabet, anywhere, or two
    // different neighbours swapped: never read as a result.
    void oneChangedCharacterIsAlwaysCaught() {
        const TClassCode code = Code("7-Б");
        for (int sample = 0; sample < 300; ++sample) {
            const int pupil = 1 + sample % MaxPupils;
            const std::string text = EncodeResult(code, Result(pupil, 1, sample * 197));
            QString bare = Text(text).remove('-');
            for (qsizetype at = 0; at < bare.size(); ++at) {
                for (const QChar other : CodeCharacters) {
                    if (other == bare[at]) {
                        continue;
                    }
                    QString changed = bare;
                    changed[at] = other;
                    const TResultCodeReading reading =
                        DecodeResult(code, pupil, changed.toStdString());
                    QVERIFY2(reading.Problem == TResultCodeProblem::Mistyped, qPrintable(changed));
                }
                if (at + 1 < bare.size() && bare[at] != bare[at + 1]) {
                    QString swapped = bare;
                    std::swap(swapped[at], swapped[at + 1]);
                    QCOMPARE(DecodeResult(code, pupil, swapped.toStdString()).Problem,
                             TResultCodeProblem::Mistyped);
                }
            }
        }
    }

    // The same outcomes give each pupil, and each attempt, a code of their own.
    void twoPupilsNeverShareACode() {
        const TClassCode code = Code("7-Б");
        for (int pattern = 0; pattern < PatternCount(); pattern += 61) {
            std::set<std::string> codes;
            for (int pupil = 1; pupil <= MaxPupils; ++pupil) {
                codes.insert(EncodeResult(code, Result(pupil, 1, pattern)));
                codes.insert(EncodeResult(code, Result(pupil, 2, pattern)));
            }
            QCOMPARE(codes.size(), std::size_t(2 * MaxPupils));
        }
    }

    // A code as a teacher types it: small letters, spaces, no dashes, or
    // Cyrillic letters that look the same, is the code; what is wrong with
    // one is said.
    void readingAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pupil"); // the register number it is checked for
        QTest::addColumn<TResultCodeProblem>("problem");
        QTest::addColumn<QString>("said");
        const QString right = Text(EncodeResult(Code("7-Б"), Result(3, 1, 12345)));
        using P = TResultCodeProblem;
        QTest::newRow("as shown") << right << 3 << P::None << "";
        QTest::newRow("small letters, no dashes")
            << right.toLower().remove('-') << 3 << P::None << "";
        QTest::newRow("spaces and a dash of another kind")
            << " " + right.left(3) + " \u2013 " + right.mid(4) + " " << 3 << P::None << "";
        QString cyrillic = right;
        for (const auto& [latin, look] : {std::pair{'A', u'А'},
                                          {'C', u'С'},
                                          {'E', u'Е'},
                                          {'H', u'Н'},
                                          {'K', u'К'},
                                          {'M', u'М'},
                                          {'P', u'Р'},
                                          {'T', u'Т'},
                                          {'X', u'Х'},
                                          {'Y', u'У'}}) {
            cyrillic.replace(QChar(latin), QChar(look));
        }
        QTest::newRow("Cyrillic look-alikes") << cyrillic << 3 << P::None << "";
        QTest::newRow("empty") << "  - " << 3 << P::Empty << "Немає коду";
        QTest::newRow("one short")
            << right.chopped(1) << 3 << P::WrongLength
            << "Код має " + QString::number(ResultCodeLength) + " символів, а тут " +
                   QString::number(ResultCodeLength - 1);
        QTest::newRow("one too many")
            << right + "2" << 3 << P::WrongLength
            << "Код має " + QString::number(ResultCodeLength) + " символів, а тут " +
                   QString::number(ResultCodeLength + 1);
        QTest::newRow("a letter O")
            << "O" + right.mid(1) << 3 << P::WrongCharacter << "Символу «O» у кодах немає";
        QTest::newRow("a zero") << right.left(4) + "0" + right.mid(5) << 3 << P::WrongCharacter
                                << "Символу «0» у кодах немає";
        QTest::newRow("another pupil's") << right << 4 << P::OtherPupil << "Це код учня № 3";
        QTest::newRow("another class's")
            << Text(EncodeResult(Code("7-В"), Result(3, 1, 12345))) << 3 << P::OtherClass
            << "Код не з цього класу (або з іншої версії генератора задач)";
    }
    void readingAsTyped() {
        QFETCH(QString, typed);
        QFETCH(int, pupil);
        QFETCH(TResultCodeProblem, problem);
        QFETCH(QString, said);
        const TResultCodeReading reading = DecodeResult(Code("7 - б"), pupil, typed.toStdString());
        QCOMPARE(reading.Problem, problem);
        QCOMPARE(Text(ResultCodeProblemText(reading)), said);
        if (problem == TResultCodeProblem::None) {
            QVERIFY(reading.Result == Result(3, 1, 12345));
        }
    }

    void notUtf8() {
        const TResultCodeReading reading = DecodeResult(Code("7-Б"), 3, "K7M\xFF");
        QCOMPARE(reading.Problem, TResultCodeProblem::WrongCharacter);
        QCOMPARE(Text(ResultCodeProblemText(reading)), "У коді є символ, якого в кодах немає");
    }

    // Lines pasted by the teacher: each read, or said why not, blank ones
    // passed over, a number given twice said on its second line.
    void resultLines() {
        const TClassCode code = Code("7-Б");
        const std::string third = EncodeResult(code, Result(3, 1, 0));
        const std::string fourth = EncodeResult(
            code, {4,
                   2,
                   GeneratorVersion,
                   {TOutcome::FirstTry, TOutcome::SecondTry, TOutcome::Wrong, TOutcome::FirstTry,
                    TOutcome::FirstTry, TOutcome::FirstTry, TOutcome::FirstTry, TOutcome::FirstTry,
                    TOutcome::SecondTry, TOutcome::Wrong}});
        const std::string pasted = "3 " + third + "\r\n\n  4;\t" + fourth + "\nпетро " + third +
                                   "\n" + std::to_string(MaxPupils + 1) + " " + third + "\n5\n3. " +
                                   third + "\n7 " + third + "\n";
        const std::vector<TResultLine> lines = CheckResultLines(code, pasted);
        QStringList texts;
        for (const TResultLine& line : lines) {
            texts << Text(line.Text);
        }
        const QString allWrong = " 1 ні, 2 ні, 3 ні, 4 ні, 5 ні, 6 ні, 7 ні, 8 ні, 9 ні, 10 ні";
        QCOMPARE(texts,
                 (QStringList{
                     "№ 3: спроба 1, 0 з першої спроби, 0 з другої, з 10." + allWrong,
                     "№ 4: спроба 2, 6 з першої спроби, 2 з другої, з 10. 1 з першої, 2 з "
                     "другої, 3 ні, 4 з першої, 5 з першої, 6 з першої, 7 з першої, 8 з першої, "
                     "9 з другої, 10 ні",
                     "Рядок 4: рядок має починатися з номера учня в журналі",
                     "Рядок 5: Номер у журналі — ціле число від 1 до " + QString::number(MaxPupils),
                     "Рядок 6 (№ 5): Немає коду", "Рядок 7: № 3 уже є вище",
                     "Рядок 8 (№ 7): Це код учня № 3"}));
        QCOMPARE(lines[1].LineNumber, std::size_t(3));
        QVERIFY(lines[1].Result.has_value());
        QCOMPARE(lines[1].Result->Attempt, 2);
        QVERIFY(!lines[5].Result.has_value());
    }

    // A paste far longer than a class, of lines of any kind: each line said,
    // nothing lost.
    void manyLines() {
        const TClassCode code = Code("7-Б");
        std::string pasted;
        for (int i = 0; i < 10000; ++i) {
            pasted += std::to_string(i % 50) + " " +
                      (i % 3 == 0 ? EncodeResult(code, Result(1 + i % MaxPupils, 1, i))
                                  : std::string(static_cast<std::size_t>(i % 40), 'Q')) +
                      "\n";
        }
        const std::vector<TResultLine> lines = CheckResultLines(code, pasted);
        QCOMPARE(lines.size(), std::size_t(10000));
        for (const TResultLine& line : lines) {
            QVERIFY(line.Result.has_value() != !line.Problem.empty());
            QVERIFY(!line.Text.empty());
        }
    }

    // The file for the class register: a byte-order mark, ";" between the
    // fields, CR LF after each line, a row a line; a problem holding ";"
    // quoted.
    void resultsFile() {
        const TClassCode code = Code("7-Б");
        const std::string third = EncodeResult(code, Result(3, 1, PatternCount() - 1));
        const std::vector<TResultLine> lines =
            CheckResultLines(code, "3 " + third + "\n4 " + third.substr(0, 4) + ";x\n");
        const std::string csv = ResultsCsv(lines);
        QVERIFY(csv.starts_with("\xEF\xBB\xBF"));
        QVERIFY(csv.ends_with("\r\n"));
        const QStringList rows = Text(csv.substr(3)).split("\r\n");
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0], "№ у журналі;Задача 1;Задача 2;Задача 3;Задача 4;Задача 5;Задача 6;"
                          "Задача 7;Задача 8;Задача 9;Задача 10;З першої спроби;З другої "
                          "спроби;Правильно;Спроба;Версія;Примітка");
        QCOMPARE(rows[1], "3;з другої;з другої;з другої;з другої;з другої;з другої;з другої;з "
                          "другої;з другої;з другої;0;10;10;1;" +
                              QString::number(GeneratorVersion) + ";");
        QCOMPARE(rows[2], "4;;;;;;;;;;;;;;;;\"Символу «;» у кодах немає\"");
        QVERIFY(rows[3].isEmpty());
        QCOMPARE(rows[0].count(';'), 16);
    }

    void summaryAndFileName() {
        const TClassCode code = Code("7/Б");
        const std::vector<TResultLine> lines =
            CheckResultLines(code, "3 " + EncodeResult(code, Result(3, 1, 5)) + "\n4 x\n");
        QCOMPARE(Text(ResultsSummaryText(lines)), "Прочитано кодів: 1 з 2 рядків.");
        QCOMPARE(Text(ResultsFileName(code)), "Результати 7-Б.csv");
    }
};

QTEST_APPLESS_MAIN(TestTaskResults)
#include "tst_taskresults.moc"
