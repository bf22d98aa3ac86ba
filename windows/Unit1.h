// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Unit1: the launcher window, Form1, which opens the calculator window.

#pragma once

#include "MediaPlayer.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

namespace velitra {

class TGauge;

// The launcher, the program's main window: it greets the pupil, runs the
// timed loading show with music that brings up the calculator window, and
// ends the program three seconds after its exit button. Closing it ends the
// program, whatever other windows are shown.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);

    // The launcher's sound player, for those who watch what it plays.
    const TMediaPlayer& MediaPlayer() const { return MediaPlayer1; }

    void Button3Click();
    void Timer1Timer();
    void Timer2Timer();
    void Button2Click();
    void Timer3Timer();

  signals:
    // The loading show has come to the calculator window: it is to be
    // shown, or brought to the front again. Said on every watcher tick at
    // its progress, so possibly several times in a row.
    void CalculatorWindowDue();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateControls();
    void CreateTimers();
    void ConnectHandlers();

    TMediaPlayer MediaPlayer1;

    QLabel* Label1;
    TGauge* Gauge1;
    QLabel* Label3;
    QPushButton* Button2;
    QSpinBox* SpinEdit1;
    QPushButton* Button3;
    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* Timer3;
};

} // namespace velitra
