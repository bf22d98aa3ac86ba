// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "drawing/TaskChartDrawing.h"

#include "Controls.h"
#include "drawing/ChartAxes.h"
#include "drawing/RaceDrawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace velitra {

void DrawTaskChart(QPainter& painter, const QRectF& box, const TTaskChart& chart, const TRace& race,
                   const TTaskChartLook& look) {
    const QFontMetricsF labelMetrics(look.Labels, painter.device());
    const QFontMetricsF titleMetrics(look.Titles, painter.device());
    const TAxisScale& along = chart.TimeAxis;
    const TAxisScale& up = chart.PlaceAxis;

    qreal labelRoom = 0.0;
    for (const std::string& text : up.Labels) {
        labelRoom = std::max(labelRoom, labelMetrics.horizontalAdvance(FromUtf8(text)));
    }
    const qreal gap = look.Gap;
    const QString timeTitle = "t, " + FromUtf8(along.Unit.Name);
    const QString placeTitle = "x, " + FromUtf8(up.Unit.Name);
    // The time axis's name stands right of its last number.
    const qreal lastLabel = labelMetrics.horizontalAdvance(FromUtf8(along.Labels.back())) / 2;
    const QRectF plot(
        box.left() + labelRoom + gap, box.top() + titleMetrics.lineSpacing() + gap,
        box.width() - labelRoom - 2 * gap - lastLabel - titleMetrics.horizontalAdvance(timeTitle),
        box.height() - titleMetrics.lineSpacing() - labelMetrics.lineSpacing() - 2 * gap);
    const TChartPlot axes(plot, along, up);
    TChartAxesLook axesLook;
    axesLook.Grid = look.Grid;
    axesLook.Axes = look.Axes;
    axesLook.Numbers = look.Labels;
    axesLook.NumbersBelow = gap;
    axesLook.NumbersLeft = gap;
    axesLook.NumberDrop = labelMetrics.capHeight() / 2;
    axesLook.WholePixels = false;
    DrawChartAxes(painter, axes, axesLook);

    painter.setFont(look.Titles);
    painter.drawText(QPointF(plot.left() - labelMetrics.horizontalAdvance("0") / 2,
                             box.top() + titleMetrics.ascent()),
                     placeTitle);
    painter.drawText(
        QPointF(plot.right() + lastLabel + gap, plot.bottom() + gap + labelMetrics.ascent()),
        timeTitle);

    for (const TRunner& runner : race.Runners()) {
        const QColor colour = look.AnimalColours ? AnimalColour(runner.Animal) : QColor(Qt::black);
        painter.setPen(QPen(colour, look.LineWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(
            QPointF(axes.X(0.0), axes.Y(Position(runner, 0.0))),
            QPointF(axes.X(chart.SpanSeconds), axes.Y(Position(runner, chart.SpanSeconds))));
    }
}

} // namespace velitra
