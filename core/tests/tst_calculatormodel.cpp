// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "AnimalTable.h"
#include "CalculatorModel.h"

#include <QTest>
#include <array>

using namespace velitra;

// Drives the calculator's state the way a window would: choose an animal, choose units, pass the
// three time fields as typed, then read back texts and the outcome. The distance is kept in metres
// and is speed times time, while the way unit only affects how it is shown. Rows cover formatting,
// odd input and 32-bit extremes; the remaining tests check what survives a failed calculation, a
// change of animal or a reset. The two declarations let the outcome kind and time field be columns
// of test data.
Q_DECLARE_METATYPE(TOutcomeKind)
Q_DECLARE_METATYPE(TTimeField)

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}
// A plain literal would convert equally well to either overload and not compile, so callers pass a
// std::string or a view.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

CalculatorState WithAnimal(int index) {
    CalculatorState state;
    state.SelectAnimal(index);
    return state;
}

} // namespace

class TestCalculatorModel : public QObject {
    Q_OBJECT

  private slots:
    // Animal, units and distance are all moved off their starting values first, so a reset that
    // forgets one of them is caught.
    void initialState() {
        CalculatorState state;
        state.SelectAnimal(4);
        state.SetSpeedUnit(suKMGOD);
        state.ToggleWayUnit();
        QCOMPARE(state.CalculateWay("1", "", "").Kind, coDone);
        state.ResetState();
        QCOMPARE(state.CurrentAnimal(), 0);
        QCOMPARE(state.SpeedUnit(), suMHV);
        QCOMPARE(state.WayUnit(), wuKm);
        QCOMPARE(state.Way(), 0.0);
        QCOMPARE(Text(state.WayText()), "0.0000");
        QCOMPARE(Text(state.WayButtonCaption()), "Перевести в метри");
    }

    void speedText_data() {
        QTest::addColumn<int>("animal");
        QTest::addColumn<TSpeedUnit>("unit");
        QTest::addColumn<QString>("text");
        struct Row {
            const char* perSecond;
            const char* perMinute;
            const char* kmPerHour;
        };
        // Rows follow the table's order. Texts have two decimals and are padded on the left to six
        // characters, so 8 m/min reads "  8.00", while "1500.00" is longer and stays whole. Metres
        // per minute give km/h times 0.06: 1320 becomes 79.20.
        const std::array<Row, AnimalCount> rows{{
            {"  2.00", "120.00", "  7.20"},
            {"  5.00", "300.00", " 18.00"},
            {"  0.13", "  8.00", "  0.48"},
            {" 25.00", "1500.00", " 90.00"},
            {" 22.00", "1320.00", " 79.20"},
            {"  8.33", "500.00", " 30.00"},
            {"  3.67", "220.00", " 13.20"},
            {"  6.00", "360.00", " 21.60"},
        }};
        for (int index = 1; index <= AnimalCount; ++index) {
            const Row& row = rows[std::size_t(index - 1)];
            const QByteArray name = QByteArray::number(index);
            QTest::newRow(name + " m/s") << index << suMS << row.perSecond;
            QTest::newRow(name + " m/min") << index << suMHV << row.perMinute;
            QTest::newRow(name + " km/h") << index << suKMGOD << row.kmPerHour;
        }
    }
    void speedText() {
        QFETCH(int, animal);
        QFETCH(TSpeedUnit, unit);
        QFETCH(QString, text);
        CalculatorState state = WithAnimal(animal);
        state.SetSpeedUnit(unit);
        // If no speed comes back, the comparison fails showing "none" rather than reading an empty
        // optional.
        QCOMPARE(Text(state.SpeedText().value_or("none")), text);
    }

    void noAnimalGivesNoSpeedAndNoDistance() {
        CalculatorState state;
        for (TSpeedUnit unit : {suMS, suMHV, suKMGOD}) {
            state.SetSpeedUnit(unit);
            QVERIFY(!state.SpeedText().has_value());
        }
        // Two of these fields are unreadable, yet the outcome is the missing animal: that is
        // reported ahead of bad input.
        const CalcOutcome outcome = state.CalculateWay("abc", "1.5", "");
        QCOMPARE(outcome.Kind, coNoAnimal);
        QCOMPARE(state.Way(), 0.0);
    }

