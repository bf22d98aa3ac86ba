// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Design.h"
#include "Gauge.h"
#include "Pictures.h"
#include "Unit1.h"
#include "WindowTesting.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace velitra;
using namespace velitra::testing;

namespace {

const QStringList LauncherSounds{"500030.mid", "Exit.mp3"};

// The exit delay in ms, and how late a loaded machine may run it.
constexpr qint64 ExitDelayMs = 3000;
constexpr qint64 LateToleranceMs = 1500;

// Runs timers on a simulated clock, so that a whole loading show takes no
// real time and no machine is too slow for it. A switched-on timer falls due
// when its period has passed since it was switched on, since it last fired
// or since its period was changed; due timers fire one at a time, the
// earliest first, through their timeout signal. The timers never fire on
// their own meanwhile, since nothing here runs the event loop.
class SimulatedClock {
  public:
    explicit SimulatedClock(const QList<QTimer*>& timers) {
        for (QTimer* timer : timers) {
            watched_.append({timer, false, 0, 0});
        }
        NoteChanges();
    }

    qint64 Now() const { return now_; }

    // Does something at the present moment, such as pressing a button.
    void Do(const std::function<void()>& action) {
        action();
        NoteChanges();
    }

    // Lets time pass up to `until` ms, firing each timer as it falls due;
    // `fired` learns of each firing after its handlers have run.
    void RunUntil(qint64 until, const std::function<void(QTimer*)>& fired = {}) {
        for (;;) {
            Watched* next = nullptr;
            for (Watched& watched : watched_) {
                if (watched.active && (next == nullptr || watched.due < next->due)) {
                    next = &watched;
                }
            }
            if (next == nullptr || next->due > until) {
                break;
            }
            now_ = next->due;
            next->due = now_ + next->interval;
            QMetaObject::invokeMethod(next->timer, "timeout", Qt::DirectConnection);
            NoteChanges();
            if (fired) {
                fired(next->timer);
            }
        }
        now_ = until;
    }

  private:
    struct Watched {
        QTimer* timer;
        bool active;
        int interval; // ms
        qint64 due;   // ms on the simulated clock
    };

    void NoteChanges() {
        for (Watched& watched : watched_) {
            const bool active = watched.timer->isActive();
            const int interval = watched.timer->interval();
            if (active && (!watched.active || interval != watched.interval)) {
                watched.due = now_ + interval;
            }
            watched.active = active;
            watched.interval = interval;
        }
    }

    QList<Watched> watched_;
    qint64 now_ = 0;
};

} // namespace

