// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the race window shows and reads out beyond the run itself: the
// units, the pictures on the track, motion in pieces, predicting, the
// slope tool, and what a screen reader gets.

#include "race/tests/RaceWindowFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

using namespace velitra;
using namespace velitra::testing;

class TestRaceTools : public RaceWindowTest {
    Q_OBJECT

  private slots:
    void init() { Begin(); }
    void cleanup() { End(); }

    // On v(t) the cursor reads the speeds, in metres per second beside a
    // time axis in seconds and per minute beside one in minutes: the slope
    // read off x(t) is the number v(t) shows.
    void velocityReadInTheTimeAxisUnit() {
        Control<QRadioButton>("RadioChartV")->click();
        CursorRight(3);
        QCOMPARE(Text("LabelReading"), "t = 40 с: Зайчик 8,33 м/с, Слон 6 м/с");
        auto* span = Control<QComboBox>("ComboSpan");
        span->setCurrentIndex(span->findData(600.0));
        QMetaObject::invokeMethod(span, "activated", Q_ARG(int, span->currentIndex()));
        QCOMPARE(Control<QTableWidget>("TableMotion")->horizontalHeaderItem(0)->text(), "t, хв");
        CursorRight(3);
        QCOMPARE(Text("LabelReading"), "t = 1 хв: Зайчик 500 м/хв, Слон 360 м/хв");
    }

    // The pictures keep to the track: at the start none covers the lanes'
    // names on the left, at the end none runs past the track's right edge.
    void picturesStayOnTheTrack() {
        QWidget* track = Control("RaceTrack");
        const auto band = [track](int left, int width) {
            const qreal scale = track->devicePixelRatioF(); // device pixels a pixel
            return track->grab().toImage().copy(
                QRect(QPoint(qRound(left * scale), 0), QSize(width, track->height()) * scale));
        };
        constexpr int NamesWidth = 100; // pixels: within the names' room
        const QImage namesAtStart = band(0, NamesWidth);
        StepTo("t = 2 хв");
        QCOMPARE(band(0, NamesWidth), namesAtStart);
        Click("ButtonStep"); // Зайчик at 1166,67 m of the track's 2500
        const QImage edgeMidway = band(track->width() - 6, 6);
        StepTo("t = 5 хв"); // Зайчик at the track's end
        QCOMPARE(band(track->width() - 6, 6), edgeMidway);
    }

