// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The race window as its race runs: the clock, the frames and the pauses,
// the keys, and the table's mark following what is read.

#include "race/tests/RaceWindowFixture.h"

#include <QAbstractButton>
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

class TestRaceClock : public RaceWindowTest {
    Q_OBJECT

  private slots:
    void init() { Begin(); }
    void cleanup() { End(); }

    // A frame redraws the track and the chart and changes the clock's text,
    // but lays nothing out: the clock keeps the room of its longest text.
    void framesLayNothingOut() {
        AtTimes60();
        Click("ButtonStart");
        QCoreApplication::sendPostedEvents(); // what the start itself changed
        QSignalSpy frames(Control<QTimer>("TimerFrame"), &QTimer::timeout);
        const LayoutRequestCounter requests(form_.get());
        QTest::qWait(1000);
        QVERIFY(Running());
        QVERIFY2(frames.count() >= 10, qPrintable(QString("%1 frames").arg(frames.count())));
        QVERIFY2(requests.Count() <= 2, qPrintable(QString("%1 layout requests in %2 frames")
                                                       .arg(requests.Count())
                                                       .arg(frames.count())));
    }

    // While paused no timer runs in the window; while running, the frames'.
    void noTimerWhilePaused() {
        const auto active = [this] {
            int count = 0;
            for (const QTimer* timer : form_->findChildren<QTimer*>()) {
                count += timer->isActive() ? 1 : 0;
            }
            return count;
        };
        QCOMPARE(active(), 0);
        Click("ButtonStart");
        QCOMPARE(active(), 1);
        Click("ButtonStart");
        QCOMPARE(active(), 0);
        Click("ButtonStart");
        Click("ButtonStep"); // a step pauses
        QCOMPARE(active(), 0);
        Click("ButtonStart");
        form_->hide(); // a hidden race waits
        QCOMPARE(active(), 0);
    }

    // The run reaches its span by the clock alone, and says the finish.
    void runsToTheEndByTheClock() {
        AnnouncementListener listener(form_.get());
        Control<QComboBox>("ComboSpan")->setCurrentIndex(0); // 1 min
        QMetaObject::invokeMethod(Control<QComboBox>("ComboSpan"), "activated", Q_ARG(int, 0));
        AtTimes60();
        QElapsedTimer waited;
        waited.start();
        Click("ButtonStart");
        QTRY_VERIFY_WITH_TIMEOUT(!Running(), 10000);
        QVERIFY(waited.elapsed() >= 1000); // a minute at ×60 is a second
        QCOMPARE(Text("LabelClock"), "t = 1 хв");
        QTRY_COMPARE(LastHeard(listener),
                     "Фініш, t = 1 хв. 1. Зайчик: 500 м, в середньому 8,33 м/с; "
                     "2. Слон: 360 м, в середньому 6 м/с.");
    }

    // Space starts and pauses; the arrows move the chart's cursor by the
    // table's rows and say what it reads.
    void spaceAndArrows() {
        AnnouncementListener listener(form_.get());
        QWidget* chart = Control("MotionChart");
        chart->setFocus();
        QTest::keyClick(chart, Qt::Key_Space);
        QVERIFY(Running());
        QCOMPARE(Control<QAbstractButton>("ButtonStart")->text(), "Пауза");
        QTest::keyClick(chart, Qt::Key_Space);
        QVERIFY(!Running());
        QTest::keyClick(chart, Qt::Key_Right); // the first press puts it at 0
        QCOMPARE(Text("LabelReading"), "t = 0 с: Зайчик 0 м, Слон 280 м");
        for (int row = 0; row < 6; ++row) {
            QTest::keyClick(chart, Qt::Key_Right);
        }
        QCOMPARE(Text("LabelReading"), "t = 120 с: Зайчик 1000 м, Слон 1000 м");
        QTest::keyClick(chart, Qt::Key_Left);
        QCOMPARE(Text("LabelReading"), "t = 100 с: Зайчик 833,33 м, Слон 880 м");
        QTRY_COMPARE(LastHeard(listener), Text("LabelReading"));
        // Each press said once: the start, the pause, eight readings.
        QCOMPARE(listener.Heard().size(), 10);
        QVERIFY(listener.Heard()[0].startsWith("Старт"));
    }