// The launcher with a plain window standing in for the calculator window.
class TestLauncher : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolder> data_;
    std::unique_ptr<QWidget> calculator_;
    std::unique_ptr<TForm1> form_;

    template <class T = QWidget> T* Control(const char* name) const {
        return FindControl<T>(form_.get(), name);
    }
    QTimer* Timer(const char* name) const { return Control<QTimer>(name); }
    TGauge* Gauge() const { return Control<TGauge>("Gauge1"); }
    int Progress() const { return Gauge()->Progress(); }
    void Click(const char* name) { QTest::mouseClick(Control(name), Qt::LeftButton); }
    bool PlayerHolds(const char* fileName) const {
        return form_->MediaPlayer().IsOpen() && form_->MediaPlayer().FileName() == fileName;
    }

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

    SimulatedClock Clock() const {
        return SimulatedClock({Timer("Timer1"), Timer("Timer2"), Timer("Timer3")});
    }

  private slots:
    void init() {
        data_ = std::make_unique<DataFolder>(LauncherSounds);
        calculator_ = std::make_unique<QWidget>();
        form_ = std::make_unique<TForm1>();
        BringForwardWhen(form_.get(), &TForm1::CalculatorWindowDue, calculator_.get());
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() {
        form_.reset();
        calculator_.reset();
        data_.reset();
        // A launcher closed on the simulated clock asked the event loop to
        // end while none ran; that request would end the next loop, a
        // message box's too, at once. Running a loop clears it.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    void windowAsDesigned() {
        QCOMPARE(form_->size(), QSize(453, 137));
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
        QVERIFY(form_->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(form_->palette().color(QPalette::Window), QColor(clSkyBlue));
        QVERIFY(form_->autoFillBackground());
        const QRect screen = form_->screen()->availableGeometry();
        QVERIFY(qAbs(form_->geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(form_->geometry().center().y() - screen.center().y()) <= 1);
        QVERIFY(!Control("SpinEdit1")->isVisibleTo(form_.get()));
    }

    // The program icon, which the windows carry, comes in every size it is
    // drawn in: eight, from 16 × 16 to 128 × 128 pixels, 32 bits a pixel.
    void programIconInEverySize() {
        QList<QSize> drawn;
        for (const QString& side : QString(VELITRA_ICON_SIZES).split(',')) {
            drawn.append(QSize(side.toInt(), side.toInt()));
        }
        QCOMPARE(drawn.size(), 8);
        QCOMPARE(drawn.first(), QSize(16, 16));
        QCOMPARE(drawn.last(), QSize(128, 128));
        const QIcon icon = ProgramIcon();
        QList<QSize> available = icon.availableSizes();
        std::sort(available.begin(), available.end(),
                  [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(available, drawn);
        for (const QSize size : drawn) {
            const QImage picture = icon.pixmap(size).toImage();
            QCOMPARE(picture.size(), size);
            QCOMPARE(picture.depth(), 32);
            QVERIFY(picture.hasAlphaChannel());
        }
    }

    void controlsAsDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("bold");
        const auto row = [](const char* name, QRect geometry, bool shown, const QString& text,
                            int pixelHeight, bool bold) {
            QTest::newRow(name) << QString(name) << geometry << shown << text << pixelHeight
                                << bold;
        };
        row("Label1", {16, 16, 434, 37}, true, "Програма готова до роботи ", 32, true);
        row("Gauge1", {111, 70, 292, 15}, true, "0%", 11, false);
        row("Label3", {5, 69, 103, 16}, false, "Загрузка даних", 13, false);
        row("Button2", {258, 96, 127, 33}, true, "Вихід", 19, true);
        row("Button3", {104, 96, 121, 33}, true, "Запустити", 19, true);
    }
    // Every text fits its designed box in the font actually used.
    void controlsAsDesigned() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        QFETCH(int, pixelHeight);
        QFETCH(bool, bold);
        QWidget* control = Control(qPrintable(name));
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->isVisibleTo(form_.get()), shown);
        QCOMPARE(control->font().pixelSize(), pixelHeight);
        QCOMPARE(control->font().bold(), bold);
        QString shownText;
        int room = geometry.width();
        if (auto* label = qobject_cast<QLabel*>(control)) {
            shownText = label->text();
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            shownText = button->text();
            room -= 6; // the button's frame and margins
        } else {
            shownText = qobject_cast<TGauge*>(control)->Text();
        }
        QCOMPARE(shownText, text);
        const QFontMetrics metrics(control->font());
        QVERIFY2(
            metrics.horizontalAdvance(text) <= room,
            qPrintable(QString("%1 px wide in %2").arg(metrics.horizontalAdvance(text)).arg(room)));
        QVERIFY2(
            metrics.height() <= geometry.height(),
            qPrintable(QString("%1 px high in %2").arg(metrics.height()).arg(geometry.height())));
    }

    // The exit button holds the focus when the launcher first becomes active,
    // so Enter presses it.
    void enterPressesExitAtFirst() {
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCOMPARE(QApplication::focusWidget(), Control("Button2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(Timer("Timer3")->isActive());
        QVERIFY(PlayerHolds("Exit.mp3"));
    }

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

    // Screen readers read the gauge as a progress bar with its name and its
    // progress in percent. (Whether its steps are told while another window
    // is active is heard through Orca in the end-to-end test: Qt tells no
    // one on the offscreen platform.)
    void gaugeReadsAsProgressBar() {
        Gauge()->AddProgress(37);
        QAccessibleInterface* gauge = QAccessible::queryAccessibleInterface(Gauge());
        QCOMPARE(gauge->role(), QAccessible::ProgressBar);
        QCOMPARE(gauge->text(QAccessible::Name), "Завантаження");
        QCOMPARE(gauge->text(QAccessible::Value), "37%");
        QAccessibleValueInterface* value = gauge->valueInterface();
        QVERIFY(value != nullptr);
        QCOMPARE(value->currentValue().toInt(), 37);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), 100);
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

VELITRA_TEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
