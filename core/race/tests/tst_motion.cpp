// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/Motion.h"
#include "race/RaceText.h"
#include "race/tests/RaceFixtures.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

using namespace velitra;
using namespace velitra::testing;

Q_DECLARE_METATYPE(TStartProblem)

class TestMotion : public QObject {
    Q_OBJECT

  private slots:
    void position_data() {
        QTest::addColumn<int>("animal");
        QTest::addColumn<double>("start"); // metres
        QTest::addColumn<TDirection>("direction");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("velocity"); // metres per minute, signed
        QTest::addColumn<double>("place"); // metres
        QTest::newRow("Зайчик 2 min") << int(Hare) << 0.0 << Right << 120.0 << 500 << 1000.0;
        QTest::newRow("Слон turned back")
            << int(Elephant) << 1000.0 << Left << 60.0 << -360 << 640.0;
        QTest::newRow("Вовк back from below zero")
            << int(Wolf) << -200.0 << Left << 30.0 << -220 << -310.0;
        QTest::newRow("Бджілка half a second") << int(Bee) << 0.0 << Right << 0.5 << 300 << 2.5;
        QTest::newRow("Черепаха an hour") << int(Turtle) << 0.0 << Right << 3600.0 << 8 << 480.0;
        QTest::newRow("Голуб an hour") << int(Pigeon) << 0.0 << Right << 3600.0 << 1500 << 90000.0;
        QTest::newRow("Страус from the far end, back")
            << int(Ostrich) << 100000.0 << Left << 3600.0 << -1320 << 20800.0;
        QTest::newRow("Метелик at the start")
            << int(Butterfly) << 12.5 << Right << 0.0 << 120 << 12.5;
        QTest::newRow("Зайчик before the start")
            << int(Hare) << 0.0 << Right << -60.0 << 500 << -500.0;
    }
    void position() {
        QFETCH(int, animal);
        QFETCH(double, start);
        QFETCH(TDirection, direction);
        QFETCH(double, seconds);
        QFETCH(int, velocity);
        QFETCH(double, place);
        const TRunner runner{animal, start, direction};
        QCOMPARE(VelocityPerMinute(runner), velocity);
        QCOMPARE(VelocityPerSecond(runner) * 60.0, double(velocity)); // within rounding
        QCOMPARE(Exact(Position(runner, seconds)), Exact(place));
    }

