// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/AxisScale.h"
#include "race/RaceText.h"
#include "race/tests/RaceFixtures.h"
#include "tests/CommaLocale.h"

#include <QTest>
#include <clocale>
#include <locale>
#include <stdexcept>

using namespace velitra;
using namespace velitra::testing;

Q_DECLARE_METATYPE(TChartKind)

class TestRaceText : public QObject {
    Q_OBJECT

  private slots:
    // Every animal that can be caught up with, by Голуб, the fastest, and
    // every one that can catch up, with Черепаха, the slowest: each catches
    // up a minute after a start as far behind as it gains in a minute.
    void catchUpGrammar_data() {
        QTest::addColumn<int>("catcher");
        QTest::addColumn<int>("caught");
        QTest::addColumn<QString>("text");
        QTest::newRow("Метелика") << int(Pigeon) << int(Butterfly)
                                  << "Голуб наздогнав Метелика: t = 1 хв, x = 1500 м";
        QTest::newRow("Бджілку") << int(Pigeon) << int(Bee)
                                 << "Голуб наздогнав Бджілку: t = 1 хв, x = 1500 м";
        QTest::newRow("Черепаху") << int(Pigeon) << int(Turtle)
                                  << "Голуб наздогнав Черепаху: t = 1 хв, x = 1500 м";
        QTest::newRow("Страуса") << int(Pigeon) << int(Ostrich)
                                 << "Голуб наздогнав Страуса: t = 1 хв, x = 1500 м";
        QTest::newRow("Зайчика") << int(Pigeon) << int(Hare)
                                 << "Голуб наздогнав Зайчика: t = 1 хв, x = 1500 м";
        QTest::newRow("Вовка") << int(Pigeon) << int(Wolf)
                               << "Голуб наздогнав Вовка: t = 1 хв, x = 1500 м";
        QTest::newRow("Слона") << int(Pigeon) << int(Elephant)
                               << "Голуб наздогнав Слона: t = 1 хв, x = 1500 м";
        QTest::newRow("Метелик наздогнав")
            << int(Butterfly) << int(Turtle) << "Метелик наздогнав Черепаху: t = 1 хв, x = 120 м";
        QTest::newRow("Бджілка наздогнала")
            << int(Bee) << int(Turtle) << "Бджілка наздогнала Черепаху: t = 1 хв, x = 300 м";
        QTest::newRow("Страус наздогнав")
            << int(Ostrich) << int(Turtle) << "Страус наздогнав Черепаху: t = 1 хв, x = 1320 м";
        QTest::newRow("Зайчик наздогнав")
            << int(Hare) << int(Turtle) << "Зайчик наздогнав Черепаху: t = 1 хв, x = 500 м";
        QTest::newRow("Вовк наздогнав")
            << int(Wolf) << int(Turtle) << "Вовк наздогнав Черепаху: t = 1 хв, x = 220 м";
        QTest::newRow("Слон наздогнав")
            << int(Elephant) << int(Turtle) << "Слон наздогнав Черепаху: t = 1 хв, x = 360 м";
    }
    void catchUpGrammar() {
        QFETCH(int, catcher);
        QFETCH(int, caught);
        QFETCH(QString, text);
        const int gain = Animal(catcher).Speed - Animal(caught).Speed; // metres per minute
        const TRace race{{catcher, 0.0, Right}, {caught, double(gain), Right}};
        const std::vector<TMeeting> meetings = FindMeetings(race);
        QCOMPARE(meetings.size(), std::size_t(1));
        QCOMPARE(Text(MeetingText(race, meetings.front())), text);
    }

    // Who, when and where beside a meeting on the track and the chart, in
    // the units of the race's axes over its span.
    void meetingLabel_data() {
        QTest::addColumn<TRace>("race");
        QTest::addColumn<double>("span"); // seconds
        QTest::addColumn<QString>("label");
        const TRace catchUp{{Hare, 0.0, Right}, {Elephant, 280.0, Right}};
        QTest::newRow("on an axis in seconds")
            << catchUp << 300.0 << "Зайчик і Слон: 120 с, 1000 м";
        QTest::newRow("on an axis in minutes") << catchUp << 600.0 << "Зайчик і Слон: 2 хв, 1000 м";
        QTest::newRow("toward") << TRace{{Hare, 0.0, Right}, {Elephant, 1000.0, Left}} << 120.0
                                << "Зайчик і Слон: 69,77 с, 581,4 м";
        QTest::newRow("below zero, in kilometres")
            << TRace{{Pigeon, 0.0, Left}, {Turtle, -20000.0, Right}} << 1800.0
            << "Голуб і Черепаха: 13,26 хв, -19,894 км";
    }
    void meetingLabel() {
        QFETCH(TRace, race);
        QFETCH(double, span);
        QFETCH(QString, label);
        const std::vector<TMeeting> meetings = FindMeetings(race);
        QCOMPARE(meetings.size(), std::size_t(1));
        QCOMPARE(Text(MeetingLabel(race, meetings.front(), RaceUnits(race, span))), label);
    }

