// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/MotionTable.h"
#include "race/tests/RaceFixtures.h"

#include <QTest>
#include <limits>
#include <stdexcept>

using namespace velitra;
using namespace velitra::testing;

namespace {

QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace

class TestMotionTable : public QObject {
    Q_OBJECT

  private slots:
    void stepAndRows_data() {
        QTest::addColumn<double>("span"); // seconds
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("second"); // seconds: the second row's time
        QTest::addColumn<QString>("secondText");
        QTest::addColumn<double>("last"); // seconds: the last row's time
        QTest::newRow("short span: 1 s steps") << 3.0 << "с" << 4 << 1.0 << "1" << 3.0;
        QTest::newRow("20 s: 20 steps of 1 s") << 20.0 << "с" << 21 << 1.0 << "1" << 20.0;
        QTest::newRow("21 s: 2 s steps") << 21.0 << "с" << 11 << 2.0 << "2" << 20.0;
        QTest::newRow("5 min in seconds") << 300.0 << "с" << 16 << 20.0 << "20" << 300.0;
        QTest::newRow("just past 5 min: half minutes")
            << 301.0 << "хв" << 11 << 30.0 << "0,5" << 300.0;
        QTest::newRow("an hour: 5 min steps") << 3600.0 << "хв" << 13 << 300.0 << "5" << 3600.0;
        QTest::newRow("a day: 100 min steps")
            << 86400.0 << "хв" << 15 << 6000.0 << "100" << 84000.0;
    }
    void stepAndRows() {
        QFETCH(double, span);
        QFETCH(QString, unit);
        QFETCH(int, rows);
        QFETCH(double, second);
        QFETCH(QString, secondText);
        QFETCH(double, last);
        const TMotionTable table = MakeMotionTable(TRace{{Hare, 0.0, Right}}, span);
        QCOMPARE(Text(table.Units.Time.Name), unit);
        QCOMPARE(table.Times.size(), std::size_t(rows));
        QCOMPARE(table.Places.size(), std::size_t(rows));
        QCOMPARE(Exact(table.Times.front()), Exact(0.0));
        QCOMPARE(Exact(table.Times[1]), Exact(second));
        QCOMPARE(Text(table.CellText(1, 0)), secondText);
        QCOMPARE(Exact(table.Times.back()), Exact(last));
        QCOMPARE(Text(table.Columns.front()), "t, " + unit);
    }

    // The row a moment falls in, over 5 min in steps of 20 s (16 rows).
    void rowAt_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("row");
        QTest::newRow("the start") << 0.0 << 0;
        QTest::newRow("before the start") << -3.0 << 0;
        QTest::newRow("between two rows") << 39.9 << 1;
        QTest::newRow("on a row") << 120.0 << 6;
        QTest::newRow("a hair short of a row") << 120.0 - 1e-9 << 6;
        QTest::newRow("just short of a row") << 119.99 << 5;
        QTest::newRow("the end") << 300.0 << 15;
        QTest::newRow("past the end") << 301.0 << 15;
    }
    void rowAt() {
        QFETCH(double, seconds);
        QFETCH(int, row);
        const TMotionTable table = MakeMotionTable(TRace{{Hare, 0.0, Right}}, 300.0);
        QCOMPARE(table.RowAt(seconds), std::size_t(row));
    }

    void spanShorterThanASecond() {
        const TMotionTable table = MakeMotionTable(TRace{{Hare, 5.0, Left}}, 0.5);
        QCOMPARE(table.Times.size(), std::size_t(1));
        QCOMPARE(Text(table.CellText(0, 0)), "0");
        QCOMPARE(Text(table.CellText(0, 1)), "5");
    }

