// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/tests/RaceFixtures.h"
#include "tasks/TaskResults.h"
#include "tasks/Tasks.h"

#include <QTest>
#include <numeric>
#include <stdexcept>

using namespace velitra;
using velitra::testing::Text;

Q_DECLARE_METATYPE(velitra::TSheetKind)

namespace {

// The number and the unit of a key's "Відповідь: s = 1500 м", as a pupil
// would type and pick them.
std::pair<std::string, TUnit> KeyAnswer(const std::string& item) {
    const std::string value = item.substr(item.rfind(" = ") + 3);
    const std::size_t space = value.find(' ');
    const std::string unitName = value.substr(space + 1);
    for (const TQuantity quantity : {TQuantity::Distance, TQuantity::Time, TQuantity::Speed}) {
        for (const TUnit unit : UnitsOf(quantity)) {
            if (UnitName(unit) == unitName) {
                return {value.substr(0, space), unit};
            }
        }
    }
    throw std::logic_error("no unit in " + item);
}

} // namespace

class TestTaskSheets : public QObject {
    Q_OBJECT

  private slots:
    void keyAnswersEachPupilsTasks_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("footer");
        QTest::newRow("version 1") << 1 << "Генератор задач, версія 1";
        QTest::newRow("version 2") << 2 << "Генератор задач, версія 2";
    }
    // A whole set worked through with the answers the key prints: every one
    // is right, so the key answers exactly the tasks the pupil sees, by the
    // version its footer names.
    void keyAnswersEachPupilsTasks() {
        QFETCH(int, version);
        QFETCH(QString, footer);
        const TClassCode code = ReadClassCode("7-Б").Code;
        const TSheet key = MakeAnswerKey(code, 30, version);
        QCOMPARE(Text(key.Title), "Ключ відповідей. Клас 7-Б");
        QCOMPARE(Text(key.Footer), footer);
        QCOMPARE(key.Blocks.size(), std::size_t(30));
        for (int pupil = 1; pupil <= 30; ++pupil) {
            const TSheetBlock& block = key.Blocks[std::size_t(pupil - 1)];
            QCOMPARE(Text(block.Heading), "№ " + QString::number(pupil));
            TTaskSession session(MakeTaskSet(code, pupil, 1, version));
            for (const TSheetItem& item : block.Items) {
                const auto [number, unit] = KeyAnswer(item.Text);
                const TTask& task = session.Current();
                QVERIFY2(item.Text.find(GivenValuesText(task)) != std::string::npos,
                         item.Text.c_str());
                QCOMPARE(session.Answer(number, unit, task.RightOption), TVerdict::Right);
                session.Next();
            }
            QCOMPARE(Text(session.ScoreText()), "10 з першої спроби, 0 з другої, з 10");
        }
        if (version == 1) {
            QCOMPARE(Text(key.Blocks[2].Items[0].Text),
                     "1 | шлях | v = 5 м/с, t = 45 с | до цілих | s = 225 м");
        }
    }

    // The newest version by default; a version no generator has is refused.
    void sheetsOfEachVersion() {
        const TClassCode code = ReadClassCode("7-Б").Code;
        QCOMPARE(Text(MakeWorksheet(code, 1).Footer),
                 "Генератор задач, версія " + QString::number(GeneratorVersion));
        QVERIFY(SheetText(MakeAnswerKey(code, 3, 1)) != SheetText(MakeAnswerKey(code, 3, 2)));
        for (int version = FirstGeneratorVersion; version <= GeneratorVersion; ++version) {
            QVERIFY(
                Text(GeneratorVersionText(version)).startsWith(QString::number(version) + " — "));
        }
        for (const int version : {FirstGeneratorVersion - 1, GeneratorVersion + 1}) {
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, GeneratorVersionText(version));
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, MakeAnswerKey(code, 3, version));
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                     MakeSheet(TSheetKind::Worksheet, code, 3, version));
        }
    }

    // The key is a grid: a row a task under the columns № | Вид | Дано |
    // Точність | Відповідь, the kind in words, the asked precision; version
    // 1's meetings at their places.
    void keyIsAGrid() {
        const TClassCode code = ReadClassCode("7-Б").Code;
        const TSheet key = MakeAnswerKey(code, 2, 1);
        QStringList headings;
        int shares = 0;
        for (const TSheetColumn& column : key.Columns) {
            headings << Text(column.Heading);
            shares += column.Share;
        }
        QCOMPARE(headings, (QStringList{"№", "Вид", "Дано", "Точність", "Відповідь"}));
        QCOMPARE(shares, 100);
        const std::vector<TTask> tasks = MakeTaskSet(code, 2, 1, 1);
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            const TSheetItem& row = key.Blocks[1].Items[i];
            QCOMPARE(row.Cells.size(), key.Columns.size());
            QCOMPARE(row.Cells[0], std::to_string(i + 1));
            QCOMPARE(row.Cells[1], std::string(TaskKindText(tasks[i].Kind)));
            QCOMPARE(row.Cells[2], GivenValuesText(tasks[i]));
            QCOMPARE(row.Cells[4], AnswerText(tasks[i]));
        }
        const TSheetItem& toward = key.Blocks[1].Items[8];
        QCOMPARE(Text(toward.Cells[1]), "назустріч");
        QCOMPARE(Text(key.Blocks[1].Items[9].Cells[1]), "наздоганяння");
        QCOMPARE(Text(toward.Cells[3]),
                 "до " + QString(tasks[8].Rounding == TRounding::Whole    ? "цілих"
                                 : tasks[8].Rounding == TRounding::Tenths ? "десятих"
                                                                          : "сотих"));
        QCOMPARE(Text(toward.Text),
                 Text(toward.Cells[0] + " | " + toward.Cells[1] + " | " + toward.Cells[2] + " | " +
                      toward.Cells[3] + " | " + toward.Cells[4]));
        QVERIFY(MakeWorksheet(code, 2).Columns.empty());
    }

    void worksheetShowsThePupilsTasks() {
        const TClassCode code = ReadClassCode("7-Б").Code;
        const TSheet sheet = MakeWorksheet(code, 17);
        QCOMPARE(sheet.Blocks.size(), std::size_t(17));
        const std::vector<TTask> tasks = MakeTaskSet(code, 17);
        const TSheetBlock& block = sheet.Blocks.back();
        QCOMPARE(Text(block.Heading), "№ 17");
        // The name, class and date; the tasks, each with room to work and a
        // box for its answer; the result code's boxes.
        QCOMPARE(block.Items.size(), tasks.size() + 2);
        QVERIFY(block.Items.front().Text.starts_with("Прізвище, ім’я: ___"));
        QVERIFY(block.Items.front().Text.find("   Клас: 7-Б   Дата: ___") != std::string::npos);
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            const TSheetItem& item = block.Items[i + 1];
            QCOMPARE(Text(item.Text), QString::number(i + 1) + ". " + Text(tasks[i].Question));
            QCOMPARE(item.Chart.has_value(), tasks[i].Chart.has_value());
            if (item.Chart) {
                QCOMPARE(item.Chart->Lines.size(), tasks[i].Chart->Lines.size());
                QCOMPARE(item.Chart->Lines.front().Points, tasks[i].Chart->Lines.front().Points);
            }
            QVERIFY(item.WorkLines > 0);
            QCOMPARE(Text(item.BoxCaption), "Відповідь:");
        }
        const TSheetItem& boxes = block.Items.back();
        QCOMPARE(Text(boxes.Text), "Код результату з екрана наприкінці задач:");
        QCOMPARE(std::accumulate(boxes.CharacterBoxes.begin(), boxes.CharacterBoxes.end(), 0),
                 ResultCodeLength);
        const std::string text = SheetText(sheet);
        QVERIFY(text.starts_with("Задачі з фізики. Клас 7-Б\n\n№ 1\nПрізвище, ім’я: "));
        QVERIFY(text.find("\n1. ") != std::string::npos);
        QVERIFY(text.find("\nВідповідь:\n2. ") != std::string::npos);
        QVERIFY(text.ends_with("\n\nГенератор задач, версія 2\n"));
    }

    // The name the save dialog first offers: the sheet and the class code,
    // with what no system allows in a file name put as "-".
    void sheetFileName_data() {
        QTest::addColumn<TSheetKind>("kind");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("name");
        QTest::newRow("key") << TSheetKind::AnswerKey << "7-Б"
                             << "Ключ 7-Б.pdf";
        QTest::newRow("worksheet") << TSheetKind::Worksheet << "7-Б"
                                   << "Аркуш 7-Б.pdf";
        QTest::newRow("spaces and letters kept") << TSheetKind::AnswerKey << "7 Б ґ'ї"
                                                 << "Ключ 7 Б ґ'ї.pdf";
        QTest::newRow("folder separators") << TSheetKind::Worksheet << "7/Б\\2"
                                           << "Аркуш 7-Б-2.pdf";
        QTest::newRow("every character refused") << TSheetKind::AnswerKey << "a:b*c?d\"e<f>g|h"
                                                 << "Ключ a-b-c-d-e-f-g-h.pdf";
    }
    void sheetFileName() {
        QFETCH(TSheetKind, kind);
        QFETCH(QString, shown);
        QFETCH(QString, name);
        const TClassCode code{shown.toStdString(), "key"};
        QCOMPARE(Text(SheetFileName(kind, code)), name);
    }

    void sheetsForTooManyPupilsAreRefused() {
        const TClassCode code = ReadClassCode("7-Б").Code;
        try {
            MakeAnswerKey(code, MaxPupils + 1);
            QFAIL("a key for one pupil too many was made");
        } catch (const std::invalid_argument& error) {
            QCOMPARE(Text(error.what()),
                     "Ключ і аркуші — не більше ніж для " + QString::number(MaxPupils) + " учнів");
        }
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, MakeWorksheet(code, 0));
        QCOMPARE(MakeWorksheet(code, MaxPupils).Blocks.size(), std::size_t(MaxPupils));
    }
};

QTEST_APPLESS_MAIN(TestTaskSheets)
#include "tst_tasksheets.moc"