    void readStartCoordinate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TStartProblem>("problem");
        QTest::addColumn<double>("metres");
        QTest::addColumn<QString>("reason");
        const TStartProblem ok = TStartProblem::None;
        const TStartProblem empty = TStartProblem::Empty;
        const TStartProblem nan = TStartProblem::NotANumber;
        const TStartProblem far = TStartProblem::TooFar;
        const QString notANumber = "Це не число";
        const QString tooFar = TooFarText();
        QTest::newRow("zero") << "0" << ok << 0.0 << "";
        QTest::newRow("whole") << "280" << ok << 280.0 << "";
        QTest::newRow("plus") << "+280" << ok << 280.0 << "";
        QTest::newRow("minus") << "-200" << ok << -200.0 << "";
        QTest::newRow("typographic minus") << "−200" << ok << -200.0 << "";
        QTest::newRow("decimal comma") << "12,5" << ok << 12.5 << "";
        QTest::newRow("decimal dot") << "12.5" << ok << 12.5 << "";
        QTest::newRow("a tenth is the nearest double") << "0,1" << ok << 0.1 << "";
        QTest::newRow("comma first") << ",5" << ok << 0.5 << "";
        QTest::newRow("comma last") << "5," << ok << 5.0 << "";
        QTest::newRow("spaces around and grouping") << "  1 000 " << ok << 1000.0 << "";
        QTest::newRow("no-break grouping space") << "1\u00A0000,5" << ok << 1000.5 << "";
        QTest::newRow("narrow no-break space, sign spaced")
            << "- 1\u202F000" << ok << -1000.0 << "";
        QTest::newRow("minus zero is zero") << "-0" << ok << 0.0 << "";
        QTest::newRow("100 km exactly") << "100 000" << ok << 100000.0 << "";
        QTest::newRow("-100 km with zeros") << "-0100000,000" << ok << -100000.0 << "";
        QTest::newRow("empty") << "" << empty << 0.0 << "Введіть число";
        QTest::newRow("spaces only") << " \u00A0 " << empty << 0.0 << "Введіть число";
        QTest::newRow("word") << "сто" << nan << 0.0 << notANumber;
        QTest::newRow("unit after number") << "12 м" << nan << 0.0 << notANumber;
        QTest::newRow("exponent") << "1e3" << nan << 0.0 << notANumber;
        QTest::newRow("hexadecimal") << "0x10" << nan << 0.0 << notANumber;
        QTest::newRow("two separators") << "1.000,5" << nan << 0.0 << notANumber;
        QTest::newRow("two signs") << "--5" << nan << 0.0 << notANumber;
        QTest::newRow("sign after digits") << "5-" << nan << 0.0 << notANumber;
        QTest::newRow("sign alone") << "-" << nan << 0.0 << notANumber;
        QTest::newRow("comma alone") << "," << nan << 0.0 << notANumber;
        QTest::newRow("tab is not a space") << "\t5" << nan << 0.0 << notANumber;
        QTest::newRow("Arabic-Indic digits") << "١٢" << nan << 0.0 << notANumber;
        QTest::newRow("a hair past 100 km") << "100000,0000000000001" << far << 0.0 << tooFar;
        QTest::newRow("a metre past -100 km") << "-100001" << far << 0.0 << tooFar;
        QTest::newRow("twenty digits") << "99999999999999999999" << far << 0.0 << tooFar;
        QTest::newRow("250 km") << "250 000" << far << 0.0 << tooFar;
    }
    void readStartCoordinate() {
        QFETCH(QString, text);
        QFETCH(TStartProblem, problem);
        QFETCH(double, metres);
        QFETCH(QString, reason);
        const TStartReading reading = ReadStartCoordinate(text.toStdString());
        QCOMPARE(reading.Problem, problem);
        QCOMPARE(Text(StartProblemText(reading.Problem)), reason);
        if (problem == TStartProblem::None) {
            QCOMPARE(Exact(reading.Metres), Exact(metres));
        }
    }

    void raceRefusesBadRunners_data() {
        QTest::addColumn<int>("animal");
        QTest::addColumn<double>("start");
        QTest::newRow("no animal") << 0 << 0.0;
        QTest::newRow("past the table") << AnimalCount + 1 << 0.0;
        QTest::newRow("start past 100 km") << int(Hare) << 100000.5;
        QTest::newRow("start past -100 km") << int(Hare) << -100000.5;
        QTest::newRow("start not a number")
            << int(Hare) << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("start infinite") << int(Hare) << std::numeric_limits<double>::infinity();
    }
    void raceRefusesBadRunners() {
        QFETCH(int, animal);
        QFETCH(double, start);
        const TRunner bad{animal, start, Right};
        TRace race{{Hare, 0.0, Right}};
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, race.Add(bad));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, race.Replace(0, bad));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (TRace{bad}));
        QCOMPARE(Describe(race), "Зайчик 0 →");
    }

    void raceHoldsEightRunnersInSlots() {
        TRace race;
        for (int animal = 1; animal <= AnimalCount; ++animal) {
            QCOMPARE(race.Add({animal, 0.0, Right}), std::size_t(animal - 1));
        }
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, race.Add({Hare, 0.0, Right}));
        QCOMPARE(race.Size(), MaxRunners);
        race.Remove(0);
        race.Replace(0, {Bee, -5.0, Left});
        QCOMPARE(race.Add({Bee, 7.0, Right}), std::size_t(7));
        QCOMPARE(Describe(race), "Бджілка -5 ←, Черепаха 0 →, Голуб 0 →, Страус 0 →, Зайчик 0 →, "
                                 "Вовк 0 →, Слон 0 →, Бджілка 7 →");
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, race.Remove(8));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, race.Replace(8, {Hare, 0.0, Right}));
    }

    // Each meeting as the window tells it, which names the runners, the
    // kind, the time and the place; and the model's own numbers behind it.
    void meetings_data() {
        QTest::addColumn<TRace>("race");
        QTest::addColumn<double>("until"); // seconds
        QTest::addColumn<QStringList>("texts");
        const double always = std::numeric_limits<double>::infinity();
        QTest::newRow("head start caught up")
            << TRace{{Hare, 0.0, Right}, {Elephant, 280.0, Right}} << always
            << QStringList{"Зайчик наздогнав Слона: t = 2 хв, x = 1000 м"};
        QTest::newRow("the one caught up in the earlier slot")
            << TRace{{Elephant, 280.0, Right}, {Hare, 0.0, Right}} << always
            << QStringList{"Зайчик наздогнав Слона: t = 2 хв, x = 1000 м"};
        QTest::newRow("catching up running back")
            << TRace{{Hare, 1000.0, Left}, {Elephant, 720.0, Left}} << always
            << QStringList{"Зайчик наздогнав Слона: t = 2 хв, x = 0 м"};
        QTest::newRow("toward each other 1 km apart")
            << TRace{{Hare, 0.0, Right}, {Elephant, 1000.0, Left}} << always
            << QStringList{"Зайчик і Слон зустрілися: t = 1 хв 9,77 с, x = 581,4 м"};
        QTest::newRow("Голуб catches Черепаха")
            << TRace{{Turtle, 1000.0, Right}, {Pigeon, 0.0, Right}} << always
            << QStringList{"Голуб наздогнав Черепаху: t = 40,21 с, x = 1005,36 м"};
        QTest::newRow("across 200 km, beyond the start limit")
            << TRace{{Pigeon, -100000.0, Right}, {Ostrich, 100000.0, Right}} << always
            << QStringList{"Голуб наздогнав Страуса: t = 18 год 31 хв 6,67 с, x = 1566,67 км"};
        QTest::newRow("one turned back: by time")
            << TRace{{Hare, 0.0, Right}, {Elephant, 280.0, Right}, {Wolf, 1000.0, Left}} << always
            << QStringList{"Слон і Вовк зустрілися: t = 1 хв 14,48 с, x = 726,9 м",
                           "Зайчик і Вовк зустрілися: t = 1 хв 23,33 с, x = 694,44 м",
                           "Зайчик наздогнав Слона: t = 2 хв, x = 1000 м"};
        QTest::newRow("until leaves out later meetings")
            << TRace{{Hare, 0.0, Right}, {Elephant, 280.0, Right}, {Wolf, 1000.0, Left}} << 100.0
            << QStringList{"Слон і Вовк зустрілися: t = 1 хв 14,48 с, x = 726,9 м",
                           "Зайчик і Вовк зустрілися: t = 1 хв 23,33 с, x = 694,44 м"};
        QTest::newRow("a meeting at until counts")
            << TRace{{Hare, 0.0, Right}, {Elephant, 280.0, Right}} << 120.0
            << QStringList{"Зайчик наздогнав Слона: t = 2 хв, x = 1000 м"};
        QTest::newRow("three at one moment: slot order")
            << TRace{{Hare, 0.0, Right}, {Elephant, 280.0, Right}, {Wolf, 1440.0, Left}} << always
            << QStringList{"Зайчик наздогнав Слона: t = 2 хв, x = 1000 м",
                           "Зайчик і Вовк зустрілися: t = 2 хв, x = 1000 м",
                           "Слон і Вовк зустрілися: t = 2 хв, x = 1000 м"};
        QTest::newRow("same speed opposite ways meet halfway")
            << TRace{{Hare, 0.0, Right}, {Hare, 1000.0, Left}} << always
            << QStringList{"Зайчик 1 і Зайчик 2 зустрілися: t = 1 хв, x = 500 м"};
        QTest::newRow("same speed one way keep their gap")
            << TRace{{Hare, 0.0, Right}, {Hare, 100.0, Right}} << always << QStringList{};
        QTest::newRow("same speed from one place run side by side")
            << TRace{{Hare, 50.0, Left}, {Hare, 50.0, Left}} << always << QStringList{};
        QTest::newRow("moving apart")
            << TRace{{Hare, 0.0, Left}, {Elephant, 1000.0, Right}} << always << QStringList{};
        QTest::newRow("faster in front")
            << TRace{{Hare, 280.0, Right}, {Elephant, 0.0, Right}} << always << QStringList{};
        QTest::newRow("start line parts at once")
            << TRace{{Turtle, 0.0, Right}, {Pigeon, 0.0, Right}, {Elephant, 0.0, Left}} << always
            << QStringList{};
        QTest::newRow("nobody") << TRace{} << always << QStringList{};
    }
    void meetings() {
        QFETCH(TRace, race);
        QFETCH(double, until);
        QFETCH(QStringList, texts);
        const std::vector<TMeeting> meetings = FindMeetings(race, until);
        QStringList found;
        for (const TMeeting& meeting : meetings) {
            found << Text(MeetingText(race, meeting));
            const TRunner& first = race[meeting.First];
            const TRunner& second = race[meeting.Second];
            QVERIFY(meeting.Time > 0.0 && meeting.Time <= until);
            const double tolerance = 1e-9 * std::max(1.0, std::fabs(meeting.Place));
            QVERIFY(std::fabs(Position(first, meeting.Time) - meeting.Place) <= tolerance);
            QVERIFY(std::fabs(Position(second, meeting.Time) - meeting.Place) <= tolerance);
            if (first.Direction == second.Direction) {
                QCOMPARE(meeting.Kind, TMeetingKind::CatchUp);
                QVERIFY(std::abs(VelocityPerMinute(first)) > std::abs(VelocityPerMinute(second)));
            } else {
                QCOMPARE(meeting.Kind, TMeetingKind::Toward);
                QVERIFY(meeting.First < meeting.Second);
            }
        }
        QCOMPARE(found, texts);
    }
};

QTEST_APPLESS_MAIN(TestMotion)
#include "tst_motion.moc"
