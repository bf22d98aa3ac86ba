// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The race window's frames: all eight animals from one start line, each
// with three legs (a run, a rest, a run back), at ×60 for an hour of race
// time (a minute of showing), on the X display it is given (run it under
// Xvfb: cmake --build build --target race_benchmark); with --projector in
// full screen at the largest zoom, 2.5 times. Prints figures, asserts
// nothing:
// - time to open the window: from creating it to its first paint;
// - the interval between the chart's paints while running, median and
//   longest;
// - the processor time the program takes while running and while paused,
//   as a share of one core (getrusage);
// - the cost of drawing the chart early in the hour and late in it.
// Run it in a folder holding the animal pictures.
#include "Application.h"
#include "main.h"
#include "race/RaceWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

using namespace velitra;

namespace {

// Processor seconds the process has used.
double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Notes when a widget is painted, in milliseconds of one clock.
class PaintClock : public QObject {
  public:
    PaintClock(QWidget* widget, const QElapsedTimer& clock) : clock_(clock) {
        widget->installEventFilter(this);
    }
    std::vector<double> times;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            times.push_back(double(clock_.nsecsElapsed()) / 1e6);
        }
        return false;
    }

  private:
    const QElapsedTimer& clock_;
};

// Runs the event loop, idle between events, for `milliseconds` or until
// `done` holds (checked every 100 ms).
template <class Done> void Wait(int milliseconds, Done done) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done()) {
            loop.quit();
        }
    });
    check.start(100);
    loop.exec();
}
void Wait(int milliseconds) {
    Wait(milliseconds, [] { return false; });
}

// The run at ×60 for the hour: the frames' intervals and the processor's
// share while running, then while paused.
void MeasureRun(TFormRace& race, QWidget* chart, const QElapsedTimer& clock) {
    PaintClock chartPaints(chart, clock);
    const double runFrom = double(clock.nsecsElapsed()) / 1e9;
    const double cpuFrom = ProcessorSeconds();
    race.ButtonStartClick();
    auto* frames = race.findChild<QTimer*>("TimerFrame");
    Wait(120000, [frames] { return !frames->isActive(); });
    const double runSeconds = double(clock.nsecsElapsed()) / 1e9 - runFrom;
    const double runCpu = ProcessorSeconds() - cpuFrom;
    std::vector<double> intervals;
    for (std::size_t i = 1; i < chartPaints.times.size(); ++i) {
        intervals.push_back(chartPaints.times[i] - chartPaints.times[i - 1]);
    }
    std::sort(intervals.begin(), intervals.end());
    std::printf("an hour at ×60: %.2f s shown, %zu frames\n", runSeconds, chartPaints.times.size());
    std::printf("frame interval: median %.1f ms, longest %.1f ms, %zu over 33 ms\n",
                intervals[intervals.size() / 2], intervals.back(),
                std::size_t(std::count_if(intervals.begin(), intervals.end(),
                                          [](double interval) { return interval > 33.0; })));
    std::printf("processor while running: %.1f %% of one core\n", 100.0 * runCpu / runSeconds);

    race.ButtonRestartClick();
    race.ButtonStartClick();
    Wait(300);
    race.ButtonStartClick(); // paused
    const std::size_t paintsBefore = chartPaints.times.size();
    const double pauseCpu = ProcessorSeconds();
    Wait(5000);
    std::printf("processor while paused: %.2f %% of one core, %zu paints in 5 s\n",
                100.0 * (ProcessorSeconds() - pauseCpu) / 5.0,
                chartPaints.times.size() - paintsBefore);
}

// Milliseconds to draw the chart once, the median of 30.
double DrawCost(QWidget* chart) {
    QPixmap picture(chart->size());
    std::vector<double> costs;
    for (int i = 0; i < 30; ++i) {
        QElapsedTimer drawing;
        drawing.start();
        chart->render(&picture);
        costs.push_back(double(drawing.nsecsElapsed()) / 1e6);
    }
    std::sort(costs.begin(), costs.end());
    return costs[costs.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    QElapsedTimer clock;
    clock.start();

    // F2 opens the race from the calculator, which is up by then; with
    // --cold it opens first, as `velitra --race` does.
    const bool cold = QApplication::arguments().contains("--cold");
    TFormAnimal calculator;
    if (!cold) {
        calculator.show();
        Wait(500);
    }

    const double opening = double(clock.nsecsElapsed()) / 1e6;
    TFormRace race;
    const double made = double(clock.nsecsElapsed()) / 1e6;
    PaintClock windowPaints(&race, clock);
    race.show();
    while (windowPaints.times.empty()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    std::printf("opening the window%s: %.1f ms to its first paint (%.1f ms to create it)\n",
                cold ? " first" : " from the calculator", windowPaints.times.front() - opening,
                made - opening);
    if (cold) {
        return 0;
    }

    // All eight from one start line (none ticked: all of them), each in
    // three legs, for an hour at ×60.
    for (int animal = 1; animal <= 8; ++animal) {
        race.findChild<QAbstractButton*>(qPrintable(QString("CheckAnimal%1").arg(animal)))
            ->setChecked(false);
    }
    race.ButtonStartLineClick();
    for (int animal = 1; animal <= 8; ++animal) {
        race.findChild<QLineEdit*>(qPrintable(QString("EditLegs%1").arg(animal)))
            ->setText(QString("біжить %1 хв; стоїть %2 хв; назад").arg(10 + animal).arg(animal));
    }
    auto* span = race.findChild<QComboBox*>("ComboSpan");
    span->setCurrentIndex(span->count() - 1);
    race.ComboSpanActivated();
    race.findChild<QRadioButton*>("RadioSpeed60")->setChecked(true);
    const bool projector = QApplication::arguments().contains("--projector");
    if (projector) {
        race.showFullScreen();
        Wait(2000, [&race] { return race.width() == race.screen()->geometry().width(); });
        for (int step = 0; step < 10; ++step) {
            // Up to 2.5 times, as far as the screen holds.
            emit race.findChild<QShortcut*>("ShortcutZoomIn")->activated();
            Wait(100); // a teacher's presses, each shown before the next
        }
    }
    QWidget* chart = race.findChild<QWidget*>("MotionChart");
    Wait(500, [&race, projector] { return !projector || race.isFullScreen(); });
    Wait(500);
    if (projector) {
        std::printf("projector: full screen %d × %d, text %d px, chart %d × %d\n", race.width(),
                    race.height(), race.font().pixelSize(), chart->width(), chart->height());
    }

    race.ButtonStepClick(); // a row of the table in: 5 min
    const double early = DrawCost(chart);
    race.ButtonRestartClick();

    MeasureRun(race, chart, clock);

    race.ButtonRestartClick();
    for (int step = 0; step < 11; ++step) {
        race.ButtonStepClick(); // 55 minutes in
    }
    std::printf("drawing the chart: %.2f ms 5 minutes in, %.2f ms 55 minutes in\n", early,
                DrawCost(chart));
    return 0;
}
