// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "LauncherTesting.h"

#include <QElapsedTimer>
#include <QMap>
#include <QSpinBox>
#include <algorithm>
#include <stdexcept>

using namespace velitra;
using namespace velitra::testing;

namespace {

// The exit delay in ms, and how late a loaded machine may run it.
constexpr qint64 ExitDelayMs = 3000;
constexpr qint64 LateToleranceMs = 1500;

} // namespace

// The launcher's loading show, from the launch press to the calculator
// window, and its exit, on the simulated clock and on the real one.
class TestLauncherLoading : public LauncherTest {
    Q_OBJECT

    // Presses the button and checks that the timer counted on through the
    // press, its remaining time less only by the time the press took,
    // rather than starting its period again. Gives what went wrong, or an
    // empty text.
    QString PressKeepingTimerCounting(const char* button, QTimer* timer) {
        QElapsedTimer press;
        const int before = timer->remainingTime();
        press.start();
        Click(button);
        const qint64 took = press.elapsed();
        const int after = timer->remainingTime();
        // 2 ms for both clocks' rounding to whole milliseconds.
        if (after <= std::max<qint64>(0, before - took) + 2) {
            return {};
        }
        return QString("%1 ms left before a press of %2 ms, %3 ms after it")
            .arg(before)
            .arg(took)
            .arg(after);
    }

  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    // The loading show from the launch press, whatever the watcher's phase
    // then: a step at 500 ms and one every 200 ms after it up to 100, at
    // 20.3 s; the watcher closes the music at 98, shows the calculator at 99
    // and disables launch at 100, each on its first tick (103 ms apart) after
    // the step.
    void loadingShow_data() {
        QTest::addColumn<int>("pressedAt"); // ms after the watcher started
        QTest::newRow("with a watcher tick") << 0;
        QTest::newRow("half-way between ticks") << 51;
        QTest::newRow("just before a tick") << 102;
    }
    void loadingShow() {
        QFETCH(int, pressedAt);
        SimulatedClock clock = Clock();
        clock.RunUntil(pressedAt);
        clock.Do([&] { Click("Button3"); });
        QVERIFY(PlayerHolds("500030.mid"));
        QVERIFY(Control("Label3")->isVisibleTo(form_.get()));
        QMap<int, qint64> reached; // progress -> ms after the press
        qint64 musicClosed = -1, calculatorShown = -1, launchDisabled = -1;
        const auto since = [&](qint64& moment, bool happened) {
            if (happened && moment < 0) {
                moment = clock.Now() - pressedAt;
            }
        };
        clock.RunUntil(pressedAt + 25000, [&](QTimer*) {
            if (!reached.contains(Progress())) {
                reached.insert(Progress(), clock.Now() - pressedAt);
            }
            since(musicClosed, !form_->MediaPlayer().IsOpen());
            since(calculatorShown, calculator_->isVisible());
            since(launchDisabled, !Control("Button3")->isEnabled());
        });
        for (int progress = 1; progress <= 100; ++progress) {
            QCOMPARE(reached.value(progress, -1), 500 + (progress - 1) * 200);
        }
        QCOMPARE(Progress(), 100);
        const auto onFirstTickAfter = [](qint64 moment, qint64 step) {
            return step <= moment && moment < step + 103;
        };
        QVERIFY2(onFirstTickAfter(musicClosed, 19900), qPrintable(QString::number(musicClosed)));
        QVERIFY2(onFirstTickAfter(calculatorShown, 20100),
                 qPrintable(QString::number(calculatorShown)));
        QVERIFY2(onFirstTickAfter(launchDisabled, 20300),
                 qPrintable(QString::number(launchDisabled)));
        QVERIFY(!Timer("Timer1")->isActive());
        QVERIFY(!Timer("Timer2")->isActive());
    }

    // The steps after the first follow the step setting in tenths of a
    // second, counted from the step that set the period.
    void stepPeriodFollowsSetting_data() {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("periodMs");
        QTest::newRow("least setting") << 1 << 100;
        QTest::newRow("shipped setting") << 2 << 200;
        QTest::newRow("greatest setting") << 56 << 5600;
    }
    void stepPeriodFollowsSetting() {
        QFETCH(int, setting);
        QFETCH(int, periodMs);
        Control<QSpinBox>("SpinEdit1")->setValue(setting);
        SimulatedClock clock = Clock();
        clock.Do([&] { Click("Button3"); });
        clock.RunUntil(500);
        QCOMPARE(Progress(), 1);
        clock.RunUntil(500 + periodMs - 1);
        QCOMPARE(Progress(), 1);
        clock.RunUntil(500 + periodMs);
        QCOMPARE(Progress(), 2);
    }

