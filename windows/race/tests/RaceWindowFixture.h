// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// What the race window's tests share: the window over a data folder of
// the animals' pictures, opened on its first race (Зайчик catching up with
// Слон), and the steps they take in it.

#include "WindowTesting.h"
#include "drawing/RaceDrawing.h"
#include "race/RaceWindow.h"
#include "race/tests/RaceWindowTesting.h"

#include <QImage>
#include <QTest>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <memory>

namespace velitra::testing {

inline const QStringList AnimalPictures{"Метелик.bmp", "Бджілка.bmp", "Черепаха.bmp", "Голуб.bmp",
                                        "Страус.bmp",  "Зайчик.bmp",  "Вовк.bmp",     "Слон.bmp"};

inline const QString CatchUpMeeting = "Зайчик наздогнав Слона: t = 2 хв, x = 1000 м";

inline QString LastHeard(const AnnouncementListener& listener) {
    return listener.Heard().isEmpty() ? QString() : listener.Heard().last();
}

class RaceWindowTest : public WindowTest {
  protected:
    std::unique_ptr<DataFolder> data_;
    std::unique_ptr<TFormRace> form_;

    QWidget* Window() const override { return form_.get(); }
    bool Running() const { return Control<QTimer>("TimerFrame")->isActive(); }
    void Open(const QStringList& pictures) {
        data_ = std::make_unique<DataFolder>(pictures);
        form_ = std::make_unique<TFormRace>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    // The catch-up race (the window's first), shown a minute a second.
    void AtTimes60() { Control<QRadioButton>("RadioSpeed60")->click(); }
    // "Крок" pressed until the clock reads `clock`: a row of the table a
    // step, 20 s in the catch-up race's 5 min.
    void StepTo(const QString& clock) {
        for (int step = 0; step < 30 && Text("LabelClock") != clock; ++step) {
            Click("ButtonStep");
        }
        QCOMPARE(Text("LabelClock"), clock);
    }
    // A setup that cannot run shows no race: neither of the catch-up race's
    // animals on the track or the chart, no table, nothing to save.
    void CheckNothingShown() {
        const auto* table = Control<QTableWidget>("TableMotion");
        QCOMPARE(table->rowCount(), 0);
        QCOMPARE(table->columnCount(), 0);
        for (const char* save : {"ButtonSaveTable", "ButtonSaveChart"}) {
            QVERIFY(!Control(save)->isEnabled());
        }
        for (const char* drawing : {"RaceTrack", "MotionChart"}) {
            const QImage drawn = Control(drawing)->grab().toImage();
            for (const int animal : {6, 8}) { // Зайчик, Слон
                QVERIFY2(Count(drawn, AnimalColour(animal)) == 0,
                         qPrintable(QString("%1 on %2").arg(animal).arg(drawing)));
            }
        }
    }
    // → pressed on the chart `presses` times: the first puts the cursor at
    // 0, each next moves it a row of the table on.
    void CursorRight(int presses) {
        QWidget* chart = Control("MotionChart");
        chart->setFocus();
        for (int press = 0; press < presses; ++press) {
            QTest::keyClick(chart, Qt::Key_Right);
        }
    }
    void Activate() {
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    // Each test's start and end: the window up on its first race, every
    // message box answered and counted.
    void Begin() {
        Open(AnimalPictures);
        WatchBoxes();
    }
    void End() {
        CheckBoxes();
        form_.reset();
        data_.reset();
    }
};

} // namespace velitra::testing
