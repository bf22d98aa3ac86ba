// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/AxisScale.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

using namespace velitra;

Q_DECLARE_METATYPE(TAxisQuantity)

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Exact(double value) {
    return QString::number(value, 'g', 17);
}

QString Joined(const std::vector<std::string>& labels) {
    QStringList texts;
    for (const std::string& label : labels) {
        texts << Text(label);
    }
    return texts.join('|');
}

// The round step just below `step`.
TRoundStep Previous(const TRoundStep& step) {
    switch (step.Mantissa) {
    case 5:
        return {2, step.Exponent};
    case 2:
        return {1, step.Exponent};
    default:
        return {5, step.Exponent - 1};
    }
}

// How many ticks a step needs to cover [low, high], counted independently
// of the model: multiples of the step from the one at or below low to the
// one at or above high, with a little room for rounding.
long long TicksNeeded(double low, double high, double step) {
    const double slack = 1e-9;
    return static_cast<long long>(std::ceil(high / step - slack) - std::floor(low / step + slack)) +
           1;
}

} // namespace

class TestAxisScale : public QObject {
    Q_OBJECT

  private slots:
    void roundStepAtLeast_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("mantissa");
        QTest::addColumn<int>("exponent");
        QTest::newRow("one") << 1.0 << 1 << 0;
        QTest::newRow("exactly two tenths") << 0.2 << 2 << -1;
        QTest::newRow("just past two tenths") << 0.21 << 5 << -1;
        QTest::newRow("three tenths") << 0.3 << 5 << -1;
        QTest::newRow("seven") << 7.0 << 1 << 1;
        QTest::newRow("a thousand") << 1000.0 << 1 << 3;
        QTest::newRow("just past a thousand") << 1000.5 << 2 << 3;
        QTest::newRow("tiny") << 0.00015 << 2 << -4;
        QTest::newRow("huge") << 2.5e9 << 5 << 9;
    }
    void roundStepAtLeast() {
        QFETCH(double, value);
        QFETCH(int, mantissa);
        QFETCH(int, exponent);
        const TRoundStep step = TRoundStep::AtLeast(value);
        QCOMPARE(step.Mantissa, mantissa);
        QCOMPARE(step.Exponent, exponent);
    }

    void multiples_data() {
        QTest::addColumn<int>("mantissa");
        QTest::addColumn<int>("exponent");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("three tenths, no noise") << 1 << -1 << 3 << 0.3 << "0,3";
        QTest::newRow("decimals kept") << 5 << -1 << 2 << 1.0 << "1,0";
        QTest::newRow("zero with decimals") << 1 << -2 << 0 << 0.0 << "0,00";
        QTest::newRow("zero whole") << 5 << 2 << 0 << 0.0 << "0";
        QTest::newRow("negative tiny") << 2 << -4 << -1 << -0.0002 << "-0,0002";
        QTest::newRow("negative hundreds") << 5 << 2 << -3 << -1500.0 << "-1500";
        QTest::newRow("thousands") << 2 << 3 << 7 << 14000.0 << "14000";
        QTest::newRow("seven tenths") << 1 << -1 << 7 << 0.7 << "0,7";
    }
    void multiples() {
        QFETCH(int, mantissa);
        QFETCH(int, exponent);
        QFETCH(int, count);
        QFETCH(double, value);
        QFETCH(QString, text);
        const TRoundStep step{mantissa, exponent};
        QCOMPARE(Exact(step.Multiple(count)), Exact(value));
        QCOMPARE(Text(step.MultipleText(count)), text);
    }

    void minutesInSecondsAreExact() {
        // Half a minute and a tenth of a minute times 60, as a table in
        // minutes places its rows: 30 s and 6 s, not 6.000000000000001 s.
        QCOMPARE(Exact(TRoundStep{5, -1}.Multiple(1, 60)), Exact(30.0));
        QCOMPARE(Exact(TRoundStep{1, -1}.Multiple(7, 60)), Exact(42.0));
        QCOMPARE(Exact(TRoundStep{2, -1}.Multiple(3, 1000)), Exact(600.0));
    }

    void chooseAxis_data() {
        QTest::addColumn<TAxisQuantity>("quantity");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<double>("low");  // seconds or metres
        QTest::addColumn<double>("high"); // seconds or metres
        const TAxisQuantity place = TAxisQuantity::Place;
        const TAxisQuantity time = TAxisQuantity::Time;
        QTest::newRow("a kilometre") << place << 0.0 << 1000.0 << 6 << "м"
                                     << "0|200|400|600|800|1000" << 0.0 << 1000.0;
        QTest::newRow("tenths without noise") << place << 0.1 << 0.3 << 3 << "м"
                                              << "0,1|0,2|0,3" << 0.1 << 0.3;
        // 0.7 / 0.1 and 1.1 / 0.1 come out a hair off 7 and 11 in binary;
        // they are still ticks of their own, not a reason for a coarser step.
        QTest::newRow("tenths a hair off in binary") << place << 0.7 << 1.1 << 6 << "м"
                                                     << "0,7|0,8|0,9|1,0|1,1" << 0.7 << 1.1;
        QTest::newRow("tiny") << place << 0.0 << 0.0007 << 5 << "м"
                              << "0,0000|0,0002|0,0004|0,0006|0,0008" << 0.0 << 0.0008;
        QTest::newRow("tiny negative") << place << -0.0003 << -0.0001 << 3 << "м"
                                       << "-0,0003|-0,0002|-0,0001" << -0.0003 << -0.0001;
        QTest::newRow("across zero") << place << -1250.0 << 300.0 << 5 << "м"
                                     << "-1500|-1000|-500|0|500" << -1500.0 << 500.0;
        QTest::newRow("all below zero") << place << -900.0 << -100.0 << 5 << "м"
                                        << "-1000|-500|0" << -1000.0 << 0.0;
        QTest::newRow("5000 m still metres") << place << 0.0 << 5000.0 << 6 << "м"
                                             << "0|1000|2000|3000|4000|5000" << 0.0 << 5000.0;
        QTest::newRow("past 5000 m in kilometres") << place << 0.0 << 5000.5 << 6 << "км"
                                                   << "0|2|4|6" << 0.0 << 6000.0;
        QTest::newRow("Голуб's hour") << place << 0.0 << 90000.0 << 6 << "км"
                                      << "0|20|40|60|80|100" << 0.0 << 100000.0;
        QTest::newRow("the whole track") << place << -100000.0 << 100000.0 << 5 << "км"
                                         << "-100|-50|0|50|100" << -100000.0 << 100000.0;
        QTest::newRow("far below zero in kilometres") << place << -7200.0 << -5100.0 << 4 << "км"
                                                      << "-8|-7|-6|-5" << -8000.0 << -5000.0;
        QTest::newRow("one value") << place << 1000.0 << 1000.0 << 3 << "м"
                                   << "1000,0|1000,5|1001,0" << 1000.0 << 1001.0;
        QTest::newRow("two minutes in seconds") << time << 0.0 << 120.0 << 7 << "с"
                                                << "0|20|40|60|80|100|120" << 0.0 << 120.0;
        QTest::newRow("300 s still seconds") << time << 0.0 << 300.0 << 7 << "с"
                                             << "0|50|100|150|200|250|300" << 0.0 << 300.0;
        QTest::newRow("301 s in minutes") << time << 0.0 << 301.0 << 6 << "хв"
                                          << "0|2|4|6" << 0.0 << 360.0;
        QTest::newRow("an hour in minutes") << time << 0.0 << 3600.0 << 7 << "хв"
                                            << "0|10|20|30|40|50|60" << 0.0 << 3600.0;
        QTest::newRow("half a minute steps") << time << 0.0 << 400.0 << 16 << "хв"
                                             << "0,0|0,5|1,0|1,5|2,0|2,5|3,0|3,5|4,0|4,5|5,0|"
                                                "5,5|6,0|6,5|7,0"
                                             << 0.0 << 420.0;
        QTest::newRow("months in minutes") << time << 0.0 << 1e7 << 5 << "хв"
                                           << "0|50000|100000|150000|200000" << 0.0 << 12e6;
        QTest::newRow("fewer ticks than wanted") << time << 0.0 << 1.0 << 4 << "с"
                                                 << "0,0|0,5|1,0" << 0.0 << 1.0;
        QTest::newRow("three ticks across zero") << place << -10.04 << 1.35 << 3 << "м"
                                                 << "-20|0|20" << -20.0 << 20.0;
    }
    void chooseAxis() {
        QFETCH(TAxisQuantity, quantity);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, wanted);
        QFETCH(QString, unit);
        QFETCH(QString, labels);
        QFETCH(double, low);
        QFETCH(double, high);
        const TAxisScale axis = ChooseAxis(quantity, min, max, wanted);
        QCOMPARE(Text(axis.Unit.Name), unit);
        QCOMPARE(Joined(axis.Labels), labels);
        QCOMPARE(Exact(axis.Low), Exact(low));
        QCOMPARE(Exact(axis.High), Exact(high));
        QCOMPARE(axis.Ticks.size(), axis.Labels.size());
        QCOMPARE(Exact(axis.Ticks.front()), Exact(low));
        QCOMPARE(Exact(axis.Ticks.back()), Exact(high));
    }

    // Over many ranges: the axis covers the data with no more ticks than
    // wanted, each label names its tick, and no finer round step would do.
    void axisIsTheFinestThatCovers() {
        std::mt19937_64 random(20260117);
        std::uniform_real_distribution<double> exponent(-4.0, 5.0);
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        std::uniform_int_distribution<int> wanted(MinAxisTicks, 12);
        for (int trial = 0; trial < 2000; ++trial) {
            const double scale = std::pow(10.0, exponent(random));
            const double min = unit(random) * scale;
            const double max = min + std::fabs(unit(random)) * scale;
            const TAxisQuantity quantity = trial % 2 ? TAxisQuantity::Time : TAxisQuantity::Place;
            const int count = wanted(random);
            const TAxisScale axis = ChooseAxis(quantity, min, max, count);
            const QByteArray context = QByteArray::number(min, 'g', 17) + " .. " +
                                       QByteArray::number(max, 'g', 17) + ", " +
                                       QByteArray::number(count) + " ticks";
            const double step = axis.Step.Value(); // in the label unit
            const double size = axis.Unit.Size;
            const double onTick = 1e-9 * step * size; // counts as on a tick
            QVERIFY2(axis.Low <= min + onTick && axis.High >= max - onTick, context);
            QVERIFY2(axis.Ticks.size() >= 2 && axis.Ticks.size() <= std::size_t(count), context);
            QVERIFY2(axis.Step.Mantissa == 1 || axis.Step.Mantissa == 2 || axis.Step.Mantissa == 5,
                     context);
            for (std::size_t i = 0; i < axis.Ticks.size(); ++i) {
                const double label = QString(Text(axis.Labels[i])).replace(',', '.').toDouble();
                QVERIFY2(std::fabs(label * size - axis.Ticks[i]) <= onTick, context);
                if (i > 0) {
                    QVERIFY2(std::fabs(axis.Ticks[i] - axis.Ticks[i - 1] - step * size) <= onTick,
                             context);
                }
            }
            const double finer = Previous(axis.Step).Value();
            QVERIFY2(TicksNeeded(min / size, max / size, finer) > count, context);
        }
    }

    void refusesWhatCannotBeDrawn_data() {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("wanted");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("two ticks") << 0.0 << 1.0 << MinAxisTicks - 1;
        QTest::newRow("too many ticks") << 0.0 << 1.0 << MaxAxisTicks + 1;
        QTest::newRow("upside down") << 1.0 << 0.0 << 5;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1.0 << 5;
        QTest::newRow("infinite") << 0.0 << inf << 5;
        QTest::newRow("beyond 1e300") << -1e301 << 0.0 << 5;
    }
    void refusesWhatCannotBeDrawn() {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, wanted);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 ChooseAxis(TAxisQuantity::Place, min, max, wanted));
    }

    void roundStepNeedsAPositiveSize() {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TRoundStep::AtLeast(0.0));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TRoundStep::AtLeast(-1.0));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 TRoundStep::AtLeast(std::numeric_limits<double>::quiet_NaN()));
    }
};

QTEST_APPLESS_MAIN(TestAxisScale)
#include "tst_axisscale.moc"
