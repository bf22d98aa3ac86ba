// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/tests/RaceFixtures.h"
#include "tasks/Tasks.h"

#include <QTest>

using namespace velitra;
using velitra::testing::Text;

Q_DECLARE_METATYPE(velitra::TTask)
Q_DECLARE_METATYPE(velitra::TAxisScale)

namespace {

// Animals by their index in the table: 2 flies 300 m/min, 6 runs 500 m/min.
constexpr int Bee = 2;
constexpr int Hare = 6;

// An axis of `count` ticks a step apart from zero, labelled in its unit as
// the chart's axes are: half-minute steps read "0,0", "0,5", "1,0"…
TAxisScale Axis(TAxisUnit unit, TRoundStep step, int count) {
    TAxisScale axis{unit, step, 0.0, 0.0, {}, {}};
    for (int k = 0; k < count; ++k) {
        axis.Ticks.push_back(step.Multiple(k, unit.Size));
        axis.Labels.push_back(step.MultipleText(k));
    }
    axis.High = axis.Ticks.back();
    return axis;
}

const TAxisScale TwentySeconds = Axis({"с", 1}, {2, 1}, 7);  // 0..120 s
const TAxisScale HalfMinutes = Axis({"хв", 60}, {5, -1}, 5); // 0..2 хв
const TAxisScale HundredMetres = Axis({"м", 1}, {1, 2}, 7);  // 0..600 м

TTask GraphTask(const TAxisScale& time, double span, std::vector<TChartLine> lines,
                TChartQuantity shows = TChartQuantity::Place,
                const TAxisScale& up = HundredMetres) {
    TTask task;
    task.Kind = TTaskKind::GraphSpeed;
    task.Chart = TTaskChart{span, time, up, span, 0.0, shows, std::move(lines)};
    return task;
}

} // namespace

class TestTaskChart : public QObject {
    Q_OBJECT

  private slots:
    // The tick a point the pupil asks about is read at: the nearest, the
    // lower of two as near, the end ones beyond the axis.
    void nearestTick_data() {
        QTest::addColumn<TAxisScale>("axis");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("tick");
        QTest::newRow("on a tick") << TwentySeconds << 40.0 << 2;
        QTest::newRow("a hair below a tick") << TwentySeconds << 39.999999 << 2;
        QTest::newRow("nearer the lower") << TwentySeconds << 49.0 << 2;
        QTest::newRow("nearer the upper") << TwentySeconds << 51.0 << 3;
        QTest::newRow("half way: the lower") << TwentySeconds << 50.0 << 2;
        QTest::newRow("before the first") << TwentySeconds << -15.0 << 0;
        QTest::newRow("beyond the last") << TwentySeconds << 1000.0 << 6;
        QTest::newRow("minutes, in seconds") << HalfMinutes << 90.0 << 3;
        QTest::newRow("metres") << HundredMetres << 580.0 << 6;
    }
    void nearestTick() {
        QFETCH(TAxisScale, axis);
        QFETCH(double, value);
        QFETCH(int, tick);
        QCOMPARE(NearestTick(axis, value), std::size_t(tick));
    }

    void axisWithoutTicksIsRefused() {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, NearestTick(TAxisScale{}, 0.0));
    }

    // What a screen reader reads of the chart: the line's ends as the grid
    // labels them, and the grid's steps; nothing without a line to draw.
    void chartPicture_data() {
        QTest::addColumn<TTask>("task");
        QTest::addColumn<QString>("description");
        QTest::newRow("to the right, in seconds")
            << GraphTask(TwentySeconds, 60.0, {{"Зайчик", Hare, {{0, 100}, {60, 600}}}})
            << "Пряма від x = 100 м при t = 0 с до x = 600 м при t = 60 с. Лінії сітки — "
               "через кожні 20 с і 100 м.";
        QTest::newRow("to the left, in minutes")
            << GraphTask(HalfMinutes, 120.0, {{"Бджілка", Bee, {{0, 600}, {120, 0}}}})
            << "Пряма від x = 600 м при t = 0,0 хв до x = 0 м при t = 2,0 хв. Лінії сітки — "
               "через кожні 0,5 хв і 100 м.";
        QTest::newRow("a stop, then on")
            << GraphTask(TwentySeconds, 120.0,
                         {{"Зайчик", Hare, {{0, 0}, {40, 300}, {80, 300}, {120, 600}}}})
            << "Лінія від x = 0 м при t = 0 с до x = 300 м при t = 40 с, далі до x = 300 м при "
               "t = 80 с, далі до x = 600 м при t = 120 с. Лінії сітки — через кожні 20 с і "
               "100 м.";
        QTest::newRow("two lines, each named")
            << GraphTask(TwentySeconds, 60.0,
                         {{"Зайчик", Hare, {{0, 0}, {60, 600}}},
                          {"Велосипедист", 0, {{0, 600}, {60, 0}}}})
            << "Зайчик: пряма від x = 0 м при t = 0 с до x = 600 м при t = 60 с. Велосипедист: "
               "пряма від x = 600 м при t = 0 с до x = 0 м при t = 60 с. Лінії сітки — через "
               "кожні 20 с і 100 м.";
        QTest::newRow("v(t)")
            << GraphTask(TwentySeconds, 60.0, {{"Зайчик", Hare, {{0, 5}, {60, 5}}}},
                         TChartQuantity::Velocity, Axis({"м/с", 1}, {1, 0}, 7))
            << "Пряма від v = 5 м/с при t = 0 с до v = 5 м/с при t = 60 с. Лінії сітки — "
               "через кожні 20 с і 1 м/с.";
        TTask area = GraphTask(TwentySeconds, 120.0,
                               {{"Трамвай", 0, {{0, 4}, {40, 4}, {40, 10}, {120, 10}}}},
                               TChartQuantity::Velocity, Axis({"м/с", 1}, {2, 0}, 7));
        area.Chart->ShadedUntil = 80.0;
        QTest::newRow("v(t) with a jump, the area under it shaded")
            << area
            << "Лінія від v = 4 м/с при t = 0 с до v = 4 м/с при t = 40 с, далі до v = 10 м/с "
               "при t = 40 с, далі до v = 10 м/с при t = 120 с. Зафарбовано площу під лінією "
               "від t = 0 с до t = 80 с. Лінії сітки — через кожні 20 с і 2 м/с.";
        QTest::newRow("no chart") << TTask{} << QString();
        QTest::newRow("a chart without a line") << GraphTask(TwentySeconds, 60.0, {}) << QString();
    }
    void chartPicture() {
        QFETCH(TTask, task);
        QFETCH(QString, description);
        const std::optional<TTaskChartPicture> picture = TaskChartPicture(task);
        QCOMPARE(picture.has_value(), !description.isEmpty());
        if (picture) {
            QCOMPARE(Text(picture->Description), description);
            QCOMPARE(picture->Chart.SpanSeconds, task.Chart->SpanSeconds);
            QCOMPARE(picture->Chart.Lines.size(), task.Chart->Lines.size());
        }
    }
};

QTEST_APPLESS_MAIN(TestTaskChart)
#include "tst_taskchart.moc"