    void calculateWay_data() {
        QTest::addColumn<int>("animal");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<TOutcomeKind>("kind");
        QTest::addColumn<TTimeField>("field");
        QTest::addColumn<double>("way"); // metres
        QTest::addColumn<QString>("kilometres");
        QTest::addColumn<QString>("metres");
        // The pigeon makes 1500 m a minute, so one and a half minutes give 2250 m. The last two
        // columns are that same distance in each unit, with four decimals.
        QTest::newRow("pigeon 0 h 1 min 30 s") << 4 << "0"
                                               << "1"
                                               << "30" << coDone << tfHours << 2250.0 << "2.2500"
                                               << "2250.0000";
        QTest::newRow("three empty fields count as 0") << 4 << ""
                                                       << ""
                                                       << "" << coDone << tfHours << 0.0 << "0.0000"
                                                       << "0.0000";
        QTest::newRow("negative seconds accepted")
            << 4 << "0"
            << "0"
            << "-1" << coDone << tfHours << -25.0 << "-0.0250"
            << "-25.0000";
        QTest::newRow("wolf 7 s") << 7 << ""
                                  << ""
                                  << "7" << coDone << tfHours << 1540.0 / 60 << "0.0257"
                                  << "25.6667";
        // A leading dollar sign marks a hexadecimal number, as in Pascal, so this is 1 hour: 120 *
        // 60 = 7200 m.
        QTest::newRow("hexadecimal hours") << 1 << "$1"
                                           << "0"
                                           << "0" << coDone << tfHours << 7200.0 << "7.2000"
                                           << "7200.0000";
        // In whole numbers, 1000 h * 3600 s * 1500 m/min is 5400000000, above the 32-bit limit of
        // 2147483647, so the product needs a wider type.
        QTest::newRow("1000 hours pass the 32-bit product")
            << 4 << "1000"
            << "0"
            << "0" << coDone << tfHours << 90000000.0 << "90000.0000"
            << "90000000.0000";
        QTest::newRow("largest hours")
            << 4 << "2147483647"
            << ""
            << "" << coDone << tfHours << 193273528230000.0 << "193273528230.0000"
            << "193273528230000.0000";
        // Each field may reach the 32-bit limit on its own, and the sum must still be right:
        // 2147483647 times 90000 + 1500 + 25 metres is 196548440791675, well within what a double
        // holds exactly.
        QTest::newRow("all fields largest")
            << 4 << "2147483647"
            << "2147483647"
            << "2147483647" << coDone << tfHours << 196548440791675.0 << "196548440791.6750"
            << "196548440791675.0000";
        QTest::newRow("all fields smallest")
            << 4 << "-2147483648"
            << "-2147483648"
            << "-2147483648" << coDone << tfHours << -196548440883200.0 << "-196548440883.2000"
            << "-196548440883200.0000";
        QTest::newRow("hours 1.5") << 4 << "1.5"
                                   << "0"
                                   << "0" << coInvalidField << tfHours << 0.0 << "0.0000"
                                   << "0.0000";
        // An empty field counts as 0, but one holding only spaces is an error.
        QTest::newRow("minutes of spaces only")
            << 4 << "0"
            << "  "
            << "0" << coInvalidField << tfMinutes << 0.0 << "0.0000"
            << "0.0000";
        // Minutes and seconds are both bad here; fields are reported in the order hours, minutes,
        // seconds.
        QTest::newRow("first bad field wins")
            << 4 << "1"
            << "abc"
            << "z" << coInvalidField << tfMinutes << 0.0 << "0.0000"
            << "0.0000";
        QTest::newRow("seconds beyond 32 bits")
            << 4 << "0"
            << "0"
            << "2147483648" << coInvalidField << tfSeconds << 0.0 << "0.0000"
            << "0.0000";
    }
    void calculateWay() {
        QFETCH(int, animal);
        QFETCH(QString, hours);
        QFETCH(QString, minutes);
        QFETCH(QString, seconds);
        QFETCH(TOutcomeKind, kind);
        QFETCH(TTimeField, field);
        QFETCH(double, way);
        QFETCH(QString, kilometres);
        QFETCH(QString, metres);
        CalculatorState state = WithAnimal(animal);
        const CalcOutcome outcome =
            state.CalculateWay(hours.toStdString(), minutes.toStdString(), seconds.toStdString());
        QCOMPARE(outcome.Kind, kind);
        // Rows that succeed carry tfHours only to fill the column, so the field is compared just
        // for invalid input.
        if (kind == coInvalidField) {
            QCOMPARE(outcome.TimeField, field);
        }
        QCOMPARE(state.Way(), way);
        QCOMPARE(Text(state.WayText()), kilometres);
        // The toggle shows the stored distance in the other unit without a new calculation. It
        // leads to metres because a fresh state starts in kilometres.
        state.ToggleWayUnit();
        QCOMPARE(Text(state.WayText()), metres);
    }

    void failedCalculationKeepsLastDistance() {
        CalculatorState state = WithAnimal(4);
        QCOMPARE(state.CalculateWay("0", "1", "30").Kind, coDone);
        // The bad hours must be found before the stored distance is touched, otherwise 2250 would
        // be lost.
        QCOMPARE(state.CalculateWay("1.5", "0", "0").Kind, coInvalidField);
        QCOMPARE(state.Way(), 2250.0);
        QCOMPARE(state.CurrentAnimal(), 4);
    }

    void choosingAnotherAnimalKeepsDistanceAndUnits() {
        CalculatorState state = WithAnimal(4);
        state.SetSpeedUnit(suMS);
        state.ToggleWayUnit();
        QCOMPARE(state.CalculateWay("0", "1", "30").Kind, coDone);
        state.SelectAnimal(3);
        // The text still shows the pigeon's distance in metres; the turtle's speed counts only
        // from the next calculation, where 8 * 1.5 gives 12.
        QCOMPARE(Text(state.WayText()), "2250.0000");
        QCOMPARE(state.SpeedUnit(), suMS);
        QCOMPARE(state.WayUnit(), wuM);
        QCOMPARE(state.CalculateWay("0", "1", "30").Kind, coDone);
        QCOMPARE(Text(state.WayText()), "12.0000");
    }

    // The caption names the unit the next press leads to, not the one now shown.
    void togglingWayUnitSwapsCaption() {
        CalculatorState state;
        state.ToggleWayUnit();
        QCOMPARE(state.WayUnit(), wuM);
        QCOMPARE(Text(state.WayButtonCaption()), "Перевести в кілометри");
        state.ToggleWayUnit();
        QCOMPARE(state.WayUnit(), wuKm);
        QCOMPARE(Text(state.WayButtonCaption()), "Перевести в метри");
    }

    void selectingOutsideTableMeansNoAnimal() {
        CalculatorState state = WithAnimal(4);
        // An index past the table clears the choice instead of keeping the pigeon, so the later
        // calculation must find no animal.
        state.SelectAnimal(AnimalCount + 1);
        QCOMPARE(state.CurrentAnimal(), 0);
        QCOMPARE(state.CalculateWay("1", "", "").Kind, coNoAnimal);
    }
};

QTEST_APPLESS_MAIN(TestCalculatorModel)
#include "tst_calculatormodel.moc"
