// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/tests/RaceFixtures.h"
#include "tasks/Tasks.h"
#include "tasks/tests/TaskFixtures.h"

#include <QTest>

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
        QCOMPARE(Text(session.ScoreText()), "1 з 2");
        QCOMPARE(session.Results(), (std::vector<bool>{false, true}));
        QCOMPARE(session.ResultLines(),
                 (std::vector<std::string>{"1. Неправильно", "2. Правильно"}));
        // "Ще раз": the same tasks from the first, nothing answered yet.
        session.Restart();
        QCOMPARE(session.Stage(), TTaskSession::TStage::Answering);
        QCOMPARE(session.CurrentIndex(), std::size_t(0));
        QCOMPARE(session.Score(), 0);
        QCOMPARE(session.Current().Answer, Metres(150000));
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
