// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/tests/RaceFixtures.h"
#include "tasks/TaskResults.h"
#include "tasks/Tasks.h"
#include "tasks/tests/TaskFixtures.h"

#include <QTest>
#include <set>

using namespace velitra;
using velitra::testing::Fixture;
using velitra::testing::Metres;
using velitra::testing::Text;

Q_DECLARE_METATYPE(velitra::TVerdict)
Q_DECLARE_METATYPE(velitra::TTaskSession::TShown)
Q_DECLARE_METATYPE(velitra::TTaskSession::TStage)

class TestTaskSession : public QObject {
    Q_OBJECT

  private slots:
    void sessionWrongThenRight() {
        std::vector<TTask> tasks{Fixture(Metres(150000), TRounding::Whole),
                                 Fixture(Metres(2000), TRounding::Whole)};
        TTaskSession session(tasks);
        QCOMPARE(session.Answer("півтори тисячі", TUnit::Metre), TVerdict::NotANumber);
        QCOMPARE(session.TriesLeft(), 2);
        QCOMPARE(session.Answer("1400", TUnit::Metre), TVerdict::Wrong);
        QCOMPARE(session.Stage(), TTaskSession::TStage::Answering);
        QCOMPARE(session.Feedback(),
                 (std::vector<std::string>{"Неправильно.", "Спробуйте ще раз."}));
        QCOMPARE(session.Answer("1500", TUnit::Metre), TVerdict::Right);
        QCOMPARE(session.Stage(), TTaskSession::TStage::Solved);
        QCOMPARE(session.Feedback(), std::vector<std::string>{"Правильно!"});
        QVERIFY_THROWS_EXCEPTION(std::logic_error, session.Answer("1500", TUnit::Metre));
        session.Next();
        QCOMPARE(session.CurrentIndex(), std::size_t(1));
        QCOMPARE(session.TriesLeft(), 2);
        QVERIFY(session.Feedback().empty());
    }