    void stepsStopAtFull() {
        Click("Button3");
        Gauge()->SetProgress(99);
        form_->Timer1Timer();
        QCOMPARE(Progress(), 100);
        QCOMPARE(Gauge()->Text(), "100%");
        QVERIFY(!Timer("Timer1")->isActive());
        form_->Timer1Timer();
        QCOMPARE(Progress(), 100);
    }

    // What each tick of the watcher does at a progress value, for two ticks
    // in a row: a second close of the player and a second showing of the
    // calculator change nothing more.
    void watcherActsOnProgress_data() {
        QTest::addColumn<int>("progress");
        QTest::addColumn<bool>("musicOpen");
        QTest::addColumn<bool>("calculatorShown");
        QTest::addColumn<bool>("watching");
        QTest::addColumn<bool>("launchEnabled");
        QTest::newRow("97: nothing yet") << 97 << true << false << true << true;
        QTest::newRow("98: music closed") << 98 << false << false << true << true;
        QTest::newRow("99: calculator shown") << 99 << true << true << true << true;
        QTest::newRow("100: watcher off, launch disabled")
            << 100 << true << false << false << false;
    }
    void watcherActsOnProgress() {
        QFETCH(int, progress);
        QFETCH(bool, musicOpen);
        QFETCH(bool, calculatorShown);
        QFETCH(bool, watching);
        QFETCH(bool, launchEnabled);
        Click("Button3");
        QVERIFY(PlayerHolds("500030.mid"));
        Gauge()->SetProgress(progress);
        for (int tick = 0; tick < 2; ++tick) {
            form_->Timer2Timer();
            QCOMPARE(PlayerHolds("500030.mid"), musicOpen);
            QCOMPARE(calculator_->isVisible(), calculatorShown);
            QCOMPARE(Timer("Timer2")->isActive(), watching);
            QCOMPARE(Control("Button3")->isEnabled(), launchEnabled);
        }
    }

    // The last steps of the show on the real timers: the music ends, the
    // calculator comes up and stays up, launch is disabled for good.
    void showEndsLoaded() {
        Click("Button3");
        Gauge()->SetProgress(95);
        QTRY_VERIFY_WITH_TIMEOUT(!Control("Button3")->isEnabled(), 20000);
        QCOMPARE(Progress(), 100);
        QVERIFY(!form_->MediaPlayer().IsOpen());
        QVERIFY(calculator_->isVisible());
        QVERIFY(!Timer("Timer1")->isActive());
        QVERIFY(!Timer("Timer2")->isActive());

        calculator_->close();
        Click("Button3");
        QVERIFY(!Timer("Timer1")->isActive());
        QVERIFY(!Timer("Timer2")->isActive());
        QVERIFY(!form_->MediaPlayer().IsOpen());
    }

    // A second launch restarts the music but neither the progress nor the
    // step timer: the step that is due stays due. Read on the step timer's
    // own clock, so that a slow machine cannot upset it.
    void secondLaunchKeepsProgressGoing() {
        Click("Button3");
        QTimer* steps = Timer("Timer1");
        // Some of the period has run, so a restart would show as time added.
        QTRY_VERIFY_WITH_TIMEOUT(steps->remainingTime() <= steps->interval() - 50, 20000);
        const int progress = Progress();
        const QString restarted = PressKeepingTimerCounting("Button3", steps);
        QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
        QVERIFY(PlayerHolds("500030.mid"));
        QCOMPARE(Progress(), progress);
    }

    // Exit ends the program 3 s after its first press, whatever was going
    // on: the gauge stays where it was, and the watcher keeps acting on it.
    // On the simulated clock.
    void exitEndsProgramAfterDelay_data() {
        QTest::addColumn<int>("progressAtPress"); // -1: before launch
        QTest::addColumn<int>("secondPressAt");   // ms after the first press; -1 none
        QTest::newRow("before launch") << -1 << -1;
        QTest::newRow("during loading, twice") << 37 << 1500;
        QTest::newRow("at 98: the watcher closes the exit sound") << 98 << -1;
        QTest::newRow("at 99: the calculator keeps coming back") << 99 << -1;
    }
    void exitEndsProgramAfterDelay() {
        QFETCH(int, progressAtPress);
        QFETCH(int, secondPressAt);
        SimulatedClock clock = Clock();
        if (progressAtPress >= 0) {
            clock.Do([&] { Click("Button3"); });
            clock.RunUntil(1000);
            Gauge()->SetProgress(progressAtPress);
        }
        const qint64 pressed = clock.Now();
        clock.Do([&] { Click("Button2"); });
        QVERIFY(PlayerHolds("Exit.mp3"));
        const int frozenAt = Progress();

        // On the watcher's first tick after the press the calculator is
        // closed, and its second tick may bring it back.
        int ticks = 0;
        bool soundOpenAfterTick = false;
        bool calculatorBack = false;
        qint64 closedAfter = -1;
        const auto fired = [&](QTimer* timer) {
            if (timer == Timer("Timer2") && ++ticks == 1) {
                soundOpenAfterTick = form_->MediaPlayer().IsOpen();
                calculator_->close();
            } else if (timer == Timer("Timer2") && ticks == 2) {
                calculatorBack = calculator_->isVisible();
            }
            if (!form_->isVisible() && closedAfter < 0) {
                closedAfter = clock.Now() - pressed;
            }
        };
        if (secondPressAt >= 0) {
            clock.RunUntil(pressed + secondPressAt, fired);
            clock.Do([&] { Click("Button2"); });
            QVERIFY(PlayerHolds("Exit.mp3"));
        }
        clock.RunUntil(pressed + 10000, fired);

        QCOMPARE(closedAfter, 3000);
        QCOMPARE(Progress(), frozenAt);
        QCOMPARE(soundOpenAfterTick, frozenAt != 98);
        QCOMPARE(calculatorBack, frozenAt == 99);
    }

