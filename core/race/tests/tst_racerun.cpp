// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/RaceLesson.h"
#include "race/RaceRun.h"
#include "race/tests/RaceFixtures.h"

#include <QTest>
#include <array>
#include <stdexcept>

using namespace velitra;
using namespace velitra::testing;

Q_DECLARE_METATYPE(TShowSpeed)

namespace {

// Setting-up rows from "Зайчик 0 →; Слон x ←": the named animals ticked in
// with their starts as typed.
TSetupRows Rows(const QString& text) {
    TSetupRows rows;
    for (const QString& part : text.split(';', Qt::SkipEmptyParts)) {
        const QStringList words = part.trimmed().split(' ');
        int animal = 1;
        while (Text(AnimalTable[std::size_t(animal - 1)].Name) != words[0]) {
            ++animal;
        }
        // The name, the start as typed (spaces and all), the direction.
        const QString start = words.mid(1, words.size() - 2).join(' ');
        rows[std::size_t(animal - 1)] = {true, start.toStdString(),
                                         words.last() == "←" ? Left : Right};
    }
    return rows;
}

// Plays a script of the pupil's actions on a run, the wall clock in seconds
// after each: "start 0; tick 1.5; speed60 2; step; pause 3; restart".
// Whatever the run has to say is collected after each action.
QStringList Play(TRaceRun& run, const QString& script) {
    QStringList said;
    for (const QString& action : script.split(';', Qt::SkipEmptyParts)) {
        const QStringList words = action.trimmed().split(' ');
        const double wall = words.size() > 1 ? words[1].toDouble() : 0.0;
        const QString& verb = words[0];
        if (verb == "start") {
            run.Start(wall);
        } else if (verb == "tick") {
            run.Tick(wall);
        } else if (verb == "pause") {
            run.Pause(wall);
        } else if (verb == "toggle") {
            run.StartOrPause(wall);
        } else if (verb == "step") {
            run.Step(wall);
        } else if (verb == "restart") {
            run.Restart();
        } else if (verb == "speed10") {
            run.SetSpeed(TShowSpeed::Times10, wall);
        } else if (verb == "speed60") {
            run.SetSpeed(TShowSpeed::Times60, wall);
        } else {
            qFatal("unknown action %s", qPrintable(verb));
        }
        for (const std::string& news : run.TakeNews()) {
            said << Text(news);
        }
    }
    return said;
}

const QString CatchUpMeeting = "Зайчик наздогнав Слона: t = 2 хв, x = 1000 м";

} // namespace

class TestRaceRun : public QObject {
    Q_OBJECT