    // Зайчик resting 1 min after 1 min, Слон starting 30 s late, both from
    // 0 m, as the teacher types it: the table and the saved file follow the
    // legs to the last printed digit, and a leg mistyped stops the race.
    void legsTypedShowTheStop() {
        auto* hareLegs = Control<QLineEdit>("EditLegs6");
        hareLegs->setText("летить");
        QCOMPARE(Text("LabelProblem"), "Зайчик: Пишіть так: біжить 1 хв; стоїть 30 с; назад");
        QVERIFY(!Control("ButtonStart")->isEnabled());
        QCOMPARE(hareLegs->accessibleDescription(), Text("LabelProblem").section(": ", 1));
        hareLegs->setText("стоїть 1 хв після 1 хв");
        Control<QLineEdit>("EditLegs8")->setText("старт через 30 с");
        Control<QLineEdit>("EditStart8")->setText("0");
        QVERIFY(Text("LabelProblem").isEmpty());
        QTemporaryDir folder;
        const QString path = folder.filePath("legs.csv");
        form_->SaveTableTo(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Sheet sheet = ReadSheet(file.readAll());
        QCOMPARE(sheet.rows.size(), 16); // 0 to 300 s by 20 s
        for (const QList<double>& row : sheet.rows) {
            const double t = row[0];
            const double hare = t <= 60    ? 500 * t / 60
                                : t <= 120 ? 500
                                           : 500 + 500 * (t - 120) / 60;
            const double elephant = t <= 30 ? 0 : 360 * (t - 30) / 60;
            QCOMPARE(row[1], std::round(hare * 100) / 100);
            QCOMPARE(row[2], std::round(elephant * 100) / 100);
        }
        // On s(t) the cursor reads the paths.
        Control<QRadioButton>("RadioChartS")->click();
        CursorRight(6);
        QCOMPARE(Text("LabelReading"), "t = 100 с: Зайчик s = 500 м, Слон s = 420 м");
    }

    // A ready-made race in pieces fills the rows with its legs as typed.
    void readyMadeStop() {
        Click("ButtonStop");
        QCOMPARE(Control<QLineEdit>("EditLegs6")->text(), "біжить 2 хв; стоїть 1 хв 10 с");
        QCOMPARE(Control<QLineEdit>("EditLegs8")->text(), "");
        QCOMPARE(Control<QLineEdit>("EditStart8")->text(), "0");
        QCOMPARE(Control("MotionChart")->accessibleDescription().count("наздогнав"), 2);
        Click("ButtonThereAndBack");
        QCOMPARE(Control<QLineEdit>("EditLegs6")->text(), "біжить 2 хв; назад");
    }

    // "Спершу передбачте": no row of the table, no meeting in it and no
    // cursor ahead of the clock; let go, everything at once.
    void predictShowsNothingAhead() {
        auto* table = Control<QTableWidget>("TableMotion");
        Control<QCheckBox>("CheckPredict")->click();
        QCOMPARE(table->item(0, 1)->text(), "0");
        QCOMPARE(table->item(1, 1)->text(), "");
        StepTo("t = 1 хв");
        QCOMPARE(table->item(3, 1)->text(), "500"); // 60 s
        QCOMPARE(table->item(4, 1)->text(), "");    // 80 s
        QCOMPARE(table->item(6, 1)->text(), "");    // the meeting's, 120 s
        QVERIFY(!table->item(6, 1)->font().bold());
        CursorRight(10);
        QCOMPARE(Text("LabelReading"), "t = 60 с: Зайчик 500 м, Слон 640 м");
        Control<QCheckBox>("CheckPredict")->click();
        CheckMeetingRow(table, "120", "1000", CatchUpMeeting);
        CursorRight(10);
        QCOMPARE(Text("LabelReading"), "t = 260 с: Зайчик 2166,67 м, Слон 1840 м");
    }

    // The slope tool: Δx, Δt and v = Δx/Δt from the cursor's point to the
    // next, drawn as a triangle; on v(t) the area to the cursor, the path.
    void slopeAndAreaTool() {
        QWidget* chart = Control("MotionChart");
        CursorRight(2); // 20 s
        Click("ButtonSlope");
        CursorRight(2); // 60 s
        QVERIFY2(Text("LabelReading")
                     .endsWith("Від 20 с до 60 с: Зайчик Δx = 333,33 м, Δt = 40 с, v = Δx/Δt = "
                               "8,33 м/с; Слон Δx = 240 м, Δt = 40 с, v = Δx/Δt = 6 м/с"),
                 qPrintable(Text("LabelReading")));
        const QImage triangle = chart->grab().toImage();
        Control<QRadioButton>("RadioChartV")->click();
        QVERIFY(Text("LabelReading")
                    .endsWith("Площа під v(t) від 0 до 60 с, шлях: Зайчик 500 м, Слон 360 м"));
        const QImage shaded = chart->grab().toImage();
        Click("ButtonSlope"); // off: the same cursor, nothing of the tool
        QVERIFY(!Text("LabelReading").contains("Площа"));
        QVERIFY(chart->grab().toImage() != shaded);
        Control<QRadioButton>("RadioChartX")->click();
        QVERIFY(chart->grab().toImage() != triangle);
    }

    // What a screen reader gets: the chart and the track as a chart and a
    // picture with what they show, the meeting's cells saying "зустріч" with
    // their headings, a table Tab leaves, a start field read once, and a
    // ready-made race saying what it set up.
    void screenReaderGets() {
        AnnouncementListener listener(form_.get());
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(Control("MotionChart"));
        QCOMPARE(chart->role(), QAccessible::Chart);
        QAccessibleInterface* track = QAccessible::queryAccessibleInterface(Control("RaceTrack"));
        QCOMPARE(track->role(), QAccessible::Graphic);
        QVERIFY(track->text(QAccessible::Description)
                    .startsWith("Бігова доріжка: Зайчик: пряма, 500 м за 1 хв; Слон:"));
        Control<QRadioButton>("RadioChartV")->click();
        QVERIFY(
            chart->text(QAccessible::Description).startsWith("Графік v(t), швидкість від часу"));

        auto* table = Control<QTableWidget>("TableMotion");
        QAccessibleTableInterface* cells =
            QAccessible::queryAccessibleInterface(table)->tableInterface();
        QVERIFY(cells != nullptr);
        const int meetingRow = RowOfTime(table, "120");
        QCOMPARE(cells->cellAt(meetingRow, 2)->text(QAccessible::Name),
                 "Слон, x, м: 1000, t = 120 с, зустріч: " + CatchUpMeeting);
        QCOMPARE(cells->cellAt(1, 1)->text(QAccessible::Name), "Зайчик, x, м: 166,67, t = 20 с");

        Activate();
        table->setFocus(Qt::TabFocusReason);
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY(!table->hasFocus());

        auto* start = Control<QLineEdit>("EditStart8");
        start->setFocus(Qt::TabFocusReason);
        QVERIFY(start->hasFocus());
        QVERIFY(!start->hasSelectedText());

        Click("ButtonStop");
        QTRY_COMPARE(LastHeard(listener),
                     "Зупинка: Зайчик стоїть 1 хв 10 с після 2 хв, Слон біжить без зупинок");
    }
};

VELITRA_TEST_MAIN(TestRaceTools)
#include "tst_racetools.moc"
