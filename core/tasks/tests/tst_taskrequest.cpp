// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/tests/RaceFixtures.h"
#include "tasks/TaskRandom.h"
#include "tasks/TaskRequest.h"

#include <QTest>
#include <initializer_list>
#include <set>
#include <utility>

using namespace velitra;
using velitra::testing::Text;

Q_DECLARE_METATYPE(velitra::TClassCodeProblem)
Q_DECLARE_METATYPE(velitra::TPupilProblem)

namespace {

QByteArray Bytes(const char* text) {
    return QByteArray(text);
}

} // namespace

class TestTaskRequest : public QObject {
    Q_OBJECT

  private slots:
    // Published test vectors of FNV-1a 64 and SplitMix64: the seed and the
    // numbers must be these on every system and compiler, or the same class
    // code would give a pupil other tasks than the teacher's key.
    void hashAndGeneratorAreTheKnownOnes() {
        QCOMPARE(Fnv1a64(""), 0xcbf29ce484222325ull);
        QCOMPARE(Fnv1a64("a"), 0xaf63dc4c8601ec8cull);
        QCOMPARE(Fnv1a64("foobar"), 0x85944171f73967e8ull);
        TTaskRandom random(0);
        QCOMPARE(random.Next(), 0xe220a8397b1dcdafull);
        QCOMPARE(random.Next(), 0x6e789e6aa1b965f4ull);
        QCOMPARE(random.Next(), 0x06c45d188009454full);
    }

    // The seed takes every part: the code, the number and the version, and
    // the zero byte between them keeps "7-Б" 12 apart from "7-Б1" 2.
    void seedTakesEveryPart() {
        const std::set<std::uint64_t> seeds{TaskSeed("7-б", 3, 1),  TaskSeed("7-б", 17, 1),
                                            TaskSeed("7-б", 3, 2),  TaskSeed("7-в", 3, 1),
                                            TaskSeed("7-б", 12, 1), TaskSeed("7-б1", 2, 1)};
        QCOMPARE(seeds.size(), std::size_t(6));
    }

