// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/RaceRunPanel.h"

#include "Controls.h"
#include "Design.h"
#include "race/MotionChart.h"
#include "race/RaceRun.h"
#include "race/RaceSetupPanel.h"
#include "race/RaceTableView.h"
#include "race/RaceTrack.h"

#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace velitra {

TRaceRunPanel::TRaceRunPanel(QWidget* window, const TRaceRun& run, const TAnimalPictures& pictures)
    : layout_(new QVBoxLayout) {
    auto* runBar = new QHBoxLayout;
    ButtonStart = MakeButton(window, "ButtonStart", "Старт");
    ButtonStart->setToolTip("Старт і пауза (пробіл)");
    ButtonStep = MakeButton(window, "ButtonStep", "Крок");
    ButtonRestart = MakeButton(window, "ButtonRestart", "Спочатку");
    LabelClock = MakeRaceLabel(window, "LabelClock", "", true);
    LabelClock->setAccessibleDescription("Час руху");
    LabelClock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FitClock(DesignFont(RaceClockHeight, true));
    runBar->addWidget(ButtonStart);
    runBar->addWidget(ButtonStep);
    runBar->addWidget(ButtonRestart);
    runBar->addStretch();
    runBar->addWidget(LabelClock);
    Track = new TRaceTrack(run, pictures, window);

    auto* chartBar = new QHBoxLayout;
    RadioChartX = new QRadioButton("x(t)", window);
    RadioChartX->setObjectName("RadioChartX");
    RadioChartX->setAccessibleName("Графік координати x(t)");
    RadioChartS = new QRadioButton("s(t)", window);
    RadioChartS->setObjectName("RadioChartS");
    RadioChartS->setAccessibleName("Графік шляху s(t)");
    RadioChartV = new QRadioButton("v(t)", window);
    RadioChartV->setObjectName("RadioChartV");
    RadioChartV->setAccessibleName("Графік швидкості v(t)");
    RadioChartX->setChecked(true);
    auto* chartGroup = new QButtonGroup(window);
    chartGroup->addButton(RadioChartX);
    chartGroup->addButton(RadioChartS);
    chartGroup->addButton(RadioChartV);
    ButtonSlope = MakeButton(window, "ButtonSlope", "Нахил і площа");
    ButtonSlope->setCheckable(true);
    ButtonSlope->setToolTip("Від точки курсора до нової: Δx, Δt і v = Δx/Δt; на v(t) — площа");
    ButtonSaveChart = MakeButton(window, "ButtonSaveChart", "Зберегти графік…");
    ButtonSaveTable = MakeButton(window, "ButtonSaveTable", "Зберегти таблицю…");
    chartBar->addWidget(MakeRaceLabel(window, "LabelChart", "Графік", true));
    chartBar->addWidget(RadioChartX);
    chartBar->addWidget(RadioChartS);
    chartBar->addWidget(RadioChartV);
    chartBar->addWidget(ButtonSlope);
    chartBar->addStretch();
    // Under the chart and its reading, its saves.
    auto* toolBar = new QHBoxLayout;
    toolBar->addStretch();
    toolBar->addWidget(ButtonSaveChart);
    toolBar->addWidget(ButtonSaveTable);

    Chart = new TMotionChart(run, window);
    Chart->setToolTip("Курсор часу: клацніть або стрілки ← →");
    TableMotion = new TRaceTableView(window);
    auto* chartAndTable = new QHBoxLayout;
    chartAndTable->addWidget(Chart, 3);
    chartAndTable->addWidget(TableMotion, 2);
    LabelReading = MakeRaceLabel(window, "LabelReading", "", false);
    LabelReading->setWordWrap(true);
    LabelReading->setAccessibleDescription("Показ курсора");

    layout_->addLayout(runBar);
    layout_->addWidget(Track, 2);
    layout_->addLayout(chartBar);
    layout_->addLayout(chartAndTable, 3);
    layout_->addWidget(LabelReading);
    layout_->addLayout(toolBar);
}

std::vector<QWidget*> TRaceRunPanel::RunBarTabOrder() const {
    return {ButtonStart, ButtonStep, ButtonRestart};
}

std::vector<QWidget*> TRaceRunPanel::ChartTabOrder() const {
    return {RadioChartX, RadioChartS, RadioChartV,     ButtonSlope,
            Chart,       TableMotion, ButtonSaveChart, ButtonSaveTable};
}

TChartKind TRaceRunPanel::ChosenChart() const {
    if (RadioChartV->isChecked()) {
        return TChartKind::Velocity;
    }
    return RadioChartS->isChecked() ? TChartKind::Path : TChartKind::Place;
}

void TRaceRunPanel::ShowReady(bool ready) {
    for (QPushButton* button : {ButtonStart, ButtonStep, ButtonSaveChart, ButtonSaveTable}) {
        button->setEnabled(ready);
    }
}

void TRaceRunPanel::FitClock(const QFont& font) {
    // As wide as its longest text and as tall as the buttons beside it, the
    // clock keeps its size whatever it shows, so that a frame changing its
    // text lays nothing out again; its text stands right, where it ends.
    LabelClock->setFont(font);
    // A label's size hint is never below its least size, so the size kept
    // for a larger font is let go before the text is measured in this one.
    LabelClock->setMinimumSize(0, 0);
    const QString shown = LabelClock->text();
    LabelClock->setText(QString::fromStdString(LongestClockText()));
    const QSize longest = LabelClock->sizeHint();
    LabelClock->setText(shown);
    LabelClock->setFixedSize(longest.width(),
                             std::max(longest.height(), ButtonStart->sizeHint().height()));
}

namespace {

QAccessibleInterface* DrawingAccessible(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(TMotionChart::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::Chart);
    }
    if (className == QLatin1String(TRaceTrack::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    return nullptr;
}

} // namespace

void InstallDrawingAccessibility() {
    QAccessible::installFactory(DrawingAccessible);
}

} // namespace velitra