    void meetingOnATableRow() {
        const TRace race{{Hare, 0.0, Right}, {Elephant, 280.0, Right}};
        const TMotionTable table = MakeMotionTable(race, 300.0);
        const TMeeting meeting = FindMeetings(race).at(0);
        const std::size_t row = 6; // 6 steps of 20 s
        QCOMPARE(Exact(table.Times[row]), Exact(meeting.Time));
        QCOMPARE(Exact(table.Places[row][0]), Exact(meeting.Place));
        QCOMPARE(Exact(table.Places[row][1]), Exact(meeting.Place));
        QCOMPARE(Text(table.CellText(row, 0)), "120");
        QCOMPARE(Text(table.CellText(row, 1)), "1000");
        QCOMPARE(Text(table.CellText(row, 2)), "1000");
        // The rows either side: Зайчик behind, then ahead.
        QVERIFY(table.Places[row - 1][0] < table.Places[row - 1][1]);
        QVERIFY(table.Places[row + 1][0] > table.Places[row + 1][1]);
    }

    void csv_data() {
        QTest::addColumn<TRace>("race");
        QTest::addColumn<double>("span"); // seconds
        QTest::addColumn<QByteArray>("csv");
        QTest::newRow("decimal comma, minus, three runners")
            << TRace{{Hare, 0.0, Right}, {Elephant, 280.0, Right}, {Wolf, 0.0, Left}} << 3.0
            << QByteArray("\xEF\xBB\xBF"
                          "t, с;Зайчик, x, м;Слон, x, м;Вовк, x, м\r\n"
                          "0;0;280;0\r\n"
                          "1;8,33;286;-3,67\r\n"
                          "2;16,67;292;-7,33\r\n"
                          "3;25;298;-11\r\n");
        QTest::newRow("half minutes, one animal twice")
            << TRace{{Turtle, 0.0, Right}, {Turtle, -0.5, Left}} << 330.0
            << QByteArray("\xEF\xBB\xBF"
                          "t, хв;Черепаха 1, x, м;Черепаха 2, x, м\r\n"
                          "0,0;0;-0,5\r\n"
                          "0,5;4;-4,5\r\n"
                          "1,0;8;-8,5\r\n"
                          "1,5;12;-12,5\r\n"
                          "2,0;16;-16,5\r\n"
                          "2,5;20;-20,5\r\n"
                          "3,0;24;-24,5\r\n"
                          "3,5;28;-28,5\r\n"
                          "4,0;32;-32,5\r\n"
                          "4,5;36;-36,5\r\n"
                          "5,0;40;-40,5\r\n"
                          "5,5;44;-44,5\r\n");
        QTest::newRow("nobody runs") << TRace{} << 2.0
                                     << QByteArray("\xEF\xBB\xBF"
                                                   "t, с\r\n0\r\n1\r\n2\r\n");
    }
    void csv() {
        QFETCH(TRace, race);
        QFETCH(double, span);
        QFETCH(QByteArray, csv);
        QCOMPARE(Bytes(MotionTableCsv(MakeMotionTable(race, span))), csv);
    }

    // Черепаха beside Голуб for an hour: 8 m/min against 1500 m/min, each row
    // exact from its own time, written in kilometres as the place axis of
    // 90 km is.
    void turtleBesidePigeonForAnHour() {
        const TRace race{{Turtle, 0.0, Right}, {Pigeon, 0.0, Right}};
        const TMotionTable table = MakeMotionTable(race, 3600.0);
        QCOMPARE(table.Times.size(), std::size_t(13));
        for (std::size_t row = 0; row < table.Times.size(); ++row) {
            const double minutes = 5.0 * double(row);
            QCOMPARE(Exact(table.Times[row]), Exact(60.0 * minutes));
            QCOMPARE(Exact(table.Places[row][0]), Exact(8.0 * minutes));
            QCOMPARE(Exact(table.Places[row][1]), Exact(1500.0 * minutes));
        }
        const QList<QByteArray> lines = Bytes(MotionTableCsv(table)).split('\n');
        QCOMPARE(lines.size(), 15); // heading, 13 rows and the empty rest after the last CR LF
        QCOMPARE(lines[0], QByteArray("\xEF\xBB\xBFt, хв;Черепаха, x, км;Голуб, x, км\r"));
        QCOMPARE(lines[1], QByteArray("0;0;0\r"));
        QCOMPARE(lines[2], QByteArray("5;0,04;7,5\r"));
        QCOMPARE(lines[13], QByteArray("60;0,48;90\r"));
    }