    void sessionTwoWrongsShowTheSolution() {
        std::vector<TTask> tasks{Fixture(Metres(150000), TRounding::Whole),
                                 Fixture(Metres(2000), TRounding::Whole)};
        TTaskSession session(tasks);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, session.Next());
        // A unit or a rounding to mend spends no try.
        QCOMPARE(session.Answer("1,5", TUnit::Kilometre), TVerdict::WrongUnit);
        QCOMPARE(session.Answer("1500,2", TUnit::Metre), TVerdict::NotRounded);
        QCOMPARE(session.TriesLeft(), 2);
        QCOMPARE(session.Answer("1", TUnit::Metre), TVerdict::Wrong);
        QCOMPARE(session.Answer("2", TUnit::Metre), TVerdict::Wrong);
        QCOMPARE(session.Stage(), TTaskSession::TStage::Shown);
        QCOMPARE(session.Feedback(),
                 (std::vector<std::string>{"Неправильно.", "Дано: …", "Відповідь: …"}));
        session.Next();
        QCOMPARE(session.Answer("20", TUnit::Metre), TVerdict::Right);
        session.Next();
        QCOMPARE(session.Stage(), TTaskSession::TStage::Finished);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, session.Current());
        QCOMPARE(session.Score(), 1);
        QCOMPARE(Text(session.ScoreText()), "1 з першої спроби, 0 з другої, з 2");
        QCOMPARE(session.Outcomes(), (std::vector<TOutcome>{TOutcome::Wrong, TOutcome::FirstTry}));
        QCOMPARE(session.ResultLines(),
                 (std::vector<std::string>{"1. Неправильно", "2. Правильно з першої спроби"}));
    }

    // First and second tries counted apart; an answer that spends no try
    // leaves the first try still to come.
    void firstAndSecondTries_data() {
        QTest::addColumn<QStringList>("answers"); // "unit:number", the metres' unless "km:"
        QTest::addColumn<int>("outcome");
        QTest::newRow("right at once") << QStringList{"1500"} << int(TOutcome::FirstTry);
        QTest::newRow("right after a wrong one")
            << QStringList{"1400", "1500"} << int(TOutcome::SecondTry);
        QTest::newRow("right after a unit and a rounding mended")
            << QStringList{"km:1,5", "1500,3", "abc", "1500"} << int(TOutcome::FirstTry);
        QTest::newRow("a slip, then right")
            << QStringList{"150", "1500"} << int(TOutcome::SecondTry);
        QTest::newRow("wrong twice") << QStringList{"1400", "1600"} << int(TOutcome::Wrong);
    }
    void firstAndSecondTries() {
        QFETCH(QStringList, answers);
        QFETCH(int, outcome);
        TTaskSession session(
            {Fixture(Metres(150000), TRounding::Whole), Fixture(Metres(2000), TRounding::Whole)});
        QVERIFY(!session.Begun());
        for (const QString& answer : answers) {
            const bool km = answer.startsWith("km:");
            session.Answer(answer.mid(km ? 3 : 0).toStdString(),
                           km ? TUnit::Kilometre : TUnit::Metre);
        }
        QVERIFY(session.Begun());
        session.Next();
        QCOMPARE(session.Check("20", TUnit::Metre).Verdict, TVerdict::Right);
        QCOMPARE(session.Stage(), TTaskSession::TStage::Finished);
        QVERIFY(!session.Begun());
        QCOMPARE(int(session.Outcomes()[0]), outcome);
        QCOMPARE(session.Outcomes()[1], TOutcome::FirstTry);
        QCOMPARE(session.FirstTries(), 1 + int(outcome == int(TOutcome::FirstTry)));
        QCOMPARE(session.SecondTries(), int(outcome == int(TOutcome::SecondTry)));
        QCOMPARE(session.Score(), session.FirstTries() + session.SecondTries());
    }

    // Nothing is lost before a try is spent: a typo in the number does not count.
    void begunOnlyOnceATryIsSpent() {
        TTaskSession session({Fixture(Metres(150000), TRounding::Whole)});
        session.Answer("abc", TUnit::Metre);
        session.Answer("1,5", TUnit::Kilometre);
        QVERIFY(!session.Begun());
        session.Answer("1400", TUnit::Metre);
        QVERIFY(session.Begun());
    }

    void attemptSaid() {
        const std::vector<TTask> tasks{Fixture(Metres(150000), TRounding::Whole),
                                       Fixture(Metres(2000), TRounding::Whole)};
        const TTaskSession first(tasks);
        QCOMPARE(first.Attempt(), 1);
        QCOMPARE(Text(first.ProgressText()), "Задача 1 з 2");
        QCOMPARE(Text(first.AttemptText()), "Спроба 1: ці задачі є в ключі вчителя.");
        const TTaskSession third(tasks, 3);
        QCOMPARE(Text(third.ProgressText()), "Задача 1 з 2, спроба 3");
        QCOMPARE(Text(third.AttemptText()),
                 "Спроба 3: нові задачі, у ключі вчителя — задачі спроби 1.");
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TTaskSession(tasks, 0));
    }

    // "Ще раз" and the same code and number started again give the next
    // attempt's new tasks, never the first attempt's again; another pupil
    // starts at their first. Leaving a begun session is asked about first.
    void attemptsOfAPupil() {
        const TClassCode code = ReadClassCode("7-Б").Code;
        const auto questions = [](const std::vector<TTask>& tasks) {
            std::vector<std::string> texts;
            for (const TTask& task : tasks) {
                texts.push_back(task.Question);
            }
            return texts;
        };
        TPupilWork work;
        QVERIFY(!work.Started());
        QVERIFY(!work.StartLeavesWork());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, work.Session());
        work.Start({code, 3});
        QCOMPARE(work.Session().Attempt(), 1);
        QCOMPARE(questions(work.Session().Tasks()), questions(MakeTaskSet(code, 3)));
        QVERIFY(!work.StartLeavesWork());
        work.Session().Answer("-1", work.Session().Current().Answer.Unit);
        QVERIFY(work.StartLeavesWork());
        QCOMPARE(Text(work.StartQuestion({code, 3})),
                 "Розпочаті задачі буде втрачено. Почати нову спробу з іншими задачами?");
        QCOMPARE(Text(work.StartQuestion({ReadClassCode("7-В").Code, 4})),
                 "Розпочаті задачі буде втрачено. Почати задачі для класу 7-В, номер 4?");
        std::set<std::vector<std::string>> seen{questions(work.Session().Tasks())};
        work.Again();
        QCOMPARE(work.Session().Attempt(), 2);
        QCOMPARE(questions(work.Session().Tasks()), questions(MakeTaskSet(code, 3, 2)));
        seen.insert(questions(work.Session().Tasks()));
        work.Start({code, 4});
        QCOMPARE(work.Session().Attempt(), 1);
        QCOMPARE(work.Request().Pupil, 4);
        work.Start({ReadClassCode(" 7 - б").Code, 3});
        QCOMPARE(work.Session().Attempt(), 3);
        seen.insert(questions(work.Session().Tasks()));
        QCOMPARE(seen.size(), std::size_t(3));
    }

    // At the end, a code the teacher reads back as this pupil's attempt
    // and each task's outcome.
    void resultCodeAtTheEnd() {
        const TClassCode code = ReadClassCode("7-Б").Code;
        TPupilWork work;
        work.Start({code, 3});
        work.Again();
        TTaskSession& session = work.Session();
        QVERIFY_THROWS_EXCEPTION(std::logic_error, work.ResultCode());
        std::vector<TOutcome> expected;
        for (std::size_t i = 0; i < session.Tasks().size(); ++i) {
            const TTask& task = session.Current();
            const std::string right = DecimalText(task.Answer.Number);
            if (i % 3 == 1) {
                session.Check("-1", task.Answer.Unit, task.RightOption);
            }
            if (i % 3 == 2) {
                session.Check("-1", task.Answer.Unit, task.RightOption);
                session.Check("-2", task.Answer.Unit, task.RightOption);
                session.Next();
                expected.push_back(TOutcome::Wrong);
                continue;
            }
            session.Check(right, task.Answer.Unit, task.RightOption);
            expected.push_back(i % 3 == 0 ? TOutcome::FirstTry : TOutcome::SecondTry);
        }
        const TResultCodeReading reading = DecodeResult(code, 3, work.ResultCode());
        QCOMPARE(reading.Problem, TResultCodeProblem::None);
        QCOMPARE(reading.Result.Attempt, 2);
        // The window's tasks are the newest version's, and the code says so.
        QCOMPARE(reading.Result.Version, GeneratorVersion);
        QCOMPARE(session.Tasks().front().Question,
                 MakeTaskSet(code, 3, 2, GeneratorVersion).front().Question);
        QCOMPARE(reading.Result.Outcomes, expected);
        QCOMPARE(Text(work.ResultCodeText()), "Код результату: " + Text(work.ResultCode()) +
                                                  ". Запишіть його на аркуші або прочитайте "
                                                  "вчителеві.");
    }

    // Every pupil's second attempt differs from their first, task by task.
    void secondAttemptsAreNew() {
        const TClassCode code = ReadClassCode("7-Б").Code;
        for (int pupil = 1; pupil <= MaxPupils; ++pupil) {
            const std::vector<TTask> first = MakeTaskSet(code, pupil);
            const std::vector<TTask> second = MakeTaskSet(code, pupil, 2);
            int same = 0;
            for (std::size_t i = 0; i < first.size(); ++i) {
                same += first[i].Question == second[i].Question;
            }
            QVERIFY2(same <= 2, qPrintable(QString::number(pupil)));
        }
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, MakeTaskSet(code, 3, 0));
    }

    // What the window shows after each answer: a right one skips the Solved
    // stage and goes straight on, the verdict kept to be said first; any
    // other stays on the task. `before` are wrong answers already given to
    // the task at `start` (the tasks before it answered right).
    void checkGoesOnOnlyWhenRight_data() {
        using TShown = TTaskSession::TShown;
        using TStage = TTaskSession::TStage;
        using TLines = std::vector<std::string>;
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<TVerdict>("verdict");
        QTest::addColumn<TShown>("shown");
        QTest::addColumn<TStage>("stage");
        QTest::addColumn<int>("index");
        QTest::addColumn<TLines>("feedback");
        QTest::addColumn<QString>("progress");
        QTest::newRow("right: the next task")
            << 0 << QStringList() << "1500" << TVerdict::Right << TShown::NextTask
            << TStage::Answering << 1 << TLines{"Правильно!"} << "Задача 2 з 2";
        QTest::newRow("right at the second try")
            << 0 << QStringList{"1400"} << "1500" << TVerdict::Right << TShown::NextTask
            << TStage::Answering << 1 << TLines{"Правильно!"} << "Задача 2 з 2";
        QTest::newRow("right on the last: the end")
            << 1 << QStringList() << "20" << TVerdict::Right << TShown::NextTask << TStage::Finished
            << 2 << TLines{"Правильно!"} << "Кінець.";
        QTest::newRow("wrong: the same task")
            << 0 << QStringList() << "1400" << TVerdict::Wrong << TShown::SameTask
            << TStage::Answering << 0 << TLines{"Неправильно.", "Спробуйте ще раз."}
            << "Задача 1 з 2";
        QTest::newRow("wrong twice: the solution")
            << 1 << QStringList{"19"} << "21" << TVerdict::Wrong << TShown::SameTask
            << TStage::Shown << 1 << TLines{"Неправильно.", "Дано: …", "Відповідь: …"}
            << "Задача 2 з 2";
        QTest::newRow("not a number: no try spent")
            << 0 << QStringList{"1400"} << "abc" << TVerdict::NotANumber << TShown::SameTask
            << TStage::Answering << 0 << TLines{"Це не число"} << "Задача 1 з 2";
    }
    void checkGoesOnOnlyWhenRight() {
        QFETCH(int, start);
        QFETCH(QStringList, before);
        QFETCH(QString, typed);
        QFETCH(TVerdict, verdict);
        QFETCH(TTaskSession::TShown, shown);
        QFETCH(TTaskSession::TStage, stage);
        QFETCH(int, index);
        QFETCH(std::vector<std::string>, feedback);
        QFETCH(QString, progress);
        TTaskSession session(
            {Fixture(Metres(150000), TRounding::Whole), Fixture(Metres(2000), TRounding::Whole)});
        if (start == 1) {
            QCOMPARE(session.Check("1500", TUnit::Metre).Shown, TTaskSession::TShown::NextTask);
        }
        for (const QString& wrong : before) {
            QCOMPARE(session.Check(wrong.toStdString(), TUnit::Metre).Shown,
                     TTaskSession::TShown::SameTask);
        }
        const TTaskSession::TChecked checked = session.Check(typed.toStdString(), TUnit::Metre);
        QCOMPARE(checked.Verdict, verdict);
        QCOMPARE(checked.Shown, shown);
        QCOMPARE(session.Stage(), stage);
        QCOMPARE(session.CurrentIndex(), std::size_t(index));
        QCOMPARE(session.Feedback(), feedback);
        QCOMPARE(Text(session.ProgressText()), progress);
        QCOMPARE(session.Score(), int(verdict == TVerdict::Right) + start);
        if (stage == TTaskSession::TStage::Answering) {
            QCOMPARE(session.TriesLeft(), shown == TTaskSession::TShown::NextTask
                                              ? 2
                                              : 2 - int(before.size()) - int(SpendsTry(verdict)));
        } else {
            QVERIFY_THROWS_EXCEPTION(std::logic_error, session.Check("20", TUnit::Metre));
        }
    }
};

QTEST_APPLESS_MAIN(TestTaskSession)
#include "tst_tasksession.moc"