    // On the real clock: exit ends the program's event loop with code 0
    // three seconds after its first press, counted from the press, even with
    // the calculator shown and an error box left open; a second press does
    // not put off the end.
    void exitEndsEventLoopAfterDelay() {
        Click("Button3");
        Gauge()->SetProgress(99);
        QElapsedTimer sincePress;
        qint64 pressTookMs = 0;
        QString secondPressRestarted = "no second press";
        bool boxOpenAtEnd = false;
        QTimer::singleShot(0, form_.get(), [&] {
            sincePress.start();
            Click("Button2");
            pressTookMs = sincePress.elapsed();
            QTimer::singleShot(1000, form_.get(), [&] {
                secondPressRestarted = PressKeepingTimerCounting("Button2", Timer("Timer3"));
                // Nobody answers it: the box waits in its own event loop.
                TApplication::ShowException(std::runtime_error("left open"));
            });
        });
        connect(Timer("Timer3"), &QTimer::timeout, form_.get(),
                [&] { boxOpenAtEnd = QApplication::activeModalWidget() != nullptr; });
        // Should the program never end, the test does.
        QTimer::singleShot(60000, form_.get(), [] { QCoreApplication::exit(-1); });
        const int exitCode = QApplication::exec();
        const qint64 ranMs = sincePress.elapsed();

        QCOMPARE(exitCode, 0);
        QVERIFY(!form_->isVisible());
        QVERIFY(calculator_->isVisible());
        QVERIFY(boxOpenAtEnd);
        QVERIFY2(secondPressRestarted.isEmpty(), qPrintable(secondPressRestarted));
        // The exit timer starts within the press, so the end cannot come
        // sooner; later only by how late the event loop runs it.
        QVERIFY2(ranMs >= ExitDelayMs, qPrintable(QString::number(ranMs)));
        QVERIFY2(ranMs <= pressTookMs + ExitDelayMs + LateToleranceMs,
                 qPrintable(QString("%1 ms, the press took %2 ms").arg(ranMs).arg(pressTookMs)));
    }

    // A sound file that cannot be opened is reported in the error box; what
    // the handler did before opening it stands.
    void missingSoundFile_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("launch");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<bool>("stepping");
        QTest::newRow("music missing: loading goes on silently")
            << QStringList{"Exit.mp3"} << false << "Button3"
            << "500030.mid" << true;
        QTest::newRow("exit sound missing before launch: no end")
            << QStringList{"500030.mid"} << false << "Button2"
            << "Exit.mp3" << false;
        QTest::newRow("exit sound missing during loading: loading goes on")
            << QStringList{"500030.mid"} << true << "Button2"
            << "Exit.mp3" << true;
    }
    void missingSoundFile() {
        QFETCH(QStringList, files);
        QFETCH(bool, launch);
        QFETCH(QString, pressed);
        QFETCH(QString, missing);
        QFETCH(bool, stepping);
        DataFolder folder(files);
        MessageBoxAnswerer answerer;
        if (launch) {
            Click("Button3");
        }
        for (int press = 1; press <= 2; ++press) {
            Click(qPrintable(pressed));
            QTRY_COMPARE(answerer.Seen().size(), press);
            QVERIFY2(answerer.Seen().last().text.contains(missing),
                     qPrintable(answerer.Seen().last().text));
            QCOMPARE(Timer("Timer1")->isActive(), stepping);
            QVERIFY(!Timer("Timer3")->isActive());
            QVERIFY(!form_->MediaPlayer().IsOpen());
        }
        QCOMPARE(Control("Label3")->isVisibleTo(form_.get()), stepping);
        if (stepping) {
            QTRY_VERIFY_WITH_TIMEOUT(Progress() >= 1, 20000);
        }
        QVERIFY(form_->isVisible());
    }
};

VELITRA_TEST_MAIN(TestLauncherLoading)
#include "tst_launcherloading.moc"
