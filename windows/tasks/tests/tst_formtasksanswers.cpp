// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The tasks window's answer row: what is sent back to be mended without a
// try spent, a slip named, Enter from anywhere in the row, and what a
// screen reader gets of it. Every right answer is taken from the core's
// task, never typed in here.

#include "tasks/tests/TasksWindowTesting.h"

#include <QAccessible>
#include <QLabel>

using namespace velitra;
using namespace velitra::testing;

class TestFormTasksAnswers : public TasksWindowTest {
    Q_OBJECT

  private slots:
    // The answer's number with another unit, or its value in another unit,
    // spends no try: the unit's hint is said and the focus is on the unit
    // box; more decimals than asked: the rounding is asked for.
    void unitAndRoundingAskedFor_data() {
        QTest::addColumn<bool>("inKilometres");
        QTest::addColumn<QString>("decimals"); // put after the answer's number
        QTest::addColumn<QString>("said");
        QTest::addColumn<QByteArray>("focus");
        QTest::newRow("the number, kilometres picked")
            << true << ""
            << "Одиниця не та: відповідь потрібна в метрах." << QByteArray("ComboUnit");
        QTest::newRow("the value in kilometres")
            << true << "/1000"
            << "Одиниця не та: відповідь потрібна в метрах." << QByteArray("ComboUnit");
        QTest::newRow("a decimal more") << false << ",4"
                                        << "Округліть до цілих." << QByteArray("EditAnswer");
    }
    void unitAndRoundingAskedFor() {
        QFETCH(bool, inKilometres);
        QFETCH(QString, decimals);
        QFETCH(QString, said);
        QFETCH(QByteArray, focus);
        Start("7-Б", "1");
        const TTask task = MakeTaskSet(Code("7-Б"), 1).front();
        QCOMPARE(task.Answer.Unit, TUnit::Metre);
        QCOMPARE(task.Rounding, TRounding::Whole);
        const QString number = Q(DecimalText(task.Answer.Number));
        const QString typed =
            decimals == "/1000"
                ? QString::number(task.Answer.Number.Value() / 1000, 'f', 5).replace('.', ',')
                : number + decimals;
        AnnouncementListener listener(form_.get());
        Answer(typed, inKilometres ? TUnit::Kilometre : TUnit::Metre);
        QCOMPARE(Feedback(), said);
        QTRY_COMPARE(listener.Heard(), QStringList{said});
        QCOMPARE(QApplication::focusWidget(), Control(focus.constData()));
        // Both tries are still there: a wrong answer leaves one more.
        AnswerWrong(task);
        QCOMPARE(Feedback(), "Неправильно.\nСпробуйте ще раз.");
    }

    // A slip the core names is said as the wrong answer's verdict.
    void slipSaid() {
        Start("7-Б", "3");
        const TTask task = MakeTaskSet(Code("7-Б"), 3).front();
        Answer(Q(DecimalText({task.Answer.Number.Hundredths * 10})), task.Answer.Unit);
        QCOMPARE(Feedback(), Q(VerdictText(task, TVerdict::PowerOfTen)) + "\nСпробуйте ще раз.");
    }

    // Enter checks from anywhere in the answer row: the field, the unit
    // box, the box of whom to choose.
    void enterChecksFromTheRow() {
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        Start("7-Б", "3");
        const std::vector<TTask> tasks = MakeTaskSet(Code("7-Б"), 3);
        auto* units = Control<QComboBox>("ComboUnit");
        auto* options = Control<QComboBox>("ComboOption");
        for (std::size_t index = 0; index < tasks.size() && tasks[index].Options.empty(); ++index) {
            const TTask& task = tasks[index];
            Control<QLineEdit>("EditAnswer")->setText(Q(DecimalText(task.Answer.Number)));
            units->setCurrentIndex(units->findData(int(task.Answer.Unit)));
            units->setFocus();
            QTest::keyClick(units, index % 2 == 0 ? Qt::Key_Return : Qt::Key_Enter);
            QCOMPARE(Text("LabelProgress"), "Задача " + QString::number(index + 2) + " з 10");
        }
        const QString progress = Text("LabelProgress");
        QVERIFY(options->isVisible());
        options->setFocus();
        QTest::keyClick(options, Qt::Key_Return);
        QCOMPARE(Feedback(), "Введіть відповідь");
        QCOMPARE(Text("LabelProgress"), progress);
    }

    // What a screen reader gets of the answer row: the field named by its
    // label; each box named by the unit or animal picked, so the pick is
    // said, and described by what it is for; the graph task said with what
    // its chart shows.
    void answerRowAsAScreenReaderGetsIt() {
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        Start("7-Б", "1");
        const std::vector<TTask> tasks = MakeTaskSet(Code("7-Б"), 1);
        auto* units = Control<QComboBox>("ComboUnit");
        QCOMPARE(Control<QLabel>("LabelAnswer")->buddy(), Control("EditAnswer"));
        // A pick from the keyboard is announced, in words.
        QCOMPARE(tasks[0].Answer.Unit, TUnit::Metre);
        units->setFocus();
        {
            AnnouncementListener picked(form_.get());
            QTest::keyClick(units, Qt::Key_Down);
            QTRY_COMPARE(picked.Heard(), QStringList{"Одиниця: метри"});
        }
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(units);
        for (const TUnit unit : {TUnit::Kilometre, TUnit::Metre}) {
            units->setCurrentIndex(units->findData(int(unit)));
            QCOMPARE(box->text(QAccessible::Name), Q(std::string(UnitName(unit))));
        }
        QCOMPARE(box->text(QAccessible::Description), "Одиниця відповіді");
        std::size_t graph = 0;
        while (!tasks[graph].Chart) {
            ++graph;
        }
        QVERIFY(graph > 0);
        for (std::size_t index = 0; index + 1 < graph; ++index) {
            AnswerRight(tasks[index]);
        }
        AnnouncementListener listener(form_.get());
        AnswerRight(tasks[graph - 1]);
        const QString chart = Control("TaskChart")->accessibleDescription();
        QCOMPARE(chart, Q(TaskChartPicture(tasks[graph])->Description));
        QTRY_COMPARE(listener.Heard(),
                     QStringList{"Правильно! Задача " + QString::number(graph + 1) + " з 10. " +
                                 Q(tasks[graph].Question) + " " + chart});
    }
};

VELITRA_TEST_MAIN(TestFormTasksAnswers)
#include "tst_formtasksanswers.moc"