  private slots:
    void readSetup_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("race");
        QTest::addColumn<QString>("problem");
        QTest::newRow("catch-up") << "Зайчик 0 →; Слон 280 →"
                                  << "Зайчик 0 →, Слон 280 →"
                                  << "";
        QTest::newRow("table order, typed starts") << "Слон −1 000,5 ←; Черепаха  12.5 →"
                                                   << "Черепаха 12.5 →, Слон -1000.5 ←"
                                                   << "";
        QTest::newRow("none ticked") << ""
                                     << ""
                                     << "Позначте хоча б одну тваринку";
        QTest::newRow("not a number") << "Зайчик 0 →; Слон 28o →"
                                      << "Зайчик 0 →"
                                      << "Слон: Це не число";
        QTest::newRow("too far") << "Голуб 100000,01 →"
                                 << ""
                                 << "Голуб: " + TooFarText();
        QTest::newRow("empty start") << "Вовк  →"
                                     << ""
                                     << "Вовк: Введіть число";
    }
    void readSetup() {
        QFETCH(QString, rows);
        QFETCH(QString, race);
        QFETCH(QString, problem);
        const TSetupReading reading = ReadSetup(Rows(rows));
        QCOMPARE(Describe(reading.Race), race);
        QCOMPARE(Text(SetupProblemText(reading)), problem);
        QCOMPARE(reading.Ready(), problem.isEmpty());
    }

    // An unticked row is not read, whatever its field holds.
    void untickedRowsAreNotRead() {
        TSetupRows rows = Rows("Зайчик 0 →");
        rows[Elephant - 1] = {false, "що завгодно", Left};
        const TSetupReading reading = ReadSetup(rows);
        QVERIFY(reading.Ready());
        QCOMPARE(reading.Problems[Elephant - 1], TStartProblem::None);
    }

    void setupRowsGiveTheRaceBack_data() {
        QTest::addColumn<TRace>("race");
        QTest::newRow("catch-up") << CatchUpSetup();
        QTest::newRow("toward") << TowardSetup();
        QTest::newRow("odd starts") << TRace{{Turtle, -12.5, Left}, {Pigeon, 99999.99, Right}};
    }
    void setupRowsGiveTheRaceBack() {
        QFETCH(TRace, race);
        QCOMPARE(Describe(ReadSetup(SetupRowsOf(race)).Race), Describe(race));
    }

    void suggestedSpan_data() {
        QTest::addColumn<TRace>("race");
        QTest::addColumn<double>("span"); // seconds
        const std::array<int, 3> chosen{Turtle, Pigeon, Hare};
        QTest::newRow("catch-up at 2 min: 5 min") << CatchUpSetup() << 300.0;
        QTest::newRow("toward at 70 s: 2 min") << TowardSetup() << 120.0;
        QTest::newRow("start line, no meeting") << StartLineSetup(chosen) << 300.0;
        // Слон gains 60 m/min on Бджілка.
        QTest::newRow("meeting at 10 min: 20 min")
            << TRace{{Bee, 600.0, Right}, {Elephant, 0.0, Right}} << 1200.0;
        QTest::newRow("meeting at 50 min: 1 h")
            << TRace{{Bee, 3000.0, Right}, {Elephant, 0.0, Right}, {Bee, 3000.0, Right}} << 3600.0;
        // Черепаха 8 m/min ahead by 10 km of Метелик 120: at 89 min 17 s,
        // beyond the hour.
        QTest::newRow("meeting past the hour: 5 min")
            << TRace{{Butterfly, 0.0, Right}, {Turtle, 10000.0, Right}} << 300.0;
    }
    void suggestedSpan() {
        QFETCH(TRace, race);
        QFETCH(double, span);
        QCOMPARE(SuggestedSpan(race), span);
    }

    // The start line takes the animals ticked in, or all when none is.
    void startLineAnimals_data() {
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QList<int>>("animals");
        QTest::newRow("none: all") << "" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("one") << "Слон 0 →" << QList<int>{Elephant};
        QTest::newRow("in table order")
            << "Слон 0 →; Метелик 0 →; Зайчик x →" << QList<int>{Butterfly, Hare, Elephant};
    }
    void startLineAnimals() {
        QFETCH(QString, ticked);
        QFETCH(QList<int>, animals);
        const std::vector<int> lined = StartLineAnimals(Rows(ticked));
        QCOMPARE(QList<int>(lined.begin(), lined.end()), animals);
    }

    // The v(t) axis covers every runner's velocity and zero, in metres per
    // second over spans up to 5 min, per minute over longer ones.
    void velocityRange_data() {
        QTest::addColumn<TRace>("race");
        QTest::addColumn<double>("span"); // seconds
        QTest::addColumn<double>("low");  // metres per the time unit
        QTest::addColumn<double>("high");
        QTest::newRow("catch-up, m/s") << CatchUpSetup() << 300.0 << 0.0 << 500.0 / 60;
        QTest::newRow("toward, m/min") << TowardSetup() << 600.0 << -360.0 << 500.0;
        QTest::newRow("all running back, m/s")
            << TRace{{Turtle, 0.0, Left}, {Pigeon, 50.0, Left}} << 60.0 << -25.0 << 0.0;
        QTest::newRow("no runners") << TRace{} << 300.0 << 0.0 << 0.0;
    }
    void velocityRange() {
        QFETCH(TRace, race);
        QFETCH(double, span);
        QFETCH(double, low);
        QFETCH(double, high);
        const TRaceUnits units = RaceUnits(race, span);
        QCOMPARE(Text(units.Velocity), span > 300.0 ? "м/хв" : "м/с");
        const TPlaceRange range = VelocityRange(race, units);
        QCOMPARE(range.Low, low);
        QCOMPARE(range.High, high);
    }

    // The clock's room is made for its longest text: no time within the
    // longest span is written longer.
    void longestClockText_data() {
        QTest::addColumn<double>("seconds");
        for (const double seconds : {0.0, 9.77, 69.77, 599.99, 1234.56, 3599.99, 3600.0}) {
            QTest::newRow(qPrintable(QString::number(seconds))) << seconds;
        }
    }
    void longestClockText() {
        QFETCH(double, seconds);
        QCOMPARE(Text(LongestClockText()), "t = 59 хв 59,99 с");
        QVERIFY(Text(ClockText(seconds)).size() <= Text(LongestClockText()).size());
    }

    void placeRange_data() {
        QTest::addColumn<TRace>("race");
        QTest::addColumn<double>("low");  // metres
        QTest::addColumn<double>("high"); // metres
        QTest::newRow("catch-up over 5 min") << CatchUpSetup() << 0.0 << 2500.0;
        QTest::newRow("toward: Слон passes zero") << TowardSetup() << -800.0 << 2500.0;
        QTest::newRow("all below zero, zero kept")
            << TRace{{Turtle, -3000.0, Left}, {Bee, -100.0, Left}} << -3040.0 << 0.0;
        QTest::newRow("no runners") << TRace{} << 0.0 << 0.0;
    }
    void placeRange() {
        QFETCH(TRace, race);
        QFETCH(double, low);
        QFETCH(double, high);
        const TPlaceRange range = PlaceRange(race, 300.0);
        QCOMPARE(range.Low, low);
        QCOMPARE(range.High, high);
    }

    // The catch-up race over 5 min, driven by the pupil's actions; the clock
    // is the window's, in seconds.
    void run_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<double>("time"); // seconds of the race
        QTest::addColumn<bool>("running");
        QTest::addColumn<QStringList>("said");
        const QString finish = "Фініш, t = 5 хв. 1. Зайчик: 2500 м, в середньому 8,33 м/с; "
                               "2. Слон: 1800 м, в середньому 6 м/с.";
        QTest::newRow("from the clock") << "start 10; tick 12.5" << 2.5 << true << QStringList{};
        QTest::newRow("paused holds the time")
            << "start 0; tick 1; pause 2; tick 9" << 2.0 << false << QStringList{};
        QTest::newRow("resumed from the time reached")
            << "start 0; pause 2; start 50; tick 51" << 3.0 << true << QStringList{};
        QTest::newRow("toggle") << "toggle 0; toggle 4; toggle 6; tick 7" << 5.0 << true
                                << QStringList{};
        QTest::newRow("speed change keeps the time")
            << "start 0; speed60 2; tick 3" << 62.0 << true << QStringList{};
        QTest::newRow("×10 from the start")
            << "speed10 0; start 1; tick 4" << 30.0 << true << QStringList{};
        // The table goes by 20 s over 5 min: six steps land exactly on the
        // meeting, said once, whatever the show speed.
        QTest::newRow("steps of the table reach the meeting")
            << "speed60 0" + QString("; step").repeated(7) << 140.0 << false
            << QStringList{CatchUpMeeting};
        QTest::newRow("a step pauses a running race")
            << "start 0; step 1.25" << 20.0 << false << QStringList{};
        QTest::newRow("a step from between rows lands on the next")
            << "speed10 0; start 0; step 3.693" << 40.0 << false << QStringList{};
        // 150 frames of about 16.7 ms, then the clock jumps: never summed.
        QTest::newRow("frames are not summed")
            << ("speed60 0; start 0" + QString("; tick 0.0167").repeated(150) + "; tick 1.5")
            << 90.0 << true << QStringList{};
        QTest::newRow("meeting said on the frame after it")
            << "speed60 0; start 0; tick 1.99; tick 2.01" << 120.6 << true
            << QStringList{CatchUpMeeting};
        QTest::newRow("ends at the span with the finish")
            << "speed60 0; start 0; tick 4.9; tick 7" << 300.0 << false
            << QStringList{CatchUpMeeting, finish};
        QTest::newRow("no step past the span") << "step" + QString("; step").repeated(15) << 300.0
                                               << false << QStringList{CatchUpMeeting, finish};
        QTest::newRow("a finished run starts again")
            << "speed60 0; start 0; tick 9; start 20; tick 21" << 60.0 << true
            << QStringList{CatchUpMeeting, finish};
        QTest::newRow("said again after the restart")
            << QString("step; ").repeated(6) + "restart" + QString("; step").repeated(6) << 120.0
            << false << QStringList{CatchUpMeeting, CatchUpMeeting};
    }
    void run() {
        QFETCH(QString, script);
        QFETCH(double, time);
        QFETCH(bool, running);
        QFETCH(QStringList, said);
        TRaceRun run;
        run.SetRace(CatchUpSetup(), 300.0);
        QCOMPARE(Play(run, script), said);
        QCOMPARE(Exact(run.Time()), Exact(time));
        QCOMPARE(run.Running(), running);
        QCOMPARE(run.MeetingsReached(), std::size_t(time >= 120.0 ? 1 : 0));
    }

    // An hour at ×60 is a minute of showing, and every runner is then
    // exactly 60·v from its start.
    void anHourAtTimes60() {
        const std::array<int, AnimalCount> all{1, 2, 3, 4, 5, 6, 7, 8};
        TRaceRun run;
        run.SetRace(StartLineSetup(all), 3600.0);
        run.SetSpeed(TShowSpeed::Times60, 5.0);
        run.Start(5.0);
        for (int frame = 1; frame <= 3600; ++frame) {
            run.Tick(5.0 + frame / 60.0);
        }
        QVERIFY(run.Finished());
        QCOMPARE(Exact(run.Time()), Exact(3600.0));
        for (const TRunner& runner : run.Race().Runners()) {
            QCOMPARE(Exact(Position(runner, run.Time())),
                     Exact(60.0 * Animal(runner.Animal).Speed));
        }
    }

    void newRaceStartsAgain() {
        TRaceRun run;
        run.SetRace(CatchUpSetup(), 300.0);
        const unsigned generation = run.Generation();
        Play(run, "speed60 0; start 0; tick 3");
        run.SetCursor(100.0);
        run.SetRace(TowardSetup(), 120.0);
        QCOMPARE(run.Time(), 0.0);
        QVERIFY(!run.Running());
        QVERIFY(!run.Cursor());
        QCOMPARE(run.Speed(), TShowSpeed::Times60); // the pupil's choice stays
        QCOMPARE(run.Generation(), generation + 1);
        QCOMPARE(run.Meetings().size(), std::size_t(1));
        QCOMPARE(run.Table().Columns.size(), std::size_t(3));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, run.SetRace(CatchUpSetup(), 0.0));
        QCOMPARE(run.Span(), 120.0); // refused: nothing changed
    }

    // A start typed while the race runs: paused where it got to, not back at
    // the start; a meeting already passed is drawn, not said again, and the
    // cursor stays.
    void changedSetupKeepsTheTime() {
        TRaceRun run;
        run.SetRace(CatchUpSetup(), 300.0);
        run.SetCursor(60.0);
        QCOMPARE(Play(run, "speed60 0; start 0; tick 2.5"), QStringList{CatchUpMeeting});
        const TRace moved{{Hare, 0.0, Right}, {Elephant, 140.0, Right}}; // caught at 1 min
        run.ChangeRace(moved, 300.0, 3.0);
        QVERIFY(!run.Running());
        QCOMPARE(Exact(run.Time()), Exact(180.0));
        QCOMPARE(run.MeetingsReached(), std::size_t(1));
        QVERIFY(run.TakeNews().empty());
        QCOMPARE(run.Cursor(), std::optional<double>(60.0));
        // A shorter span keeps the clock within it, and the finish is not said
        // for a run the teacher did not see end.
        run.ChangeRace(moved, 120.0, 4.0);
        QCOMPARE(Exact(run.Time()), Exact(120.0));
        QVERIFY(run.TakeNews().empty());
    }

    // The table marks the clock's row while the race runs, the cursor's
    // once it is paused with the cursor set.
    void markedTime() {
        TRaceRun run;
        run.SetRace(CatchUpSetup(), 300.0);
        Play(run, "speed60 0; start 0; tick 1");
        QCOMPARE(run.MarkedTime(), 60.0);
        run.SetCursor(20.0);
        QCOMPARE(run.MarkedTime(), 60.0);
        Play(run, "pause 2");
        QCOMPARE(run.MarkedTime(), 20.0);
    }

    // Predicting, the run shows no row and lets no cursor ahead of the
    // clock; let go, it shows everything.
    void predicting() {
        TRaceRun run;
        run.SetRace(CatchUpSetup(), 300.0);
        QCOMPARE(run.RowsShown(), std::size_t(16));
        run.SetPredicting(true);
        QCOMPARE(run.RowsShown(), std::size_t(1)); // t = 0 only
        run.SetCursor(200.0);
        QCOMPARE(run.Cursor(), std::optional<double>(0.0));
        Play(run, "speed60 0; start 0; tick 1");
        QCOMPARE(run.RowsShown(), std::size_t(4)); // 0, 20, 40 and 60 s
        run.MoveCursor(10);
        QCOMPARE(run.Cursor(), std::optional<double>(60.0));
        run.SetPredicting(false);
        QCOMPARE(run.RowsShown(), std::size_t(16));
        run.SetCursor(200.0);
        QCOMPARE(run.Cursor(), std::optional<double>(200.0));
        run.SetPredicting(true); // the cursor comes back to the clock
        QCOMPARE(run.Cursor(), std::optional<double>(60.0));
    }

    // The slope tool on x(t) and the area under v(t), in the race's units.
    void slopeAndArea() {
        const TRace catchUp = CatchUpSetup();
        const TRaceUnits units = RaceUnits(catchUp, 300.0);
        QCOMPARE(Text(SlopeText(catchUp, 20.0, 60.0, units)),
                 "Від 20 с до 60 с: Зайчик Δx = 333,33 м, Δt = 40 с, v = Δx/Δt = 8,33 м/с; "
                 "Слон Δx = 240 м, Δt = 40 с, v = Δx/Δt = 6 м/с");
        QCOMPARE(Text(SlopeText(catchUp, 60.0, 60.0, units)),
                 "Нахил: поставте курсор на другу точку, t = 1 хв — перша");
        // Across a rest the slope is the average; read back it falls.
        const TRace stop{{Hare, 0.0, Right, {{TLegKind::Run, 60.0}, {TLegKind::Rest, 60.0}}},
                         {Elephant, 1000.0, Left}};
        QCOMPARE(Text(SlopeText(stop, 0.0, 120.0, RaceUnits(stop, 300.0))),
                 "Від 0 с до 120 с: Зайчик Δx = 500 м, Δt = 120 с, v = Δx/Δt = 4,17 м/с; "
                 "Слон Δx = -720 м, Δt = 120 с, v = Δx/Δt = -6 м/с");
        QCOMPARE(Text(AreaText(stop, 120.0, RaceUnits(stop, 300.0))),
                 "Площа під v(t) від 0 до 120 с, шлях: Зайчик 500 м, Слон 720 м");
    }

    void finishText_data() {
        QTest::addColumn<TRace>("race");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("turned back runs its way too")
            << TRace{{Elephant, 1000.0, Left}, {Hare, 0.0, Right}} << 60.0
            << "Фініш, t = 1 хв. 1. Зайчик: 500 м, в середньому 8,33 м/с; 2. Слон: 360 м, в "
               "середньому 6 м/с.";
        QTest::newRow("one speed shares a place")
            << TRace{{Hare, 0.0, Right}, {Turtle, 0.0, Right}, {Hare, 50.0, Left}} << 3600.0
            << "Фініш, t = 1 год. 1. Зайчик 1: 30 км, в середньому 500 м/хв; 1. Зайчик 2: 30 км, в "
               "середньому 500 м/хв; 3. Черепаха: 480 м, в середньому 8 м/хв.";
        // Зайчик resting 1 min after 1 min, Слон starting 30 s late: the
        // averages count the rests in.
        QTest::newRow("rests counted in the average")
            << TRace{{Hare, 0.0, Right, {{TLegKind::Run, 60.0}, {TLegKind::Rest, 60.0}}},
                     {Elephant, 0.0, Right, {{TLegKind::Rest, 30.0}}}}
            << 180.0
            << "Фініш, t = 3 хв. 1. Зайчик: 1000 м, в середньому 5,56 м/с; 2. Слон: 900 м, в "
               "середньому 5 м/с.";
    }
    void finishText() {
        QFETCH(TRace, race);
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(Text(FinishText(race, seconds, RaceUnits(race, seconds))), text);
    }

    void readingText() {
        // In the race's units, the same as the axes' and the table's.
        const TRace catchUp = CatchUpSetup();
        QCOMPARE(Text(ReadingText(catchUp, 120.0, TChartKind::Place, RaceUnits(catchUp, 300.0))),
                 "t = 120 с: Зайчик 1000 м, Слон 1000 м");
        QCOMPARE(Text(ReadingText(catchUp, 120.0, TChartKind::Place, RaceUnits(catchUp, 600.0))),
                 "t = 2 хв: Зайчик 1000 м, Слон 1000 м");
        QCOMPARE(Text(ReadingText(TowardSetup(), 30.0, TChartKind::Place,
                                  RaceUnits(TowardSetup(), 120.0))),
                 "t = 30 с: Зайчик 250 м, Слон 820 м");
        // On v(t) the cursor reads the speeds, in the velocity axis's unit.
        QCOMPARE(Text(ReadingText(catchUp, 40.0, TChartKind::Velocity, RaceUnits(catchUp, 300.0))),
                 "t = 40 с: Зайчик 8,33 м/с, Слон 6 м/с");
        QCOMPARE(Text(ReadingText(TowardSetup(), 90.0, TChartKind::Velocity,
                                  RaceUnits(TowardSetup(), 600.0))),
                 "t = 1,5 хв: Зайчик 500 м/хв, Слон -360 м/хв");
        QCOMPARE(Text(StartText(TShowSpeed::Times60)), "Старт: 1 с показу = 1 хв руху");
    }

    // The catch-up table over 5 min steps by 20 s.
    void cursor_data() {
        QTest::addColumn<QString>("moves"); // "+1", "-2", "=125" (set by the mouse)
        QTest::addColumn<double>("cursor"); // seconds
        QTest::newRow("first move puts it at 0") << "-1" << 0.0;
        QTest::newRow("by rows") << "+1 +1 +1" << 40.0;
        QTest::newRow("from between rows, left") << "=125 -1" << 120.0;
        QTest::newRow("from between rows, right") << "=125 +1" << 140.0;
        QTest::newRow("from a row") << "=120 -1" << 100.0;
        QTest::newRow("kept within the span") << "=125 +100" << 300.0;
        QTest::newRow("and above 0") << "=-5 -100" << 0.0;
        QTest::newRow("set beyond the span") << "=1000" << 300.0;
    }
    void cursor() {
        QFETCH(QString, moves);
        QFETCH(double, cursor);
        TRaceRun run;
        run.SetRace(CatchUpSetup(), 300.0);
        for (const QString& move : moves.split(' ')) {
            if (move.startsWith('=')) {
                run.SetCursor(move.mid(1).toDouble());
            } else {
                run.MoveCursor(move.toInt());
            }
        }
        QVERIFY(run.Cursor());
        QCOMPARE(Exact(*run.Cursor()), Exact(cursor));
    }
};

QTEST_APPLESS_MAIN(TestRaceRun)
#include "tst_racerun.moc"