    // The table's row of the moment read out is marked, as drawn: the
    // clock's while it runs, the cursor's once set; the table scrolls to it.
    void tableMarksTheCurrentRow() {
        auto* table = Control<QTableWidget>("TableMotion");
        const auto marked = [table] {
            const QImage drawn = table->viewport()->grab().toImage();
            const qreal scale = drawn.devicePixelRatio(); // device pixels a pixel
            QStringList times;
            for (int row = 0; row < table->rowCount(); ++row) {
                const QRect cell = table->visualItemRect(table->item(row, 1));
                if (cell.top() < 0 || cell.bottom() >= table->viewport()->height()) {
                    continue; // scrolled out of sight, or partly
                }
                // The cell's left edge, clear of its right-aligned number.
                const QPoint probe(int((cell.left() + 3) * scale), int(cell.center().y() * scale));
                if (drawn.pixelColor(probe) == QColor(255, 243, 176)) {
                    times << table->item(row, 0)->text();
                }
            }
            return times;
        };
        QCOMPARE(marked(), QStringList{"0"});
        StepTo("t = 4 хв");
        QCOMPARE(marked(), QStringList{"240"});
        QWidget* chart = Control("MotionChart");
        chart->setFocus();
        QTest::keyClick(chart, Qt::Key_Right); // the cursor at 0
        QTest::keyClick(chart, Qt::Key_Right);
        QCOMPARE(marked(), QStringList{"20"});
        Click("ButtonRestart");
        Click("ButtonStep");
        QCOMPARE(marked(), QStringList{"20"}); // the cursor still reads 20 s
        // Running, the mark follows the clock; paused, the cursor again.
        StepTo("t = 4 хв");
        Click("ButtonStart");
        QCOMPARE(marked(), QStringList{"240"});
        Click("ButtonStart");
        QCOMPARE(marked(), QStringList{"20"});
    }

    // A start typed while the race runs pauses it where it got to: the
    // clock does not jump back, and the pause is said.
    void startTypedWhileRunningPauses() {
        AnnouncementListener listener(form_.get());
        StepTo("t = 1 хв");
        Click("ButtonStart");
        QVERIFY(Running());
        Control<QLineEdit>("EditStart8")->setText("140");
        QVERIFY(!Running());
        QCOMPARE(Control<QAbstractButton>("ButtonStart")->text(), "Старт");
        QVERIFY2(Text("LabelClock").startsWith("t = 1 хв"), qPrintable(Text("LabelClock")));
        QTRY_VERIFY(LastHeard(listener).startsWith("Пауза, t = 1 хв"));
        // The new race is shown: Зайчик now catches up at 1 min, 500 m.
        CheckMeetingRow(Control<QTableWidget>("TableMotion"), "60", "500",
                        "Зайчик наздогнав Слона: t = 1 хв, x = 500 м");
    }

    // Hidden or minimised, a running race pauses, and comes back saying so.
    void unseenRacePauses_data() {
        QTest::addColumn<bool>("minimised");
        QTest::newRow("hidden") << false;
        QTest::newRow("minimised") << true;
    }
    void unseenRacePauses() {
        QFETCH(bool, minimised);
        AnnouncementListener listener(form_.get());
        StepTo("t = 1 хв");
        Click("ButtonStart");
        QVERIFY(Running());
        if (minimised) {
            form_->showMinimized();
        } else {
            form_->hide();
        }
        QVERIFY(!Running());
        form_->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QVERIFY(!Running());
        QCOMPARE(Control<QAbstractButton>("ButtonStart")->text(), "Старт");
        QVERIFY2(Text("LabelClock").startsWith("t = 1 хв"), qPrintable(Text("LabelClock")));
        QTRY_VERIFY(LastHeard(listener).startsWith("Пауза, t = 1 хв"));
    }