    void rangesHoldEveryValueAndNoOther_data() {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("one value") << 5 << 5;
        QTest::newRow("a die") << 1 << 6;
        QTest::newRow("around zero") << -3 << 3;
        QTest::newRow("not a power of two") << 0 << 39;
    }
    void rangesHoldEveryValueAndNoOther() {
        QFETCH(int, low);
        QFETCH(int, high);
        TTaskRandom random(2026);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Between(low, high);
            QVERIFY2(value >= low && value <= high, qPrintable(QString::number(value)));
            seen.insert(value);
        }
        QCOMPARE(int(seen.size()), high - low + 1);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, random.Between(high + 1, high));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, random.Below(0));
    }

    // What pupils may type for the same code on the board, and codes that
    // must stay apart.
    void classCode_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("key");
        QTest::newRow("as on the board") << Bytes("7-Б") << "7-Б"
                                         << "7-б";
        QTest::newRow("lower case") << Bytes("7-б") << "7-б"
                                    << "7-б";
        QTest::newRow("spaces around") << Bytes("  7-Б \t") << "7-Б"
                                       << "7-б";
        QTest::newRow("no-break spaces around") << Bytes("\u00A07-Б\u202F") << "7-Б"
                                                << "7-б";
        QTest::newRow("spaces inside, shown as one") << Bytes("7 \u00A0- Б") << "7 - Б"
                                                     << "7-б";
        QTest::newRow("byte-order mark and zero-width space") << Bytes("\uFEFF7-\u200BБ") << "7-Б"
                                                              << "7-б";
        QTest::newRow("en dash") << Bytes("7\u2013Б") << "7-Б"
                                 << "7-б";
        QTest::newRow("em dash") << Bytes("7\u2014Б") << "7-Б"
                                 << "7-б";
        QTest::newRow("minus sign") << Bytes("7\u2212Б") << "7-Б"
                                    << "7-б";
        QTest::newRow("Latin B for В") << Bytes("7-B") << "7-B"
                                       << "7-в";
        QTest::newRow("Cyrillic В") << Bytes("7-В") << "7-В"
                                    << "7-в";
        QTest::newRow("Й decomposed") << Bytes("7-И\u0306") << "7-Й"
                                      << "7-й";
        QTest::newRow("й precomposed") << Bytes("7-й") << "7-й"
                                       << "7-й";
        QTest::newRow("Ї decomposed") << Bytes("І\u0308жак") << "Їжак"
                                      << "їжак";
        QTest::newRow("Latin I with diaeresis for Ї") << Bytes("Ïжак") << "Ïжак"
                                                      << "їжак";
        QTest::newRow("ё decomposed") << Bytes("е\u0308") << "ё"
                                      << "ё";
        QTest::newRow("Ў decomposed") << Bytes("У\u0306") << "Ў"
                                      << "ў";
        QTest::newRow("é decomposed") << Bytes("Cafe\u0301") << "Café"
                                      << "саfé";
        QTest::newRow("Š decomposed") << Bytes("S\u030Ckola") << "Škola"
                                      << "šкоlа";
        QTest::newRow("a mark after a space stays") << Bytes("7 \u0306") << "7 \u0306"
                                                    << "7\u0306";
        QTest::newRow("Ґ keeps its own letter") << Bytes("Ґ") << "Ґ"
                                                << "ґ";
        QTest::newRow("Г is not Ґ") << Bytes("Г") << "Г"
                                    << "г";
        // Every kind of format character, which nobody sees, inside "7-Б":
        // a code copied from a message or a web page brings them along.
        for (const auto& [name, character] :
             std::initializer_list<std::pair<const char*, const char*>>{
                 {"soft hyphen", "\u00AD"},
                 {"left-to-right mark", "\u200E"},
                 {"right-to-left mark", "\u200F"},
                 {"zero-width joiner", "\u200D"},
                 {"zero-width non-joiner", "\u200C"},
                 {"word joiner", "\u2060"},
                 {"right-to-left override", "\u202E"},
                 {"pop directional formatting", "\u202C"},
                 {"first strong isolate", "\u2068"},
                 {"Arabic letter mark", "\u061C"}}) {
            QTest::newRow(name) << Bytes("7-") + Bytes(character) + Bytes("Б") << "7-Б"
                                << "7-б";
        }
        QTest::newRow("override around the whole code") << Bytes("\u202E7-Б\u202C") << "7-Б"
                                                        << "7-б";
        QTest::newRow("a joiner between a letter and its accent")
            << Bytes("7-И\u200D\u0306") << "7-Й"
            << "7-й";
        QTest::newRow("full-width digit and dash") << Bytes("\uFF17\uFF0DБ") << "\uFF17-Б"
                                                   << "7-б";
        QTest::newRow("full-width Latin B for В") << Bytes("7-\uFF22") << "7-\uFF22"
                                                  << "7-в";
        QTest::newRow("small hyphen-minus") << Bytes("7\uFE63Б") << "7-Б"
                                            << "7-б";
        QTest::newRow("thirty characters")
            << Bytes("123456789012345678901234567890") << "123456789012345678901234567890"
            << "123456789012345678901234567890";
    }
    void classCode() {
        QFETCH(QByteArray, typed);
        QFETCH(QString, shown);
        QFETCH(QString, key);
        const TClassCodeReading reading = ReadClassCode(typed.toStdString());
        QCOMPARE(reading.Problem, TClassCodeProblem::None);
        QCOMPARE(Text(reading.Code.Shown), shown);
        QCOMPARE(Text(reading.Code.Key), key);
    }

    void classCodeRefused_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<TClassCodeProblem>("problem");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << Bytes("") << TClassCodeProblem::Empty << "Введіть код класу";
        QTest::newRow("spaces only")
            << Bytes(" \u00A0\t") << TClassCodeProblem::Empty << "Введіть код класу";
        QTest::newRow("invisible only")
            << Bytes("\uFEFF") << TClassCodeProblem::Empty << "Введіть код класу";
        const QString notText = "Код класу має знаки, яких не можна прочитати";
        QTest::newRow("Windows-1251 byte")
            << QByteArray("7-\xC1") << TClassCodeProblem::NotText << notText;
        QTest::newRow("cut sequence")
            << QByteArray("7-\xD0") << TClassCodeProblem::NotText << notText;
        QTest::newRow("overlong slash")
            << QByteArray("\xC0\xAF") << TClassCodeProblem::NotText << notText;
        QTest::newRow("surrogate")
            << QByteArray("\xED\xA0\x80") << TClassCodeProblem::NotText << notText;
        QTest::newRow("beyond U+10FFFF")
            << QByteArray("\xF4\x90\x80\x80") << TClassCodeProblem::NotText << notText;
        QTest::newRow("replacement character, from text read wrongly before")
            << Bytes("7\uFFFD") << TClassCodeProblem::NotText << notText;
        QTest::newRow("control character")
            << QByteArray("7\x01Б") << TClassCodeProblem::NotText << notText;
        QTest::newRow("one character too many")
            << QByteArray(MaxClassCodeLength + 1, '1') << TClassCodeProblem::TooLong
            << "Код класу задовгий: не більше " + QString::number(MaxClassCodeLength) + " знаків";
    }
    void classCodeRefused() {
        QFETCH(QByteArray, typed);
        QFETCH(TClassCodeProblem, problem);
        QFETCH(QString, text);
        const TClassCodeReading reading = ReadClassCode(typed.toStdString());
        QCOMPARE(reading.Problem, problem);
        QCOMPARE(Text(ClassCodeProblemText(reading.Problem)), text);
    }

    void pupilNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<TPupilProblem>("problem");
        QTest::addColumn<int>("number");
        QTest::newRow("first") << "1" << TPupilProblem::None << 1;
        QTest::newRow("last") << QString::number(MaxPupils) << TPupilProblem::None << MaxPupils;
        QTest::newRow("spaces around") << " 17 " << TPupilProblem::None << 17;
        QTest::newRow("leading zero") << "03" << TPupilProblem::None << 3;
        QTest::newRow("nothing") << "  " << TPupilProblem::Empty << 0;
        QTest::newRow("zero") << "0" << TPupilProblem::TooFew << 0;
        QTest::newRow("one too many")
            << QString::number(MaxPupils + 1) << TPupilProblem::OutOfRange << 0;
        QTest::newRow("far too many digits")
            << "99999999999999999999" << TPupilProblem::OutOfRange << 0;
        QTest::newRow("sign") << "-3" << TPupilProblem::NotANumber << 0;
        QTest::newRow("decimal") << "3,5" << TPupilProblem::NotANumber << 0;
        QTest::newRow("letters") << "три" << TPupilProblem::NotANumber << 0;
    }
    void pupilNumber() {
        QFETCH(QString, typed);
        QFETCH(TPupilProblem, problem);
        QFETCH(int, number);
        const TPupilReading reading = ReadPupilNumber(typed.toStdString());
        QCOMPARE(reading.Problem, problem);
        QCOMPARE(reading.Number, number);
        QCOMPARE(ReadPupilCount(typed.toStdString()).Problem, problem);
        QCOMPARE(PupilNumberProblemText(problem).empty(), problem == TPupilProblem::None);
    }

    void countTooLargeSaysTheLimit() {
        QCOMPARE(Text(PupilCountProblemText(ReadPupilCount(std::to_string(MaxPupils + 1)).Problem)),
                 "Ключ і аркуші — не більше ніж для " + QString::number(MaxPupils) + " учнів");
        QCOMPARE(Text(PupilCountProblemText(ReadPupilCount("два").Problem)),
                 "Кількість учнів — ціле число від 1 до " + QString::number(MaxPupils));
        // No pupils at all is below the range, not over its limit.
        QCOMPARE(Text(PupilCountProblemText(ReadPupilCount("0").Problem)),
                 "Кількість учнів — ціле число від 1 до " + QString::number(MaxPupils));
    }

    // The first problem in field order, with its field, for the window to
    // put beside it.
    void requestNamesTheFieldAtFault() {
        const std::string tooMany = std::to_string(MaxPupils + 1);
        TTaskRequestReading reading = ReadTaskRequest(" ", tooMany);
        QCOMPARE(reading.ProblemField, TRequestField::ClassCode);
        QCOMPARE(Text(reading.ProblemText), "Введіть код класу");
        reading = ReadTaskRequest("7-Б", tooMany);
        QCOMPARE(reading.ProblemField, TRequestField::Pupil);
        QCOMPARE(Text(reading.ProblemText),
                 "Номер у журналі — ціле число від 1 до " + QString::number(MaxPupils));
        reading = ReadTaskRequest("7\u2013Б", " 3");
        QCOMPARE(reading.ProblemField, TRequestField::None);
        QVERIFY(reading.ProblemText.empty());
        QCOMPARE(Text(reading.Request.Code.Key), "7-б");
        QCOMPARE(reading.Request.Pupil, 3);
    }
};

QTEST_APPLESS_MAIN(TestTaskRequest)
#include "tst_taskrequest.moc"
