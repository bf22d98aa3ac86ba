// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tasks/TaskChartView.h"

#include "Controls.h"
#include "drawing/RaceDrawing.h"
#include "drawing/TaskChartDrawing.h"

#include <QPainter>

namespace velitra {

namespace {

// Room between the widget's edge and the chart's numbers, and the runner's
// line width, in pixels.
constexpr qreal Margin = 8.0;
constexpr qreal LineWidth = 3.0;
// The grid is darker than the race chart's: the pupil reads values off it.
const QColor GridColour(170, 170, 170);

} // namespace

TTaskChartView::TTaskChartView(QWidget* parent) : QWidget(parent) {
    setObjectName("TaskChart");
    setAccessibleName("Графік руху x(t)");
    setFocusPolicy(Qt::TabFocus); // a screen reader's user reaches its description
}

void TTaskChartView::ShowTask(const TTask& task) {
    picture_ = TaskChartPicture(task);
    const bool velocity = picture_ && picture_->Chart.Shows == TChartQuantity::Velocity;
    setAccessibleName(velocity ? "Графік швидкості v(t)" : "Графік руху x(t)");
    setAccessibleDescription(picture_ ? FromUtf8(picture_->Description) : QString());
    update();
}

QSize TTaskChartView::minimumSizeHint() const {
    return {320, 170};
}

void TTaskChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFont font = BeginDrawing(painter, this);
    if (!picture_) {
        return;
    }
    TTaskChartLook look;
    look.Labels = font;
    look.Titles = font;
    look.Titles.setBold(true);
    look.Gap = 6.0;
    look.Grid = QPen(GridColour, 1);
    look.Axes = QPen(Qt::black, 1);
    look.LineWidth = LineWidth;
    look.AnimalColours = true;
    DrawTaskChart(painter, QRectF(rect()).adjusted(Margin, Margin, -Margin, -Margin),
                  picture_->Chart, look);
}

} // namespace velitra