    void refusesWhatIsNoSpan_data() {
        QTest::addColumn<double>("span");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -60.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    }
    void refusesWhatIsNoSpan() {
        QFETCH(double, span);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 MakeMotionTable(TRace{{Hare, 0.0, Right}}, span));
    }

    // The row a meeting falls on, found within the table's millionth of a
    // second: a meeting worked out in floating point is rarely the row's
    // time to the last bit. None for a meeting between rows.
    void meetingRow_data() {
        QTest::addColumn<TRace>("race");
        QTest::addColumn<double>("span");    // seconds
        QTest::addColumn<double>("rowTime"); // seconds; -1 for no row
        QTest::newRow("catch-up at 2 min")
            << TRace{{Hare, 0.0, Right}, {Elephant, 280.0, Right}} << 300.0 << 120.0;
        // 28 m closed at 1,8(6) m/s: 15 s, a hair off in binary.
        QTest::newRow("Метелик catches up at 15 s")
            << TRace{{Butterfly, 4.56, Right}, {Turtle, 32.56, Right}} << 60.0 << 15.0;
        QTest::newRow("toward at 1 min 9,77 s: between rows")
            << TRace{{Hare, 0.0, Right}, {Elephant, 1000.0, Left}} << 300.0 << -1.0;
        QTest::newRow("in minutes: 2,5 min")
            << TRace{{Butterfly, 0.0, Right}, {Turtle, 280.0, Right}} << 600.0 << 150.0;
    }
    void meetingRow() {
        QFETCH(TRace, race);
        QFETCH(double, span);
        QFETCH(double, rowTime);
        const TMotionTable table = MakeMotionTable(race, span);
        const std::vector<TMeeting> meetings = FindMeetings(race, span);
        QCOMPARE(meetings.size(), std::size_t(1));
        const std::optional<std::size_t> row = table.RowOn(meetings.front().Time);
        QCOMPARE(row.has_value(), rowTime >= 0.0);
        if (row) {
            QCOMPARE(Exact(table.Times[*row]), Exact(rowTime));
        }
    }

    void rowOnKeepsToTheTolerance_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("rowTime"); // seconds; -1 for no row
        QTest::newRow("exact") << 20.0 << 20.0;
        QTest::newRow("a hair early") << 20.0 - 1e-9 << 20.0;
        QTest::newRow("a hair late") << 20.0 + 1e-9 << 20.0;
        QTest::newRow("a thousandth late") << 20.001 << -1.0;
        QTest::newRow("a thousandth early") << 19.999 << -1.0;
        QTest::newRow("before the start") << -1.0 << -1.0;
        QTest::newRow("past the last row") << 400.0 << -1.0;
    }
    void rowOnKeepsToTheTolerance() {
        QFETCH(double, seconds);
        QFETCH(double, rowTime);
        const TMotionTable table = MakeMotionTable(TRace{{Hare, 0.0, Right}}, 300.0);
        const std::optional<std::size_t> row = table.RowOn(seconds);
        QCOMPARE(row.has_value(), rowTime >= 0.0);
        if (row) {
            QCOMPARE(Exact(table.Times[*row]), Exact(rowTime));
        }
    }

    void cellOutsideTheTable() {
        const TMotionTable table = MakeMotionTable(TRace{{Hare, 0.0, Right}}, 3.0);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, table.CellText(4, 0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, table.CellText(0, 2));
    }
};

QTEST_APPLESS_MAIN(TestMotionTable)
#include "tst_motiontable.moc"