    // No race lets Черепаха catch up or anyone catch up with Голуб; the
    // sentence builder still has their words, for a meeting given to it.
    void wordsNoRaceReaches() {
        const TRace race{{Turtle, 1000.0, Left}, {Pigeon, 0.0, Left}};
        QVERIFY(FindMeetings(race).empty());
        const TMeeting meeting{1.0, 2.0, TMeetingKind::CatchUp, 0, 1};
        QCOMPARE(Text(MeetingText(race, meeting)), "Черепаха наздогнала Голуба: t = 1 с, x = 2 м");
    }

    void decimalText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("two decimals") << 2.25 << 2 << "2,25";
        QTest::newRow("whole, no comma") << 1000.0 << 2 << "1000";
        QTest::newRow("trailing zero dropped") << 581.3953 << 2 << "581,4";
        QTest::newRow("rounded away from zero") << -3.665 << 2 << "-3,67";
        QTest::newRow("no binary noise") << 0.1 + 0.2 << 2 << "0,3";
        QTest::newRow("negative rounding to zero") << -0.001 << 2 << "0";
        QTest::newRow("minus zero") << -0.0 << 2 << "0";
        QTest::newRow("no decimals") << 2.5 << 0 << "3";
        QTest::newRow("large") << 1566666.6666 << 2 << "1566666,67";
    }
    void decimalText() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(Text(DecimalText(value, decimals)), text);
    }

    void durationText_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << 0.0 << "0 с";
        QTest::newRow("seconds") << 45.0 << "45 с";
        QTest::newRow("half a second") << 0.5 << "0,5 с";
        QTest::newRow("minutes") << 120.0 << "2 хв";
        QTest::newRow("minute and seconds") << 90.0 << "1 хв 30 с";
        QTest::newRow("hour") << 3600.0 << "1 год";
        QTest::newRow("hour and minutes") << 3900.0 << "1 год 5 хв";
        QTest::newRow("hour and seconds, no zero minutes") << 3605.0 << "1 год 5 с";
        QTest::newRow("hundredths") << 60000.0 / 860 << "1 хв 9,77 с";
        QTest::newRow("rounds up into the next minute") << 59.999 << "1 хв";
        QTest::newRow("below a hundredth") << 0.004 << "0 с";
        QTest::newRow("eighteen hours") << 200000.0 / 3 << "18 год 31 хв 6,67 с";
        QTest::newRow("before the start") << -90.0 << "-1 хв 30 с";
    }
    void durationText() {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(Text(DurationText(seconds)), text);
    }

    void placeText_data() {
        QTest::addColumn<double>("metres");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0 м";
        QTest::newRow("a kilometre in metres") << 1000.0 << "1000 м";
        QTest::newRow("decimetres") << 60000.0 / 860 * 500 / 60 << "581,4 м";
        QTest::newRow("negative") << -310.0 << "-310 м";
        QTest::newRow("a hair below zero") << -0.004 << "0 м";
        QTest::newRow("last in metres") << 9999.994 << "9999,99 м";
        QTest::newRow("rounds to 10 km") << 9999.996 << "10 км";
        QTest::newRow("10 km") << 10000.0 << "10 км";
        QTest::newRow("kilometres, two decimals") << 12345.678 << "12,35 км";
        QTest::newRow("negative kilometres") << -90000.0 << "-90 км";
    }
    void placeText() {
        QFETCH(double, metres);
        QFETCH(QString, text);
        QCOMPARE(Text(PlaceText(metres)), text);
    }

    void runnerNamesNumberRepeatedAnimals() {
        const TRace race{{Hare, 0.0, Right}, {Elephant, 0.0, Right}, {Hare, 5.0, Left}};
        QCOMPARE(Text(RunnerName(race, 0, TWordCase::Nominative)), "Зайчик 1");
        QCOMPARE(Text(RunnerName(race, 1, TWordCase::Accusative)), "Слона");
        QCOMPARE(Text(RunnerName(race, 2, TWordCase::Accusative)), "Зайчика 2");
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, RunnerName(race, 3, TWordCase::Nominative));
    }

    void runnerSummary_data() {
        QTest::addColumn<TRace>("race");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("text");
        QTest::newRow("from zero →")
            << TRace{{Pigeon, 0.0, Right}} << 0 << "Голуб: пряма, 1500 м за 1 хв";
        QTest::newRow("turned back") << TRace{{Hare, 0.0, Right}, {Elephant, 1000.0, Left}} << 1
                                     << "Слон: пряма, 360 м за 1 хв ліворуч, старт з 1000 м";
        QTest::newRow("head start") << TRace{{Hare, 0.0, Right}, {Elephant, 280.0, Right}} << 1
                                    << "Слон: пряма, 360 м за 1 хв, старт з 280 м";
        QTest::newRow("below zero") << TRace{{Turtle, -12.5, Left}} << 0
                                    << "Черепаха: пряма, 8 м за 1 хв ліворуч, старт з -12,5 м";
        QTest::newRow("second hare") << TRace{{Hare, 0.0, Right}, {Hare, 100.0, Right}} << 1
                                     << "Зайчик 2: пряма, 500 м за 1 хв, старт з 100 м";
    }
    void runnerSummary() {
        QFETCH(TRace, race);
        QFETCH(int, slot);
        QFETCH(QString, text);
        QCOMPARE(Text(RunnerSummary(race, std::size_t(slot))), text);
    }

    void chartSummary_data() {
        QTest::addColumn<TRace>("race");
        QTest::addColumn<double>("span"); // seconds
        QTest::addColumn<TChartKind>("kind");
        QTest::addColumn<QString>("text");
        const TRace catchUp{{Hare, 0.0, Right}, {Elephant, 280.0, Right}};
        QTest::newRow("meeting on the chart")
            << catchUp << 300.0 << TChartKind::Place
            << "Графік x(t), координата від часу, за 5 хв. Зайчик: пряма, 500 м за 1 хв; Слон: "
               "пряма, 360 м за 1 хв, старт з 280 м. Зайчик наздогнав Слона: t = 2 хв, x = 1000 м.";
        QTest::newRow("meeting after the chart's end")
            << catchUp << 60.0 << TChartKind::Velocity
            << "Графік v(t), швидкість від часу, за 1 хв. Зайчик: пряма, 500 м за 1 хв; Слон: "
               "пряма, 360 м за 1 хв, старт з 280 м. Зустрічей немає.";
        QTest::newRow("two meetings, legs")
            << TRace{{Hare, 0.0, Right, {{TLegKind::Rest, 30.0}}},
                     {Elephant, 280.0, Right},
                     {Wolf, 1000.0, Left}}
            << 100.0 << TChartKind::Path
            << "Графік s(t), шлях від часу, за 1 хв 40 с. Зайчик: ламана, 500 м за 1 хв, стоїть "
               "30 с; Слон: пряма, 360 м за 1 хв, старт з 280 м; Вовк: пряма, 220 м за 1 хв "
               "ліворуч, старт з 1000 м. Слон і Вовк зустрілися: t = 1 хв 14,48 с, x = 726,9 м.";
        QTest::newRow("nobody runs")
            << TRace{} << 60.0 << TChartKind::Place
            << "Графік x(t), координата від часу, за 1 хв. Тваринок немає.";
    }
    void chartSummary() {
        QFETCH(TRace, race);
        QFETCH(double, span);
        QFETCH(TChartKind, kind);
        QFETCH(QString, text);
        QCOMPARE(Text(ChartSummary(race, span, kind)), text);
        QVERIFY(Text(TrackSummary(race)).startsWith("Бігова доріжка: "));
    }

    void chartTitle() {
        QCOMPARE(Text(ChartTitle(TRace{{Hare, 0.0, Right}, {Elephant, 1000.0, Left}},
                                 TChartKind::Place)),
                 "Графік x(t). Зайчик: старт 0 м, праворуч; Слон: старт 1000 м, ліворуч");
        QCOMPARE(Text(ChartTitle(TRace{{Turtle, -12.5, Right}}, TChartKind::Velocity)),
                 "Графік v(t). Черепаха: старт -12,5 м, праворуч");
        QCOMPARE(Text(ChartTitle(TRace{}, TChartKind::Place)), "Графік x(t). Тваринок немає");
    }

    // A Ukrainian locale writes "2,25" and reads "12.5" as 12 through the C
    // library; the race texts must read and write the same under it as
    // under any other.
    void textsIgnoreLocale() {
        TStartReading dot;
        TStartReading comma;
        std::string decimal;
        std::string duration;
        TAxisScale axis;
        {
            const velitra::testing::CommaLocale locale;
            QVERIFY2(locale.Active(), VELITRA_COMMA_LOCALE
                     " locale missing (LOCPATH should point at the generated one)");
            dot = ReadStartCoordinate("12.5");
            comma = ReadStartCoordinate("-1 000,25");
            decimal = DecimalText(8.3333, 2);
            duration = DurationText(69.767);
            axis = ChooseAxis(TAxisQuantity::Place, 0.0, 0.3, 4);
        }
        QCOMPARE(Exact(dot.Metres), Exact(12.5));
        QCOMPARE(Exact(comma.Metres), Exact(-1000.25));
        QCOMPARE(Text(decimal), "8,33");
        QCOMPARE(Text(duration), "1 хв 9,77 с");
        QCOMPARE(Text(axis.Labels.back()), "0,3");
    }
};

QTEST_APPLESS_MAIN(TestRaceText)
#include "tst_racetext.moc"
