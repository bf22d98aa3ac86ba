// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// Shared by the launcher's tests: the launcher shown, with a plain window
// standing in for the calculator window and its sounds in a working folder of
// its own, its controls and timers, and a simulated clock to run those on.

#include "Gauge.h"
#include "Unit1.h"
#include "WindowTesting.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace velitra::testing {

// The launch music and the exit sound.
inline const QStringList LauncherSounds{"500030.mid", "Exit.mp3"};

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

// The launcher with a plain window standing in for the calculator window. A
// test class derives from it and calls SetUp() in init() and TearDown() in
// cleanup().
class LauncherTest : public WindowTest {
  protected:
    std::unique_ptr<DataFolder> data_;
    std::unique_ptr<QWidget> calculator_;
    std::unique_ptr<TForm1> form_;

    QWidget* Window() const override { return form_.get(); }
    QTimer* Timer(const char* name) const { return Control<QTimer>(name); }
    TGauge* Gauge() const { return Control<TGauge>("Gauge1"); }
    int Progress() const { return Gauge()->Progress(); }
    bool PlayerHolds(const char* fileName) const {
        return form_->MediaPlayer().IsOpen() && form_->MediaPlayer().FileName() == fileName;
    }
    SimulatedClock Clock() const {
        return SimulatedClock({Timer("Timer1"), Timer("Timer2"), Timer("Timer3")});
    }

    void SetUp() {
        data_ = std::make_unique<DataFolder>(LauncherSounds);
        calculator_ = std::make_unique<QWidget>();
        form_ = std::make_unique<TForm1>();
        BringForwardWhen(form_.get(), &TForm1::CalculatorWindowDue, calculator_.get());
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void TearDown() {
        form_.reset();
        calculator_.reset();
        data_.reset();
        // A launcher closed on the simulated clock asked the event loop to
        // end while none ran; that request would end the next loop, a
        // message box's too, at once. Running a loop clears it.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

} // namespace velitra::testing
