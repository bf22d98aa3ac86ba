// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The tasks window: a pupil's ten tasks from the class code and their
// number, each checked as the core checks it; no teacher's key in it.
// Every right answer is taken from the core's task, never typed in here.

#include "tasks/TaskResults.h"
#include "tasks/tests/TasksWindowTesting.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <memory>

using namespace velitra;
using namespace velitra::testing;

class TestFormTasks : public TasksWindowTest {
    Q_OBJECT

  private slots:
    // Pupils 3 and 17 of one class get their own tasks, each the core's,
    // read out whole as it appears.
    void eachPupilTheirOwnTasks() {
        QCOMPARE(form_->windowTitle(), "Велітра — задачі");
        // The key is the teacher's: no button, no field of it here.
        QVERIFY(form_->findChild<QWidget*>("ButtonKey") == nullptr);
        for (QPushButton* button : form_->findChildren<QPushButton*>()) {
            QVERIFY2(!button->text().contains("Ключ") && !button->text().contains("Аркуш"),
                     qPrintable(button->text()));
        }
        QVERIFY(Control("EditClassCode")->hasFocus());
        QVERIFY(!Control("LabelTask")->isVisible());
        // What to do is shown, and said with the window's title when it opens.
        QCOMPARE(Text("LabelProgress"),
                 "Введіть код класу й свій номер у журналі та натисніть «Почати».");
        QCOMPARE(form_->accessibleDescription(), Text("LabelProgress"));
        QStringList firsts;
        for (const int pupil : {3, 17}) {
            AnnouncementListener listener(form_.get());
            Start("7-Б", QString::number(pupil));
            const TTask first = MakeTaskSet(Code("7-Б"), pupil).front();
            QCOMPARE(Text("LabelProgress"), "Задача 1 з 10");
            QCOMPARE(Text("LabelTask"), Q(first.Question));
            // The field is named by its label, not by the task read again.
            QCOMPARE(Control("EditAnswer")->accessibleName(), "Відповідь");
            QVERIFY(Control("EditAnswer")->hasFocus());
            QTRY_COMPARE(listener.Heard(), QStringList{"Задача 1 з 10. " + Q(first.Question)});
            firsts << Text("LabelTask");
        }
        QVERIFY(firsts[0] != firsts[1]);
    }

    // A wrong answer leaves one more try; the right one goes on to the next
    // task, and both are said.
    void wrongThenRight() {
        Start("7-Б", "3");
        const std::vector<TTask> tasks = MakeTaskSet(Code("7-Б"), 3);
        AnnouncementListener listener(form_.get());
        AnswerWrong(tasks[0]);
        QCOMPARE(Feedback(), "Неправильно.\nСпробуйте ще раз.");
        QCOMPARE(Text("LabelProgress"), "Задача 1 з 10");
        QVERIFY(Control("EditAnswer")->hasFocus());
        QVERIFY(!Control("ButtonNext")->isEnabled());
        AnswerRight(tasks[0]);
        QCOMPARE(Text("LabelProgress"), "Задача 2 з 10");
        QCOMPARE(Text("LabelTask"), Q(tasks[1].Question));
        QCOMPARE(Feedback(), "Правильно!");
        QTRY_COMPARE(listener.Heard(),
                     (QStringList{"Неправильно. Спробуйте ще раз.",
                                  "Правильно! Задача 2 з 10. " + Q(tasks[1].Question)}));
    }

    // Two wrong answers: the worked solution, shown and said, then "Далі"
    // (Enter on it) to the next task.
    void solutionAfterTwoWrong() {
        Start("7-Б", "17");
        const std::vector<TTask> tasks = MakeTaskSet(Code("7-Б"), 17);
        AnswerWrong(tasks[0]);
        AnnouncementListener listener(form_.get());
        AnswerWrong(tasks[0]);
        QStringList expected{"Неправильно."};
        for (const std::string& line : tasks[0].Solution) {
            expected << Q(line);
        }
        QCOMPARE(Feedback(), expected.join('\n'));
        QTRY_COMPARE(listener.Heard(), QStringList{expected.join(' ')});
        QVERIFY(!Control("EditAnswer")->isEnabled());
        QVERIFY(!Control("ButtonCheck")->isEnabled());
        QVERIFY(Control("ButtonNext")->hasFocus());
        QTest::keyClick(Control("ButtonNext"), Qt::Key_Return);
        QCOMPARE(Text("LabelProgress"), "Задача 2 з 10");
        QCOMPARE(Text("LabelTask"), Q(tasks[1].Question));
        QVERIFY(Feedback().isEmpty());
    }

