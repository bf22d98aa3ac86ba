// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "drawing/TaskChartDrawing.h"

#include "Controls.h"
#include "drawing/ChartAxes.h"
#include "drawing/RaceDrawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>

namespace velitra {

namespace {

// The area under a v(t) line from 0 to `until` seconds, in a light grey that
// leaves the grid readable through it.
void DrawShadedArea(QPainter& painter, const TChartPlot& axes, const TChartLine& line,
                    double until) {
    QPolygonF area;
    area << QPointF(axes.X(0.0), axes.ZeroY());
    for (std::size_t i = 0; i < line.Points.size(); ++i) {
        const TChartPoint& point = line.Points[i];
        if (point.Seconds >= until) {
            const TChartPoint& before = i == 0 ? point : line.Points[i - 1];
            const double share = point.Seconds > before.Seconds
                                     ? (until - before.Seconds) / (point.Seconds - before.Seconds)
                                     : 1.0;
            const double value = before.Value + share * (point.Value - before.Value);
            area << QPointF(axes.X(until), axes.Y(value));
            break;
        }
        area << QPointF(axes.X(point.Seconds), axes.Y(point.Value));
    }
    area << QPointF(area.back().x(), axes.ZeroY());
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawPolygon(area);
    painter.restore();
}

// A line's name just above its end, kept inside the plot.
void DrawLineName(QPainter& painter, const QRectF& plot, QPointF end, const QString& name,
                  const TTaskChartLook& look) {
    const QFontMetricsF metrics(look.Labels, painter.device());
    const qreal width = metrics.horizontalAdvance(name);
    const qreal left = std::clamp(end.x() - width - look.Gap, plot.left(), plot.right() - width);
    const qreal baseline =
        std::clamp(end.y() - look.Gap, plot.top() + metrics.ascent(), plot.bottom() - look.Gap);
    painter.save();
    painter.setFont(look.Labels);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(left, baseline), name);
    painter.restore();
}

} // namespace

void DrawTaskChart(QPainter& painter, const QRectF& box, const TTaskChart& chart,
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
    const QString placeTitle =
        (chart.Shows == TChartQuantity::Place ? "x, " : "v, ") + FromUtf8(up.Unit.Name);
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

    if (chart.ShadedUntil > 0.0 && !chart.Lines.empty()) {
        DrawShadedArea(painter, axes, chart.Lines.front(), chart.ShadedUntil);
    }
    for (std::size_t i = 0; i < chart.Lines.size(); ++i) {
        const TChartLine& line = chart.Lines[i];
        const bool coloured = look.AnimalColours && line.Animal > 0;
        // On paper the lines are told apart by their dashes as well as their names.
        painter.setPen(QPen(coloured ? AnimalColour(line.Animal) : QColor(Qt::black),
                            look.LineWidth, i == 0 ? Qt::SolidLine : Qt::DashLine, Qt::RoundCap,
                            Qt::RoundJoin));
        QPolygonF points;
        for (const TChartPoint& point : line.Points) {
            points << QPointF(axes.X(point.Seconds), axes.Y(point.Value));
        }
        painter.drawPolyline(points);
        if (chart.Lines.size() > 1 && !points.isEmpty()) {
            DrawLineName(painter, plot, points.back(), FromUtf8(line.Name), look);
        }
    }
}

} // namespace velitra
