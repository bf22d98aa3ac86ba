// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tasks/TaskChartView.h"

#include "Controls.h"
#include "drawing/RaceDrawing.h"
#include "drawing/TaskChartDrawing.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velitra {

namespace {

// Room between the widget's edge and the chart's numbers, and the runner's
// line width, in pixels.
constexpr qreal Margin = 8.0;
constexpr qreal LineWidth = 3.0;
// The grid is darker than the race chart's: the pupil reads values off it.
const QColor GridColour(170, 170, 170);

// The tick's number with the axis's unit: "2 хв", "600 м". The chart's
// values lie on ticks, so the text is the axis's own, exact.
QString TickText(const TAxisScale& axis, double value) {
    const auto nearest =
        std::min_element(axis.Ticks.begin(), axis.Ticks.end(), [value](double a, double b) {
            return std::abs(a - value) < std::abs(b - value);
        });
    return FromUtf8(axis.Labels[std::size_t(nearest - axis.Ticks.begin())]) + " " +
           FromUtf8(axis.Unit.Name);
}

} // namespace

TTaskChartView::TTaskChartView(QWidget* parent) : QWidget(parent) {
    setObjectName("TaskChart");
    setAccessibleName("Графік руху x(t)");
    setFocusPolicy(Qt::TabFocus); // a screen reader's user reaches its description
}

void TTaskChartView::ShowTask(const TTask& task) {
    chart_ = task.Chart;
    if (chart_ && task.Race.Size() > 0) {
        race_ = task.Race;
        const TRunner& runner = race_[0];
        const double end = Position(runner, chart_->SpanSeconds);
        setAccessibleDescription("Пряма від x = " + TickText(chart_->PlaceAxis, runner.Start) +
                                 " при t = " + TickText(chart_->TimeAxis, 0.0) +
                                 " до x = " + TickText(chart_->PlaceAxis, end) +
                                 " при t = " + TickText(chart_->TimeAxis, chart_->SpanSeconds) +
                                 ". Лінії сітки — через кожні " +
                                 FromUtf8(chart_->TimeAxis.Step.MultipleText(1)) + " " +
                                 FromUtf8(chart_->TimeAxis.Unit.Name) + " і " +
                                 FromUtf8(chart_->PlaceAxis.Step.MultipleText(1)) + " " +
                                 FromUtf8(chart_->PlaceAxis.Unit.Name) + ".");
    } else {
        chart_.reset();
        setAccessibleDescription({});
    }
    update();
}

QSize TTaskChartView::minimumSizeHint() const {
    return {320, 170};
}

void TTaskChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFont font = BeginDrawing(painter, this);
    if (!chart_) {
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
    DrawTaskChart(painter, QRectF(rect()).adjusted(Margin, Margin, -Margin, -Margin), *chart_,
                  race_, look);
}

} // namespace velitra
