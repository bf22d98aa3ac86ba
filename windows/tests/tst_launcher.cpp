// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Design.h"
#include "Gauge.h"
#include "Unit1.h"
#include "WindowTesting.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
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

// The exit delay in ms, and how far a run of the event loop may stray from it
// on a busy machine.
constexpr qint64 ExitDelayMs = 3000;
constexpr qint64 EarlyToleranceMs = 50;
constexpr qint64 LateToleranceMs = 800;

// One step of a scripted run: at `atMs` after the run began, do `action`.
struct Step {
    int atMs;
    std::function<void()> action;
};
using Script = QList<Step>;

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

    // Runs the program's event loop, as start does, doing each step of the
    // script at its time, until the launcher ends the loop. Gives the loop's
    // exit code and how long it ran in ms; a loop still running long after
    // the exit delay is ended with code -1.
    std::pair<int, qint64> RunEventLoop(const Script& script) {
        QElapsedTimer clock;
        for (const Step& step : script) {
            QTimer::singleShot(step.atMs, Qt::PreciseTimer, form_.get(), step.action);
        }
        QTimer::singleShot(2 * ExitDelayMs, form_.get(), [] { QCoreApplication::exit(-1); });
        clock.start();
        const int exitCode = QApplication::exec();
        return {exitCode, clock.elapsed()};
    }

  private slots:
    void init() {
        data_ = std::make_unique<DataFolder>(LauncherSounds);
        calculator_ = std::make_unique<QWidget>();
        form_ = std::make_unique<TForm1>();
        form_->UseCalculatorWindow(calculator_.get());
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() {
        form_.reset();
        calculator_.reset();
        data_.reset();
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

    // The window carries the program icon in every size it is drawn in:
    // eight, from 16 × 16 to 128 × 128 pixels, 32 bits a pixel.
    void programIconInEverySize() {
        QList<QSize> drawn;
        for (const QString& side : QString(VELITRA_ICON_SIZES).split(',')) {
            drawn.append(QSize(side.toInt(), side.toInt()));
        }
        QCOMPARE(drawn.size(), 8);
        QCOMPARE(drawn.first(), QSize(16, 16));
        QCOMPARE(drawn.last(), QSize(128, 128));
        const QIcon icon = form_->windowIcon();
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
            shownText = qobject_cast<TGauge*>(control)->text();
        }
        QCOMPARE(shownText, text);
        const QFontMetrics metrics(control->font());
        QVERIFY2(
            metrics.horizontalAdvance(text) <= room,
            qPrintable(QString("%1 px wide in %2").arg(metrics.horizontalAdvance(text)).arg(room)));
        QVERIFY2(
            metrics.height() <= geometry.height(),
            qPrintable(QString("%1 px high in %2").arg(metrics.height()).arg(geometry.height())));
        QVERIFY(!control->accessibleName().isEmpty() || !text.isEmpty());
    }

    void timersAndSettingAtStart() {
        QCOMPARE(Timer("Timer1")->interval(), 500);
        QVERIFY(!Timer("Timer1")->isActive());
        QCOMPARE(Timer("Timer2")->interval(), 103);
        QVERIFY(Timer("Timer2")->isActive());
        QCOMPARE(Timer("Timer3")->interval(), 3000);
        QVERIFY(!Timer("Timer3")->isActive());
        auto* setting = Control<QSpinBox>("SpinEdit1");
        QCOMPARE(setting->value(), 2);
        QCOMPARE(setting->minimum(), 1);
        QCOMPARE(setting->maximum(), 56);
        QVERIFY(!setting->isVisibleTo(form_.get()));
        QVERIFY(!Gauge()->accessibleName().isEmpty());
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
        Click("Button3");
        QCOMPARE(Timer("Timer1")->interval(), 500);
        form_->Timer1Timer();
        QCOMPARE(Progress(), 1);
        QCOMPARE(Timer("Timer1")->interval(), periodMs);
        // The new period counts from the step that set it.
        QVERIFY(Timer("Timer1")->isActive());
        QVERIFY(Timer("Timer1")->remainingTime() > periodMs - 50);
    }

    void stepsStopAtFull() {
        Click("Button3");
        Gauge()->setValue(99);
        form_->Timer1Timer();
        QCOMPARE(Progress(), 100);
        QCOMPARE(Gauge()->text(), "100%");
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
        Gauge()->setValue(progress);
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
        Gauge()->setValue(95);
        QTRY_VERIFY_WITH_TIMEOUT(!Control("Button3")->isEnabled(), 3000);
        QCOMPARE(Progress(), 100);
        QVERIFY(!form_->MediaPlayer().IsOpen());
        QVERIFY(calculator_->isVisible());
        QVERIFY(!Timer("Timer1")->isActive());
        QVERIFY(!Timer("Timer2")->isActive());

        calculator_->close();
        Click("Button3");
        QTest::qWait(300);
        QVERIFY(!calculator_->isVisible());
        QCOMPARE(Progress(), 100);
        QVERIFY(!form_->MediaPlayer().IsOpen());
    }

    // A second launch restarts the music but neither the progress nor the
    // step period: the first step still comes 500 ms after the first press.
    void secondLaunchKeepsProgressGoing() {
        Click("Button3");
        QTest::qWait(300);
        Click("Button3");
        QVERIFY(PlayerHolds("500030.mid"));
        QCOMPARE(Progress(), 0);
        QVERIFY(Timer("Timer1")->remainingTime() <= 250);
        QTRY_VERIFY_WITH_TIMEOUT(Progress() >= 1, 400);
        QTRY_VERIFY_WITH_TIMEOUT(Progress() >= 3, 1000);
        Click("Button3");
        QVERIFY(Progress() >= 3);
        QCOMPARE(Timer("Timer1")->interval(), 200);
    }

    // Exit ends the event loop 3 s after its first press, whatever was going
    // on and whatever other window is shown; in the meantime the gauge stays
    // where it was and the watcher keeps acting on it.
    void exitEndsProgramAfterDelay_data() {
        QTest::addColumn<int>("launchAt");
        QTest::addColumn<int>("exitAt");
        QTest::addColumn<int>("secondExitAt");
        QTest::addColumn<bool>("calculatorShown");
        QTest::addColumn<bool>("errorBoxLeftOpen");
        QTest::newRow("before launch") << -1 << 0 << -1 << false << false;
        QTest::newRow("during loading, twice") << 37 << 0 << 2000 << false << false;
        QTest::newRow("at 98") << 98 << 0 << -1 << false << false;
        QTest::newRow("at 99, calculator brought back") << 99 << 200 << -1 << true << false;
        QTest::newRow("error box left open") << 50 << 0 << -1 << false << true;
    }
    void exitEndsProgramAfterDelay() {
        QFETCH(int, launchAt);
        QFETCH(int, exitAt);
        QFETCH(int, secondExitAt);
        QFETCH(bool, calculatorShown);
        QFETCH(bool, errorBoxLeftOpen);
        if (launchAt >= 0) {
            Click("Button3");
            Gauge()->setValue(launchAt);
            // Opening the music can be slow (sanitizer builds); the first step
            // counts from here, so no step falls before the script's exit press.
            Timer("Timer1")->start();
        }
        const int frozenAt = Progress();
        bool exitSoundStarted = false;
        bool playerOpenAfterWatcher = true;
        bool calculatorBack = false;
        Script script{
            {exitAt,
             [&] {
                 Click("Button2");
                 exitSoundStarted = PlayerHolds("Exit.mp3");
             }},
            {exitAt + 300, [&] { playerOpenAfterWatcher = form_->MediaPlayer().IsOpen(); }},
            {exitAt + 1500, [&] { calculator_->close(); }},
            {exitAt + 1800, [&] { calculatorBack = calculator_->isVisible(); }},
        };
        if (errorBoxLeftOpen) {
            // Nobody answers it: the box waits in its own event loop.
            script.append({exitAt + 2000,
                           [] { TApplication::ShowException(std::runtime_error("left open")); }});
        }
        if (secondExitAt >= 0) {
            script.append({secondExitAt, [&] {
                               Click("Button2");
                               exitSoundStarted = exitSoundStarted && PlayerHolds("Exit.mp3");
                           }});
        }
        const auto [exitCode, ranMs] = RunEventLoop(script);

        QCOMPARE(exitCode, 0);
        QVERIFY(!form_->isVisible());
        QVERIFY2(ranMs >= exitAt + ExitDelayMs - EarlyToleranceMs,
                 qPrintable(QString::number(ranMs)));
        QVERIFY2(ranMs <= exitAt + ExitDelayMs + LateToleranceMs,
                 qPrintable(QString::number(ranMs)));
        QVERIFY(exitSoundStarted);
        QCOMPARE(Progress(), frozenAt);
        // At 98 the watcher closes even the exit sound on its next tick.
        QCOMPARE(playerOpenAfterWatcher, frozenAt != 98);
        QCOMPARE(calculatorBack, calculatorShown);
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
            QTRY_VERIFY_WITH_TIMEOUT(Progress() >= 1, 1000);
        }
        QVERIFY(form_->isVisible());
    }
};

VELITRA_TEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