    // What spends no try: not a number, nothing, no unit picked; the right
    // number in another unit spends one and says the unit is wrong.
    void answersThatSpendNoTry_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("unitPicked");
        QTest::addColumn<QString>("said");
        QTest::newRow("letters") << "двадцять" << true << "Це не число";
        QTest::newRow("two commas") << "1,2,3" << true << "Це не число";
        QTest::newRow("nothing") << " " << true << "Введіть відповідь";
        QTest::newRow("no unit") << "" << false << "Виберіть одиницю відповіді";
        // What was typed is told before what is left to pick.
        QTest::newRow("letters, no unit") << "двадцять" << false << "Це не число";
        QTest::newRow("nothing, no unit") << " " << false << "Введіть відповідь";
    }
    void answersThatSpendNoTry() {
        QFETCH(QString, typed);
        QFETCH(bool, unitPicked);
        QFETCH(QString, said);
        Start("7-Б", "3");
        const TTask task = MakeTaskSet(Code("7-Б"), 3).front();
        Control<QLineEdit>("EditAnswer")
            ->setText(typed.isEmpty() ? Q(DecimalText(task.Answer.Number)) : typed);
        auto* units = Control<QComboBox>("ComboUnit");
        units->setCurrentIndex(unitPicked ? units->findData(int(task.Answer.Unit)) : -1);
        QTest::mouseClick(Control("ButtonCheck"), Qt::LeftButton);
        QCOMPARE(Feedback(), said);
        // Both tries are still there: a wrong answer leaves one more.
        AnswerWrong(task);
        QCOMPARE(Feedback(), "Неправильно.\nСпробуйте ще раз.");
    }

    // Through all ten, some right at once, some at the second try, the
    // graph task drawn on the way: the tries counted apart, which were
    // right and how, the attempt said; "Ще раз" gives the second attempt's
    // new ten.
    void scoreAtTheEndAndAgain() {
        Start("7-Б", "3");
        const std::vector<TTask> tasks = MakeTaskSet(Code("7-Б"), 3);
        bool chartSeen = false;
        for (std::size_t index = 0; index < tasks.size(); ++index) {
            const TTask& task = tasks[index];
            QCOMPARE(Text("LabelTask"), Q(task.Question));
            QCOMPARE(Control("TaskChart")->isVisible(), task.Chart.has_value());
            QCOMPARE(Control("ComboOption")->isVisible(), !task.Options.empty());
            if (task.Chart) {
                // Its grid and its runner's line are drawn, and a screen
                // reader gets where the line runs.
                const QImage chart = Control("TaskChart")->grab().toImage();
                int grid = 0; // grey pixels down the middle, where grid lines cross it
                for (int y = 0; y < chart.height(); ++y) {
                    const QColor pixel = chart.pixelColor(chart.width() / 2, y);
                    grid += pixel.red() == pixel.green() && pixel.green() == pixel.blue() &&
                            pixel.red() > 100 && pixel.red() < 230;
                }
                QVERIFY2(grid >= 3, qPrintable(QString::number(grid)));
                QCOMPARE(Control("TaskChart")->accessibleDescription(),
                         Q(TaskChartPicture(task)->Description));
                chartSeen = true;
            }
            if (index % 2 == 0) {
                AnswerRight(task);
            } else if (index == 1) {
                AnswerWrong(task);
                AnswerRight(task);
            } else {
                AnswerWrong(task);
                AnswerWrong(task);
                QTest::mouseClick(Control("ButtonNext"), Qt::LeftButton);
            }
        }
        QVERIFY(chartSeen);
        QCOMPARE(Text("LabelScore"), "5 з першої спроби, 1 з другої, з 10");
        QCOMPARE(Text("LabelAttempt"), "Спроба 1: ці задачі є в ключі вчителя.");
        QVERIFY(Control("LabelAttempt")->isVisible());
        // The code the teacher reads back as these outcomes.
        std::vector<TOutcome> outcomes;
        for (std::size_t index = 0; index < tasks.size(); ++index) {
            outcomes.push_back(index % 2 == 0 ? TOutcome::FirstTry
                               : index == 1   ? TOutcome::SecondTry
                                              : TOutcome::Wrong);
        }
        const QString code = Q(EncodeResult(Code("7-Б"), {3, 1, GeneratorVersion, outcomes}));
        QCOMPARE(Text("LabelResultCode"), "Код результату: " + code +
                                              ". Запишіть його на аркуші або прочитайте "
                                              "вчителеві.");
        QVERIFY(Control("LabelResultCode")->isVisible());
        QVERIFY(Feedback().startsWith("1. Правильно з першої спроби\n2. Правильно з другої "
                                      "спроби\n3. Правильно з першої спроби\n4. Неправильно\n"));
        QVERIFY(Feedback().endsWith("10. Неправильно"));
        QVERIFY(!Control("EditAnswer")->isVisible());
        QVERIFY(Control("ButtonAgain")->hasFocus());
        QTest::keyClick(Control("ButtonAgain"), Qt::Key_Return);
        const std::vector<TTask> again = MakeTaskSet(Code("7-Б"), 3, 2);
        QCOMPARE(Text("LabelProgress"), "Задача 1 з 10, спроба 2");
        QCOMPARE(Text("LabelTask"), Q(again[0].Question));
        QVERIFY(again[0].Question != tasks[0].Question);
        QVERIFY(!Control("LabelScore")->isVisible());
        QVERIFY(!Control("LabelAttempt")->isVisible());
        QVERIFY(!Control("LabelResultCode")->isVisible());
        AnswerRight(again[0]);
        QCOMPARE(Text("LabelTask"), Q(again[1].Question));
    }

    // Another code or number, or the same started again, while tasks are
    // begun: the pupil is asked first ("Почати" answers it here); before
    // any try is spent, nothing is asked.
    void startAgainAsksFirst() {
        Start("7-Б", "3");
        Start("7-Б", "4");
        QCOMPARE(boxes_->Seen().size(), 0);
        QCOMPARE(Text("LabelTask"), Q(MakeTaskSet(Code("7-Б"), 4).front().Question));
        AnswerWrong(MakeTaskSet(Code("7-Б"), 4).front());
        Start("7-Б", "5");
        expectedBoxes_ = 1;
        QCOMPARE(boxes_->Seen().size(), 1);
        QCOMPARE(boxes_->Seen()[0].text,
                 "Розпочаті задачі буде втрачено. Почати задачі для класу 7-Б, номер 5?");
        QCOMPARE(boxes_->Seen()[0].buttonText, "Почати");
        QCOMPARE(Text("LabelTask"), Q(MakeTaskSet(Code("7-Б"), 5).front().Question));
        // Pupil 4 once more: their second attempt, not the first again.
        Start("7-Б", "4");
        QCOMPARE(boxes_->Seen().size(), 1);
        QCOMPARE(Text("LabelProgress"), "Задача 1 з 10, спроба 2");
        QCOMPARE(Text("LabelTask"), Q(MakeTaskSet(Code("7-Б"), 4, 2).front().Question));
    }

    // The number fields' labels say the range they take, up to MaxPupils.
    void numberFieldsSayTheirRange_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("label");
        QTest::newRow("pupil") << QByteArray("EditPupil") << "&Номер у журналі (1–%1):";
    }
    void numberFieldsSayTheirRange() {
        QFETCH(QByteArray, field);
        QFETCH(QString, label);
        QWidget* edit = Control(field.constData());
        auto* form = qobject_cast<QFormLayout*>(edit->parentWidget()->layout());
        QVERIFY(form != nullptr);
        auto* shown = qobject_cast<QLabel*>(form->labelForField(edit));
        QVERIFY(shown != nullptr);
        QCOMPARE(shown->text(), label.arg(MaxPupils));
        QCOMPARE(shown->buddy(), edit);
    }

    // A field that cannot be read says why beside it, and nothing starts.
    void badFieldsSayWhy_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty code") << "  "
                                    << "3" << QByteArray("EditClassCode") << "Введіть код класу";
        QTest::newRow("one pupil too many")
            << "7-Б" << QString::number(MaxPupils + 1) << QByteArray("EditPupil")
            << "Номер у журналі — ціле число від 1 до " + QString::number(MaxPupils);
        QTest::newRow("no pupil") << "7-Б"
                                  << "" << QByteArray("EditPupil")
                                  << "Введіть свій номер у журналі";
    }
    void badFieldsSayWhy() {
        QFETCH(QString, code);
        QFETCH(QString, pupil);
        QFETCH(QByteArray, field);
        QFETCH(QString, problem);
        const QByteArray line =
            field == "EditPupil" ? "LabelPupilProblem" : "LabelClassCodeProblem";
        Start(code, pupil);
        QCOMPARE(Text(line.constData()), problem);
        QVERIFY(Control(line.constData())->isVisible());
        QCOMPARE(Control(field.constData())->accessibleDescription(), problem);
        QVERIFY(Control(field.constData())->hasFocus());
        QVERIFY(!Control("LabelTask")->isVisible());
        // Mended, it starts, and the problem is gone.
        Start("7-Б", "3");
        QVERIFY(Control("LabelTask")->isVisible());
        QVERIFY(!Control(line.constData())->isVisible());
    }

    // From the keyboard alone: the code, Tab, the number, Enter; the answer,
    // Tab to the unit, the arrows, Enter on "Перевірити". F1 asks for help.
    void keyboardOnly() {
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        const TTask first = MakeTaskSet(Code("7-Б"), 3).front();
        TypeText(QApplication::focusWidget(), "7-Б");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Control("EditPupil"));
        TypeText(QApplication::focusWidget(), "3");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(Text("LabelTask"), Q(first.Question));
        QCOMPARE(QApplication::focusWidget(), Control("EditAnswer"));
        TypeText(QApplication::focusWidget(), Q(DecimalText(first.Answer.Number)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* units = Control<QComboBox>("ComboUnit");
        QCOMPARE(QApplication::focusWidget(), units);
        for (int press = 0; press < 4 && units->currentData() != int(first.Answer.Unit); ++press) {
            QTest::keyClick(units, Qt::Key_Down);
        }
        QCOMPARE(units->currentText(), Q(std::string(UnitName(first.Answer.Unit))));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Control("ButtonCheck"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(Text("LabelProgress"), "Задача 2 з 10");
        // Enter in the answer field checks too.
        const TTask second = MakeTaskSet(Code("7-Б"), 3)[1];
        QCOMPARE(QApplication::focusWidget(), Control("EditAnswer"));
        units->setCurrentIndex(units->findData(int(second.Answer.Unit)));
        TypeText(QApplication::focusWidget(), "abc");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(Feedback(), "Це не число");
        QSignalSpy help(form_.get(), &TFormTasks::HelpWindowAsked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(help.count(), 1);
    }

    // Tab into a field: a screen reader is told of the focus before the
    // text is selected, so Orca says the field's name and value instead of
    // nothing, and the text is one run of attributes, so Orca reads it whole,
    // "7000" and not "700", "0" and not nothing.
    void fieldsHeardWhole_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("class code") << "EditClassCode"
                                    << "7-А";
        QTest::newRow("register number, empty") << "EditPupil"
                                                << "";
        QTest::newRow("register number") << "EditPupil"
                                         << "3";
        QTest::newRow("answer") << "EditAnswer"
                                << "7000";
        QTest::newRow("answer of one digit") << "EditAnswer"
                                             << "0";
    }
    void fieldsHeardWhole() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        Start("7-Б", "3");
        auto* edit = Control<QLineEdit>(field.toLatin1().constData());
        edit->setText(text);
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        Control("ButtonCheck")->setFocus();
        // Qt tells a screen reader of the focus as setFocus ends, and of a
        // selection or a cursor moved as the field's signals go.
        QSignalSpy selected(edit, &QLineEdit::selectionChanged);
        QSignalSpy moved(edit, &QLineEdit::cursorPositionChanged);
        edit->setFocus(Qt::TabFocusReason);
        QVERIFY(edit->hasFocus());
        QCOMPARE(selected.count() + moved.count(), 0);
        QTRY_COMPARE(edit->selectedText(), text);

        QAccessibleTextInterface* reading =
            QAccessible::queryAccessibleInterface(edit)->textInterface();
        QCOMPARE(reading->text(0, reading->characterCount()), text);
        int start = -1;
        int end = -1;
        reading->selection(0, &start, &end);
        QCOMPARE(reading->text(start, end), text);
        for (int offset = 0; offset < text.size(); ++offset) {
            reading->attributes(offset, &start, &end);
            QVERIFY2(start <= offset && offset < end,
                     qPrintable(QString("run %1–%2 at %3").arg(start).arg(end).arg(offset)));
        }
    }

    // The window fits the screen it is on with the tallest task shown, and
    // every one-line text its control.
    void fitsTheScreen() {
        Start("7-Б", "3");
        const std::vector<TTask> tasks = MakeTaskSet(Code("7-Б"), 3);
        for (const TTask& task : tasks) {
            if (task.Chart) {
                break;
            }
            AnswerRight(task);
        }
        QVERIFY(Control("TaskChart")->isVisible());
        CheckFitsTheScreen(form_.get());
        // The task is read whole, never cut off at the bottom.
        auto* task = Control<QLabel>("LabelTask");
        QVERIFY(task->heightForWidth(task->width()) <= task->height());
    }
};

VELITRA_TEST_MAIN(TestFormTasks)
#include "tst_formtasks.moc"
