// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Unit1.h"

#include "Application.h"
#include "Controls.h"
#include "DataFiles.h"
#include "Design.h"
#include "Gauge.h"
#include "ScreenFit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace velitra {

namespace {

constexpr int ClientWidth = 453;
constexpr int ClientHeight = 137;

constexpr int FirstStepMs = 500;
constexpr int WatchPeriodMs = 103;
constexpr int ExitDelayMs = 3000;
// The step setting counts tenths of a second.
constexpr int MsPerStepUnit = 100;

constexpr int ProgressMusicEnds = 98;
constexpr int ProgressCalculatorShown = 99;
constexpr int ProgressLoaded = TGauge::Full;

QTimer* MakeTimer(QObject* parent, const char* objectName, int periodMs) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(objectName);
    timer->setInterval(periodMs);
    // The show's timing is counted in exact steps of a few hundred ms.
    timer->setTimerType(Qt::PreciseTimer);
    return timer;
}

// Switching on a timer that is already on changes nothing: its period keeps
// counting from when it was switched on.
void SwitchOn(QTimer& timer) {
    if (!timer.isActive()) {
        timer.start();
    }
}

// A new period counts from the moment it is changed; setting the same
// period again leaves the running period alone.
void SetPeriod(QTimer& timer, int periodMs) {
    if (timer.interval() != periodMs) {
        timer.setInterval(periodMs);
    }
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("Form1");
    setWindowTitle(QStringLiteral("Велітра"));
    setFixedSize(ClientWidth, ClientHeight);
    SetBackground(this, QColor(clSkyBlue));

    CreateControls();
    CreateTimers();
    ConnectHandlers();
    FitToScreen(this);
    CentreOnScreen(this);

    // The exit button is the first tab stop and holds the focus when the
    // launcher first becomes active.
    Button2->setFocus();
    Timer2->start();
}

void TForm1::CreateControls() {
    Label1 = PlaceLabel(this, "Label1", QStringLiteral("Програма готова до роботи "),
                        QRect(16, 16, 434, 37), 32, true, QColor(clRed));

    Gauge1 = new TGauge(this);
    Gauge1->setObjectName("Gauge1");
    Gauge1->setGeometry(111, 70, 292, 15);
    Gauge1->setAccessibleName(QStringLiteral("Завантаження"));

    Label3 = PlaceLabel(this, "Label3", QStringLiteral("Загрузка даних"), QRect(5, 69, 103, 16), 13,
                        false, QColor(clRed), Visible::No);

    Button2 = PlaceButton(this, "Button2", QStringLiteral("Вихід"), QRect(258, 96, 127, 33), 19,
                          QStringLiteral("Завершити роботу програми"));

    // The step of the loading show in tenths of a second; never shown.
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName("SpinEdit1");
    SpinEdit1->setGeometry(400, 0, 41, 22);
    SpinEdit1->setRange(1, 56);
    SpinEdit1->setValue(2);
    SpinEdit1->setAccessibleName(QStringLiteral("Крок завантаження, десяті частки секунди"));
    SpinEdit1->hide();

    Button3 = PlaceButton(this, "Button3", QStringLiteral("Запустити"), QRect(104, 96, 121, 33), 19,
                          QStringLiteral("Запустити завантаження калькулятора"));

    setTabOrder(Button2, SpinEdit1);
    setTabOrder(SpinEdit1, Button3);
}

void TForm1::CreateTimers() {
    Timer1 = MakeTimer(this, "Timer1", FirstStepMs);
    Timer2 = MakeTimer(this, "Timer2", WatchPeriodMs);
    Timer3 = MakeTimer(this, "Timer3", ExitDelayMs);
}

void TForm1::ConnectHandlers() {
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TForm1::Button2Click));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &TForm1::Button3Click));
    connect(Timer1, &QTimer::timeout, this, Guarded(this, &TForm1::Timer1Timer));
    connect(Timer2, &QTimer::timeout, this, Guarded(this, &TForm1::Timer2Timer));
    connect(Timer3, &QTimer::timeout, this, Guarded(this, &TForm1::Timer3Timer));
}

void TForm1::Button3Click() {
    SwitchOn(*Timer1);
    MediaPlayer1.SetFileName(std::string(LoadingMusicFile));
    Label3->show();
    MediaPlayer1.Open();
    MediaPlayer1.Play();
}

void TForm1::Timer1Timer() {
    SetPeriod(*Timer1, SpinEdit1->value() * MsPerStepUnit);
    Gauge1->AddProgress(1);
    if (Gauge1->Progress() == ProgressLoaded) {
        Timer1->stop();
    }
}

void TForm1::Timer2Timer() {
    const int progress = Gauge1->Progress();
    if (progress == ProgressMusicEnds) {
        MediaPlayer1.Close();
    }
    if (progress == ProgressCalculatorShown) {
        emit CalculatorWindowDue();
    }
    if (progress == ProgressLoaded) {
        Timer2->stop();
        Button3->setEnabled(false);
    }
}

void TForm1::Button2Click() {
    MediaPlayer1.SetFileName(std::string(ExitSoundFile));
    MediaPlayer1.Open();
    MediaPlayer1.Play();
    Timer1->stop();
    SwitchOn(*Timer3);
}

void TForm1::Timer3Timer() {
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The launcher is the main window: its closing ends the program even
    // while the calculator or about window is still shown, or an error box
    // is open; those windows are not asked whether they may close.
    QCoreApplication::exit(0);
}

} // namespace velitra
