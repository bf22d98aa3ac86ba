// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/RaceLesson.h"
#include "race/RaceText.h"
#include "race/tests/RaceFixtures.h"

#include <QTest>
#include <array>
#include <stdexcept>
#include <vector>

using namespace velitra;
using namespace velitra::testing;

Q_DECLARE_METATYPE(TShowSpeed)

class TestRaceLesson : public QObject {
    Q_OBJECT

  private slots:
    void setups_data() {
        QTest::addColumn<TRace>("race");
        QTest::addColumn<QString>("runners");
        QTest::addColumn<QStringList>("meetings");
        const std::array<int, 3> chosen{Turtle, Pigeon, Hare};
        QTest::newRow("start line")
            << StartLineSetup(chosen) << "Черепаха 0 →, Голуб 0 →, Зайчик 0 →" << QStringList{};
        QTest::newRow("toward") << TowardSetup() << "Зайчик 0 →, Слон 1000 ←"
                                << QStringList{
                                       "Зайчик і Слон зустрілися: t = 1 хв 9,77 с, x = 581,4 м"};
        QTest::newRow("catch-up") << CatchUpSetup() << "Зайчик 0 →, Слон 280 →"
                                  << QStringList{"Зайчик наздогнав Слона: t = 2 хв, x = 1000 м"};
    }
    void setups() {
        QFETCH(TRace, race);
        QFETCH(QString, runners);
        QFETCH(QStringList, meetings);
        QCOMPARE(Describe(race), runners);
        QStringList found;
        for (const TMeeting& meeting : FindMeetings(race)) {
            found << Text(MeetingText(race, meeting));
        }
        QCOMPARE(found, meetings);
    }

    // The lesson's worked example: the numbers on the board must be the
    // model's to the last bit.
    void catchUpAtTwoMinutesAndOneKilometre() {
        const TRace race = CatchUpSetup();
        const std::vector<TMeeting> meetings = FindMeetings(race);
        QCOMPARE(meetings.size(), std::size_t(1));
        const TMeeting& meeting = meetings.front();
        QCOMPARE(meeting.Kind, TMeetingKind::CatchUp);
        QCOMPARE(meeting.First, std::size_t(0));  // Зайчик
        QCOMPARE(meeting.Second, std::size_t(1)); // Слон
        QCOMPARE(Exact(meeting.Time), Exact(120.0));
        QCOMPARE(Exact(meeting.Place), Exact(1000.0));
        QCOMPARE(Exact(Position(race[0], 120.0)), Exact(1000.0));
        QCOMPARE(Exact(Position(race[1], 120.0)), Exact(1000.0));
    }

    // The buttons' hints, with the animals' names and the numbers of the
    // races they describe.
    void descriptions_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("expected");
        QTest::newRow("start line")
            << Text(StartLineDescription()) << "Позначені тваринки з нуля, праворуч";
        QTest::newRow("toward") << Text(TowardDescription())
                                << "Зайчик і Слон за 1 км одне від одного";
        QTest::newRow("catch-up") << Text(CatchUpDescription())
                                  << "Зайчик наздоганяє Слона, в якого 280 м фори";
    }
    void descriptions() {
        QFETCH(QString, description);
        QFETCH(QString, expected);
        QCOMPARE(description, expected);
    }

    void startLineRefusesWhatCannotRun() {
        const std::vector<int> nine(MaxRunners + 1, Hare);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, StartLineSetup(nine));
        const std::array<int, 2> noAnimal{Hare, 0};
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, StartLineSetup(noAnimal));
        QVERIFY(StartLineSetup({}).Empty());
    }

    void showSpeed_data() {
        QTest::addColumn<TShowSpeed>("speed");
        QTest::addColumn<double>("wall");  // seconds shown
        QTest::addColumn<double>("model"); // seconds run
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("meaning");
        QTest::newRow("real time") << TShowSpeed::RealTime << 1.5 << 1.5 << "Справжній час"
                                   << "1 с показу = 1 с руху";
        QTest::newRow("×10") << TShowSpeed::Times10 << 1.5 << 15.0 << "×10"
                             << "1 с показу = 10 с руху";
        QTest::newRow("×60") << TShowSpeed::Times60 << 1.5 << 90.0 << "×60"
                             << "1 с показу = 1 хв руху";
        QTest::newRow("×60 for a minute") << TShowSpeed::Times60 << 60.0 << 3600.0 << "×60"
                                          << "1 с показу = 1 хв руху";
    }
    void showSpeed() {
        QFETCH(TShowSpeed, speed);
        QFETCH(double, wall);
        QFETCH(double, model);
        QFETCH(QString, name);
        QFETCH(QString, meaning);
        QCOMPARE(Exact(ModelSeconds(speed, wall)), Exact(model));
        QCOMPARE(Text(ShowSpeedName(speed)), name);
        QCOMPARE(Text(ShowSpeedMeaning(speed)), meaning);
    }

    // A minute of showing at ×60 is an hour of running: at every whole
    // second shown, each runner, either way and from a start with a
    // fraction, is exactly where the whole minutes run put it, up to 60·v
    // after the hour. Places summed step by step, or v/60 taken first, miss
    // by the last bits.
    void anHourAtTimes60DoesNotDrift() {
        for (int animal = 1; animal <= AnimalCount; ++animal) {
            for (const TDirection direction : {Right, Left}) {
                const TRunner runner{animal, -1234.25, direction};
                const double perMinute = VelocityPerMinute(runner);
                for (int shown = 0; shown <= 60; ++shown) { // seconds
                    const double model = ModelSeconds(TShowSpeed::Times60, shown);
                    QCOMPARE(Exact(model), Exact(60.0 * shown));
                    QCOMPARE(Exact(Position(runner, model)), Exact(-1234.25 + perMinute * shown));
                }
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestRaceLesson)
#include "tst_racelesson.moc"
