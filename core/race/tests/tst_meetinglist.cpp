// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/MeetingList.h"
#include "race/tests/RaceFixtures.h"

#include <QTest>

using namespace velitra;
using namespace velitra::testing;

Q_DECLARE_METATYPE(velitra::TListRoom)
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// The four animals of a crowded lesson: six meetings in 5 min.
TRace FourAnimals() {
    return {{Butterfly, 600.0, Right},
            {Hare, 0.0, Right},
            {Wolf, 1500.0, Left},
            {Elephant, 280.0, Right}};
}

} // namespace

class TestMeetingList : public QObject {
    Q_OBJECT

  private slots:
    // Rooms as the chart has them: 365 × 340 at the window's design size,
    // its legend in two rows; 736 × 528 in full screen on 1920 × 1080.
    void layOut_data() {
        QTest::addColumn<TListRoom>("room");
        QTest::addColumn<std::vector<double>>("whole");
        QTest::addColumn<std::vector<double>>("brief");
        QTest::addColumn<int>("entry"); // TListEntry
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("shown");
        const std::vector<double> six(6, 240.0);
        const std::vector<double> sixBrief(6, 110.0);
        QTest::newRow("no meetings") << TListRoom{365, 340, 116, 18, 12} << std::vector<double>{}
                                     << std::vector<double>{} << 0 << 0 << 0 << 0;
        QTest::newRow("whole, one a row")
            << TListRoom{400, 500, 100, 20, 12} << std::vector<double>(3, 300.0)
            << std::vector<double>(3, 120.0) << 0 << 1 << 3 << 3;
        QTest::newRow("whole, in two columns")
            << TListRoom{700, 600, 100, 20, 10} << std::vector<double>(6, 300.0) << sixBrief << 0
            << 2 << 3 << 6;
        // Six whole rows would leave the plot a third of the chart.
        QTest::newRow("short, in three columns")
            << TListRoom{365, 500, 140, 18, 12} << six << sixBrief << 1 << 3 << 2 << 6;
        QTest::newRow("the widest entry sets the columns")
            << TListRoom{365, 500, 140, 18, 12} << six
            << std::vector<double>{110, 110, 170, 110, 110, 110} << 1 << 2 << 3 << 6;
        // Room for one row: one short entry and, beside it, the note.
        QTest::newRow("design size, truncated")
            << TListRoom{349, 340, 116, 18, 12} << six << std::vector<double>(6, 160.0) << 1 << 2
            << 1 << 1;
        QTest::newRow("full screen, truncated")
            << TListRoom{736, 528, 152, 28, 18} << std::vector<double>(6, 458.0)
            << std::vector<double>(6, 240.0) << 1 << 2 << 2 << 3;
        QTest::newRow("too low for a row, the note still written")
            << TListRoom{349, 200, 150, 18, 12} << six << std::vector<double>(6, 160.0) << 1 << 2
            << 1 << 1;
        QTest::newRow("too low, but one row holds them all")
            << TListRoom{349, 200, 150, 18, 12} << std::vector<double>(2, 240.0)
            << std::vector<double>(2, 100.0) << 1 << 2 << 1 << 2;
        QTest::newRow("a narrow chart: one column")
            << TListRoom{80, 2000, 100, 18, 12} << std::vector<double>(3, 240.0)
            << std::vector<double>(3, 110.0) << 0 << 1 << 3 << 3;
    }
    void layOut() {
        QFETCH(TListRoom, room);
        QFETCH(std::vector<double>, whole);
        QFETCH(std::vector<double>, brief);
        const double note = 130.0;
        const TMeetingList list = LayOutMeetingList(room, whole, brief, note);
        QFETCH(int, entry);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, shown);
        QCOMPARE(int(list.Entry), entry);
        QCOMPARE(list.Columns, columns);
        QCOMPARE(list.Rows, rows);
        QCOMPARE(int(list.Shown), shown);
        QCOMPARE(list.Height, rows * room.RowHeight);
        if (whole.empty()) {
            return;
        }
        // Every cell within the width, unless one alone is wider.
        if (list.Columns > 1) {
            QVERIFY(list.Columns * list.ColumnWidth + (list.Columns - 1) * room.ColumnGap <=
                    room.Width);
        }
        // The plot keeps its share wherever a row of the list is spared.
        if (room.Taken + room.RowHeight <= room.Height * (1 - LeastPlotShare)) {
            QVERIFY(room.Taken + list.Height <= room.Height * (1 - LeastPlotShare));
        }
        // Every meeting is in a cell or told by the note, which has one.
        const std::size_t cells = std::size_t(list.Columns * list.Rows);
        QVERIFY(list.Shown == whole.size() || list.Shown < cells);
        const TListCell last =
            ListCell(list, list.Shown == whole.size() ? list.Shown - 1 : list.Shown);
        QVERIFY(last.Row < list.Rows && last.Column < list.Columns);
    }

    void listCellsGoAlongTheRows() {
        const TMeetingList list{TListEntry::Short, 3, 2, 6, 100, 36};
        QCOMPARE(ListCell(list, 0).Row, 0);
        QCOMPARE(ListCell(list, 2).Column, 2);
        QCOMPARE(ListCell(list, 3).Row, 1);
        QCOMPARE(ListCell(list, 3).Column, 0);
    }

    void note_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("note");
        QTest::newRow("one left") << 5 << 6 << "6: клацніть номер";
        QTest::newRow("several left") << 1 << 6 << "2–6: клацніть номер";
        QTest::newRow("none shown") << 0 << 2 << "1–2: клацніть номер";
    }
    void note() {
        QFETCH(int, shown);
        QFETCH(int, total);
        QFETCH(QString, note);
        QCOMPARE(Text(MoreMeetingsNote(std::size_t(shown), std::size_t(total))), note);
    }

    // The reading at the cursor tells the meeting it stands on, once the
    // run has reached it; a hair off is another moment.
    void meetingAtCursor_data() {
        QTest::addColumn<double>("cursor");
        QTest::addColumn<int>("reached");
        QTest::addColumn<QString>("said");
        QTest::newRow("the first") << 80.0 << 6 << "Зустріч 1: Слон і Метелик: 80 с, 760 м";
        QTest::newRow("worked out, not round")
            << 1800.0 / 19.0 << 6 << "Зустріч 2: Зайчик і Метелик: 94,74 с, 789,47 м";
        QTest::newRow("one among close ones")
            << 125.0 << 6 << "Зустріч 4: Зайчик і Вовк: 125 с, 1041,67 м";
        QTest::newRow("not reached yet") << 125.0 << 3 << "";
        QTest::newRow("a second off") << 81.0 << 6 << "";
        QTest::newRow("a thousandth off") << 80.001 << 6 << "";
    }
    void meetingAtCursor() {
        QFETCH(double, cursor);
        QFETCH(int, reached);
        QFETCH(QString, said);
        const TRace race = FourAnimals();
        const std::vector<TMeeting> meetings = FindMeetings(race, 300.0);
        QCOMPARE(meetings.size(), std::size_t(6));
        const std::optional<std::string> text =
            MeetingAtCursor(race, meetings, std::size_t(reached), cursor, RaceUnits(race, 300.0));
        QCOMPARE(text ? Text(*text) : QString(), said);
    }

    void shortEntry() {
        const TRace race = FourAnimals();
        const std::vector<TMeeting> meetings = FindMeetings(race, 300.0);
        QCOMPARE(Text(MeetingWhenWhere(meetings[3], RaceUnits(race, 300.0))), "125 с, 1041,67 м");
        QCOMPARE(Text(MeetingNumber(3)), "4");
    }
};

QTEST_APPLESS_MAIN(TestMeetingList)
#include "tst_meetinglist.moc"
