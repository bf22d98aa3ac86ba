// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "TaskChartView.h"

#include "RaceDrawing.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velitra {

namespace {

// Room around the plot for the numbers and the axes' titles, in pixels.
constexpr int LeftRoom = 56;
constexpr int RightRoom = 24;
constexpr int TopRoom = 24;
constexpr int BottomRoom = 40;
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
        runner_ = task.Race[0];
        const double end = Position(runner_, chart_->SpanSeconds);
        setAccessibleDescription("Пряма від x = " + TickText(chart_->PlaceAxis, runner_.Start) +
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
    const QFontMetrics metrics(font);
    const TAxisScale& along = chart_->TimeAxis;
    const TAxisScale& up = chart_->PlaceAxis;
    const QRectF plot(LeftRoom, TopRoom, width() - LeftRoom - RightRoom,
                      height() - TopRoom - BottomRoom);
    const auto toX = [&](double seconds) {
        return plot.left() + (seconds - along.Low) / (along.High - along.Low) * plot.width();
    };
    const auto toY = [&](double metres) {
        return plot.bottom() - (metres - up.Low) / (up.High - up.Low) * plot.height();
    };

    // The grid at every tick, and the numbers beside the axes.
    painter.setPen(QPen(GridColour, 1));
    for (const double tick : along.Ticks) {
        painter.drawLine(QPointF(toX(tick), plot.top()), QPointF(toX(tick), plot.bottom()));
    }
    for (const double tick : up.Ticks) {
        painter.drawLine(QPointF(plot.left(), toY(tick)), QPointF(plot.right(), toY(tick)));
    }
    painter.setPen(Qt::black);
    for (std::size_t tick = 0; tick < along.Ticks.size(); ++tick) {
        const QString label = FromUtf8(along.Labels[tick]);
        painter.drawText(QPointF(toX(along.Ticks[tick]) - metrics.horizontalAdvance(label) / 2.0,
                                 plot.bottom() + 4 + metrics.ascent()),
                         label);
    }
    for (std::size_t tick = 0; tick < up.Ticks.size(); ++tick) {
        const QString label = FromUtf8(up.Labels[tick]);
        painter.drawText(QPointF(plot.left() - 6 - metrics.horizontalAdvance(label),
                                 toY(up.Ticks[tick]) + metrics.ascent() / 2.0 - 1),
                         label);
    }
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    const QString timeTitle = "t, " + FromUtf8(along.Unit.Name);
    painter.drawText(QPointF(plot.right() - QFontMetrics(bold).horizontalAdvance(timeTitle),
                             plot.bottom() + 4 + metrics.height() + metrics.ascent()),
                     timeTitle);
    painter.drawText(QPointF(plot.left() + 4, plot.top() - 6), "x, " + FromUtf8(up.Unit.Name));

    // The runner's line over the span: uniform motion is one segment.
    painter.setPen(QPen(AnimalColour(runner_.Animal), LineWidth));
    painter.drawLine(
        QPointF(toX(0.0), toY(runner_.Start)),
        QPointF(toX(chart_->SpanSeconds), toY(Position(runner_, chart_->SpanSeconds))));
}

} // namespace velitra