    // Space starts the race wherever the focus is, but in a text field and
    // on a control the teacher moved to with Tab, which Space presses.
    void spaceStartsWhereverNotTyping_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<int>("reason"); // how the focus came there
        QTest::addColumn<bool>("starts");
        QTest::newRow("chart") << QByteArray("MotionChart") << int(Qt::TabFocusReason) << true;
        QTest::newRow("table") << QByteArray("TableMotion") << int(Qt::TabFocusReason) << true;
        QTest::newRow("tick box clicked")
            << QByteArray("CheckAnimal6") << int(Qt::MouseFocusReason) << true;
        QTest::newRow("tick box reached by Tab")
            << QByteArray("CheckAnimal6") << int(Qt::TabFocusReason) << false;
        QTest::newRow("direction clicked")
            << QByteArray("ButtonDirection8") << int(Qt::MouseFocusReason) << true;
        QTest::newRow("direction reached by Shift+Tab")
            << QByteArray("ButtonDirection8") << int(Qt::BacktabFocusReason) << false;
        QTest::newRow("start field")
            << QByteArray("EditStart8") << int(Qt::MouseFocusReason) << false;
    }
    void spaceStartsWhereverNotTyping() {
        QFETCH(QByteArray, control);
        QFETCH(int, reason);
        QFETCH(bool, starts);
        Activate();
        QWidget* focused = Control(control.constData());
        focused->setFocus(Qt::FocusReason(reason));
        QVERIFY(focused->hasFocus());
        const auto state = [focused] {
            if (const auto* edit = qobject_cast<QLineEdit*>(focused)) {
                return edit->text();
            }
            const auto* button = qobject_cast<QAbstractButton*>(focused);
            return button != nullptr && button->isChecked() ? QString("on") : QString("off");
        };
        const QString before = state();
        QTest::keyClick(focused, Qt::Key_Space);
        QCOMPARE(Running(), starts);
        QCOMPARE(state() == before, starts); // pressed or typed instead
    }

    // Home and End put the cursor at the run's ends, from the chart or
    // wherever no control takes them; Esc leaves full screen.
    void homeEndAndEscape() {
        Activate();
        QWidget* chart = Control("MotionChart");
        chart->setFocus();
        QTest::keyClick(chart, Qt::Key_End);
        QCOMPARE(Text("LabelReading"), "t = 300 с: Зайчик 2500 м, Слон 2080 м");
        QTest::keyClick(chart, Qt::Key_Home);
        QCOMPARE(Text("LabelReading"), "t = 0 с: Зайчик 0 м, Слон 280 м");
        QWidget* start = Control("ButtonStart");
        start->setFocus();
        QTest::keyClick(start, Qt::Key_End);
        QCOMPARE(Text("LabelReading"), "t = 300 с: Зайчик 2500 м, Слон 2080 м");
        QTest::keyClick(form_.get(), Qt::Key_F11);
        QTRY_VERIFY(form_->isFullScreen());
        QTest::keyClick(start, Qt::Key_Escape);
        QTRY_VERIFY(!form_->isFullScreen());
    }

    void mouseSetsTheCursor() {
        QWidget* chart = Control("MotionChart");
        QTest::mouseClick(chart, Qt::LeftButton, {},
                          QPoint(chart->width() - 20, chart->height() / 2));
        QVERIFY(Text("LabelReading").startsWith("t = "));
        QVERIFY(Text("LabelReading") != "t = 0 с: Зайчик 0 м, Слон 280 м");
    }

    // Ctrl+plus (or Ctrl+=) and Ctrl+minus scale the window's texts by
    // steps within 1..2.5 times, as far as the screen holds the window,
    // Ctrl+0 back; the table's columns fit their numbers at every scale. A
    // projector's screen, 1920 × 1080, holds the window and its first steps;
    // a smaller one, whose width the window with its table filled already
    // takes as designed, holds no zoom.
    void zoomScalesTheWindow() {
        Activate();
        const auto textHeight = [this] { return form_->font().pixelSize(); };
        const auto tableFits = [this] {
            const auto* table = Control<QTableWidget>("TableMotion");
            const QFontMetrics metrics(table->font());
            for (int column = 0; column < table->columnCount(); ++column) {
                const int room = table->columnWidth(column);
                const int heading =
                    metrics.horizontalAdvance(table->horizontalHeaderItem(column)->text());
                if (heading > room) {
                    return false;
                }
                for (int row = 0; row < table->rowCount(); ++row) {
                    if (metrics.horizontalAdvance(table->item(row, column)->text()) > room) {
                        return false;
                    }
                }
            }
            return true;
        };
        const QSize screen = form_->screen()->geometry().size();
        const bool projector = screen.width() >= 1920 && screen.height() >= 1080;
        QCOMPARE(textHeight(), 13);
        const int clockBefore = Control("LabelClock")->font().pixelSize();
        int last = textHeight();
        for (int press = 0; press < 8; ++press) {
            QTest::keyClick(form_.get(), press == 1 ? Qt::Key_Equal : Qt::Key_Plus,
                            Qt::ControlModifier);
            QCoreApplication::processEvents(); // laid out anew
            QVERIFY(textHeight() <= 33);       // 2,5 × at the most
            QVERIFY(!projector || textHeight() >= last);
            if (projector && press < 2) {
                QCOMPARE(textHeight(), press == 0 ? 16 : 20); // 1,25 ×, 1,5 ×
            }
            last = textHeight();
            if (projector) {
                CheckFitsTheScreen(form_.get());
            }
            QVERIFY(tableFits());
        }
        QCOMPARE(Control("LabelClock")->font().pixelSize() > clockBefore, last > 13);
        QTest::keyClick(form_.get(), Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(textHeight() <= last);
        QVERIFY(tableFits());
        QTest::keyClick(form_.get(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(textHeight(), 13);
        QVERIFY(tableFits());
    }

    void keys() {
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QSignalSpy help(form_.get(), &TFormRace::HelpWindowAsked);
        QTest::keyClick(form_.get(), Qt::Key_F1);
        QCOMPARE(help.count(), 1);
        const int clockSize = Control("LabelClock")->font().pixelSize();
        QTest::keyClick(form_.get(), Qt::Key_F11);
        QTRY_VERIFY(form_->isFullScreen());
        QTRY_VERIFY(Control("LabelClock")->font().pixelSize() >= clockSize);
        QTest::keyClick(form_.get(), Qt::Key_F11);
        QTRY_VERIFY(!form_->isFullScreen());
    }
};

VELITRA_TEST_MAIN(TestRaceClock)
#include "tst_raceclock.moc"
