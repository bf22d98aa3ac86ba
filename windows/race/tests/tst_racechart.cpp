// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The chart with many meetings: every meeting is still read, by its number
// at the cursor and by a screen reader, whatever room its list has.

#include "race/tests/RaceWindowFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace velitra;
using namespace velitra::testing;

class TestRaceChart : public RaceWindowTest {
    Q_OBJECT

    // Метелик at 600 →, Зайчик at 0 →, Вовк at 1500 ←, Слон at 280 →:
    // six meetings in 5 min, all reached.
    void SixMeetings() {
        Control<QCheckBox>("CheckAnimal1")->setChecked(true);
        Control<QLineEdit>("EditStart1")->setText("600");
        Control<QCheckBox>("CheckAnimal7")->setChecked(true);
        Control<QLineEdit>("EditStart7")->setText("1500");
        Click("ButtonDirection7");
        StepTo("t = 5 хв");
    }

  private slots:
    void init() {
        Begin();
        SixMeetings();
    }
    void cleanup() { End(); }

    // A meeting the list has no room for is read at the cursor, on its
    // moment, by its number; a moment off one tells none.
    void cursorReadsTheMeeting() {
        CursorRight(7); // 0 s, then six rows of 20 s on
        QCOMPARE(Text("LabelReading").section('\n', 1), "Зустріч 3: Зайчик і Слон: 120 с, 1000 м");
        CursorRight(1);
        QVERIFY(!Text("LabelReading").contains("Зустріч"));
    }

    // A click on a meeting's number or ring puts the cursor on the meeting
    // itself: every meeting is read that way, as drawn where it is found.
    void clickOnARingReadsItsMeeting() {
        QWidget* chart = Control("MotionChart");
        const QImage drawn = chart->grab().toImage();
        QStringList read;
        for (int y = 0; y < chart->height(); y += 2) {
            for (int x = 0; x < chart->width(); x += 2) {
                const QPoint at(x, y);
                const QPoint pixel = at * drawn.devicePixelRatio();
                if (drawn.pixelColor(pixel) != Qt::red) {
                    continue;
                }
                QTest::mouseClick(chart, Qt::LeftButton, {}, at);
                const QString meeting = Text("LabelReading").section('\n', 1);
                if (!meeting.isEmpty() && !read.contains(meeting)) {
                    read << meeting;
                }
            }
        }
        QCOMPARE(read.size(), 6);
    }

    // A screen reader hears every meeting, whatever the list holds.
    void screenReaderHearsEveryMeeting() {
        const QString described = Control("MotionChart")->accessibleDescription();
        QCOMPARE(described.count("зустрілися") + described.count("наздогна"), 6);
    }
};

VELITRA_TEST_MAIN(TestRaceChart)
#include "tst_racechart.moc"
