// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Motion in pieces: the legs as typed, x(t), s(t) and v(t) from them, the
// meetings they give, and the ready-made races built of them.

#include "race/LegText.h"
#include "race/Motion.h"
#include "race/RaceLesson.h"
#include "race/RaceRun.h"
#include "race/RaceText.h"
#include "race/tests/RaceFixtures.h"

#include <QTest>
#include <limits>

using namespace velitra;
using namespace velitra::testing;

using TLegs = std::vector<TLeg>;
Q_DECLARE_METATYPE(TLegs)
Q_DECLARE_METATYPE(TLegsProblem)

namespace {

constexpr double Endless = std::numeric_limits<double>::infinity();

QStringList MeetingTexts(const TRace& race, double until) {
    QStringList texts;
    for (const TMeeting& meeting : FindMeetings(race, until)) {
        texts << Text(MeetingText(race, meeting));
    }
    return texts;
}

} // namespace

class TestLegs : public QObject {
    Q_OBJECT

  private slots:
    void readLegs_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<TLegsProblem>("problem");
        QTest::addColumn<TLegs>("legs");
        QTest::addColumn<QString>("written"); // LegsText of what was read
        const auto none = TLegsProblem::None;
        QTest::newRow("nothing: all along") << "" << none << TLegs{} << "";
        QTest::newRow("a stop") << "біжить 1 хв; стоїть 1 хв" << none
                                << TLegs{{TLegKind::Run, 60}, {TLegKind::Rest, 60}}
                                << "біжить 1 хв; стоїть 1 хв";
        QTest::newRow("a stop after a time")
            << "стоїть 1 хв після 2 хв" << none << TLegs{{TLegKind::Run, 120}, {TLegKind::Rest, 60}}
            << "біжить 2 хв; стоїть 1 хв";
        QTest::newRow("a late start")
            << "старт через 30 с" << none << TLegs{{TLegKind::Rest, 30}} << "стоїть 30 с";
        QTest::newRow("back after a time")
            << "назад після 2 хв" << none
            << TLegs{{TLegKind::Run, 120}, {TLegKind::RunBack, Endless}} << "біжить 2 хв; назад";
        QTest::newRow("capital, decimal comma, comma between")
            << "Біжить 1,5 хв, стоїть 30 с" << none
            << TLegs{{TLegKind::Run, 90}, {TLegKind::Rest, 30}} << "біжить 1 хв 30 с; стоїть 30 с";
        QTest::newRow("late, then back to the end")
            << "старт через 1 хв 10 с; назад" << none
            << TLegs{{TLegKind::Rest, 70}, {TLegKind::RunBack, Endless}}
            << "стоїть 1 хв 10 с; назад";
        QTest::newRow("stops for good")
            << "біжить 1 год; стоїть" << none
            << TLegs{{TLegKind::Run, 3600}, {TLegKind::Rest, Endless}} << "біжить 1 год; стоїть";
        const auto refused = [](const char* name, const char* typed, TLegsProblem problem) {
            QTest::newRow(name) << typed << problem << TLegs{} << "";
        };
        refused("a run needs its time", "біжить", TLegsProblem::Unclear);
        refused("a time needs its unit", "біжить 1", TLegsProblem::Unclear);
        refused("an unknown word", "летить 1 хв", TLegsProblem::Unclear);
        refused("nothing after the end", "назад; біжить 1 хв", TLegsProblem::Unclear);
        refused("back twice", "назад 1 хв; назад", TLegsProblem::TurnsTwice);
        refused("after a time passed", "біжить 3 хв; стоїть 1 хв після 2 хв",
                TLegsProblem::TooEarly);
        refused("beyond the hour", "біжить 2 год", TLegsProblem::TooLong);
        refused("too many",
                "біжить 1 с; стоїть 1 с; біжить 1 с; стоїть 1 с; біжить 1 с; "
                "стоїть 1 с; біжить 1 с",
                TLegsProblem::TooMany);
    }
    void readLegs() {
        QFETCH(QString, typed);
        QFETCH(TLegsProblem, problem);
        QFETCH(TLegs, legs);
        QFETCH(QString, written);
        const TLegsReading reading = ReadLegs(typed.toStdString());
        QCOMPARE(reading.Problem, problem);
        QVERIFY(reading.Legs == legs);
        QCOMPARE(Text(LegsText(reading.Legs)), written);
        QCOMPARE(ReadLegs(written.toStdString()).Legs == legs, true); // read back the same
        QCOMPARE(problem == TLegsProblem::None, LegsProblemText(problem).empty());
    }

    // Зайчик from 0 m runs 1 min, rests 1 min, turns back; Слон from 100 m ←
    // starts 30 s late.
    void legsMotion_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("place"); // x, metres
        QTest::addColumn<double>("path");  // s, metres
        QTest::addColumn<int>("velocity"); // v, metres per minute
        QTest::newRow("running") << 0 << 30.0 << 250.0 << 250.0 << 500;
        QTest::newRow("at the stop: the rest's v") << 0 << 60.0 << 500.0 << 500.0 << 0;
        QTest::newRow("resting") << 0 << 90.0 << 500.0 << 500.0 << 0;
        QTest::newRow("turning") << 0 << 120.0 << 500.0 << 500.0 << -500;
        QTest::newRow("back at zero, s grows") << 0 << 180.0 << 0.0 << 1000.0 << -500;
        QTest::newRow("beyond zero") << 0 << 240.0 << -500.0 << 1500.0 << -500;
        QTest::newRow("waiting at the start") << 1 << 15.0 << 100.0 << 0.0 << 0;
        QTest::newRow("late, then running") << 1 << 90.0 << -260.0 << 360.0 << -360;
    }
    void legsMotion() {
        QFETCH(int, slot);
        QFETCH(double, seconds);
        QFETCH(double, place);
        QFETCH(double, path);
        QFETCH(int, velocity);
        const TRace race{
            {Hare,
             0.0,
             Right,
             {{TLegKind::Run, 60}, {TLegKind::Rest, 60}, {TLegKind::RunBack, Endless}}},
            {Elephant, 100.0, Left, {{TLegKind::Rest, 30}}}};
        const TRunner& runner = race[std::size_t(slot)];
        QCOMPARE(Exact(Position(runner, seconds)), Exact(place));
        QCOMPARE(Exact(Path(runner, seconds)), Exact(path));
        QCOMPARE(VelocityPerMinuteAt(runner, seconds), velocity);
    }

    // From the legs, not from steps: an hour with a stop is exact.
    void anHourWithAStopIsExact() {
        const TRunner pigeon{Pigeon, 0.0, Right, {{TLegKind::Run, 1800}, {TLegKind::Rest, 600}}};
        QCOMPARE(Exact(Position(pigeon, 3600.0)), Exact(75000.0));
        QCOMPARE(LegBoundaries(pigeon), (std::vector<double>{1800.0, 2400.0}));
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            TRace({{Hare, 0.0, Right, {{TLegKind::RunBack, 60}, {TLegKind::Run, 60}}}}));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 TRace({{Hare, 0.0, Right, {{TLegKind::Rest, 0}}}}));
    }

    void legMeetings_data() {
        QTest::addColumn<TRace>("race");
        QTest::addColumn<QStringList>("texts");
        // Зайчик rests 1 min after 1 min, Слон starts 30 s late.
        QTest::newRow("inside a rest, then caught up again")
            << TRace{{Hare, 0.0, Right, {{TLegKind::Run, 60}, {TLegKind::Rest, 60}}},
                     {Elephant, 0.0, Right, {{TLegKind::Rest, 30}}}}
            << QStringList{"Слон наздогнав Зайчика: t = 1 хв 53,33 с, x = 500 м",
                           "Зайчик наздогнав Слона: t = 2 хв 17,14 с, x = 642,86 м"};
        QTest::newRow("at a leg's boundary, once")
            << TRace{{Hare, 0.0, Right, {{TLegKind::Run, 120}, {TLegKind::RunBack, Endless}}},
                     {Elephant, 280.0, Right}}
            << QStringList{"Зайчик наздогнав Слона: t = 2 хв, x = 1000 м"};
        // Both come to 500 m at 1 min and stop there; Зайчик leaves a
        // minute later: one meeting, no second at the parting.
        QTest::newRow("resting at one place")
            << TRace{{Hare, 0.0, Right, {{TLegKind::Run, 60}, {TLegKind::Rest, 60}}},
                     {Elephant, 140.0, Right, {{TLegKind::Run, 60}, {TLegKind::Rest, Endless}}}}
            << QStringList{"Зайчик наздогнав Слона: t = 1 хв, x = 500 м"};
        QTest::newRow("waiting together at the start, parting")
            << TRace{{Hare, 0.0, Right, {{TLegKind::Rest, 60}}},
                     {Elephant, 0.0, Right, {{TLegKind::Rest, 30}}}}
            << QStringList{"Зайчик наздогнав Слона: t = 2 хв 17,14 с, x = 642,86 м"};
        QTest::newRow("head-on with a late start")
            << TRace{{Hare, 0.0, Right}, {Elephant, 1000.0, Left, {{TLegKind::Rest, 60}}}}
            << QStringList{"Зайчик і Слон зустрілися: t = 1 хв 34,88 с, x = 790,7 м"};
    }
    void legMeetings() {
        QFETCH(TRace, race);
        QFETCH(QStringList, texts);
        QCOMPARE(MeetingTexts(race, 3600.0), texts);
        for (const TMeeting& meeting : FindMeetings(race, 3600.0)) {
            QVERIFY(std::fabs(Position(race[meeting.First], meeting.Time) - meeting.Place) < 1e-9);
            QVERIFY(std::fabs(Position(race[meeting.Second], meeting.Time) - meeting.Place) < 1e-9);
        }
    }

    // The ready-made races in pieces, and what their buttons' hints say.
    void readyMadeLegs_data() {
        QTest::addColumn<TRace>("race");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("description");
        QTest::newRow("a stop")
            << StopSetup()
            << QStringList{"Слон наздогнав Зайчика: t = 2 хв 46,67 с, x = 1000 м",
                           "Зайчик наздогнав Слона: t = 4 хв 10 с, x = 1500 м"}
            << Text(StopDescription());
        QTest::newRow("a late start")
            << LateStartSetup() << QStringList{"Зайчик наздогнав Слона: t = 4 хв 10 с, x = 1500 м"}
            << Text(LateStartDescription());
        QTest::newRow("there and back")
            << ThereAndBackSetup() << QStringList{"Зайчик наздогнав Слона: t = 2 хв, x = 1000 м"}
            << Text(ThereAndBackDescription());
    }
    void readyMadeLegs() {
        QFETCH(TRace, race);
        QFETCH(QStringList, texts);
        QFETCH(QString, description);
        QCOMPARE(MeetingTexts(race, 300.0), texts);
        QVERIFY(!description.isEmpty());
    }

    // A screen reader hears a rest begin and end, a late start and a turn,
    // in time order with the meetings, each once.
    void legNewsSaid() {
        TRaceRun run;
        run.SetRace(StopSetup(), 600.0);
        run.SetSpeed(TShowSpeed::Times60, 0.0);
        run.Start(0.0);
        QStringList said;
        for (const double wall : {1.0, 2.0, 3.0, 3.5, 4.5, 10.0}) {
            run.Tick(wall);
            for (const std::string& news : run.TakeNews()) {
                said << Text(news);
            }
        }
        QCOMPARE(said, (QStringList{"Зайчик стоїть, x = 1000 м",
                                    "Слон наздогнав Зайчика: t = 2 хв 46,67 с, x = 1000 м",
                                    "Зайчик біжить далі",
                                    "Зайчик наздогнав Слона: t = 4 хв 10 с, x = 1500 м",
                                    "Фініш, t = 10 хв. 1. Зайчик: 4416,67 м, в середньому "
                                    "441,67 м/хв; 2. Слон: 3600 м, в середньому 360 м/хв."}));
        const TRace late{{Hare, 0.0, Right, {{TLegKind::Rest, 30}, {TLegKind::RunBack, Endless}}},
                         {Elephant, 0.0, Right, {{TLegKind::Run, 60}, {TLegKind::RunBack, 60}}}};
        QStringList legs;
        for (const TLegNews& news : LegNews(late, 300.0)) {
            legs << QString::number(news.Time) + " " + Text(news.Text);
        }
        QCOMPARE(legs, (QStringList{"30 Зайчик стартує, назад", "60 Слон повертає назад"}));
    }

    void readyMadeDescriptions() {
        QCOMPARE(Text(StopDescription()),
                 "Зайчик стоїть 1 хв 10 с після 2 хв, Слон біжить без зупинок");
        QCOMPARE(Text(LateStartDescription()),
                 "Зайчик стартує на 1 хв 10 с пізніше і наздоганяє Слона");
        QCOMPARE(Text(ThereAndBackDescription()),
                 "Зайчик біжить 2 хв і повертає назад, у Слона 280 м фори");
    }
};

QTEST_APPLESS_MAIN(TestLegs)
#include "tst_legs.moc"
