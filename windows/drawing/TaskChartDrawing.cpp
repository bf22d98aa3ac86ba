// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "drawing/TaskChartDrawing.h"

#include "Controls.h"
#include "drawing/ChartAxes.h"
#include "drawing/RaceDrawing.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QtMath>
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

// Whether the straight pieces of `line` pass through `box`, tried at points
// a pixel or two apart.
bool Crosses(const QRectF& box, const QPolygonF& line) {
    for (int i = 1; i < line.size(); ++i) {
        const QPointF from = line[i - 1];
        const QPointF to = line[i];
        const int steps = std::max(1, qCeil(QLineF(from, to).length() / 2.0));
        for (int step = 0; step <= steps; ++step) {
            if (box.contains(from + (to - from) * (qreal(step) / steps))) {
                return true;
            }
        }
    }
    return false;
}

// The point `share` (0..1) of the way along the line's straight pieces.
QPointF PointAlong(const QPolygonF& line, qreal share) {
    qreal length = 0.0;
    for (int i = 1; i < line.size(); ++i) {
        length += QLineF(line[i - 1], line[i]).length();
    }
    qreal left = share * length;
    for (int i = 1; i < line.size(); ++i) {
        const QLineF piece(line[i - 1], line[i]);
        if (left <= piece.length() && piece.length() > 0.0) {
            return piece.pointAt(left / piece.length());
        }
        left -= piece.length();
    }
    return line.isEmpty() ? QPointF() : line.back();
}

} // namespace

std::vector<QRectF> PlaceLineNames(const QRectF& plot, const std::vector<QPolygonF>& lines,
                                   const std::vector<QSizeF>& names, qreal gap) {
    std::vector<QRectF> placed;
    for (std::size_t i = 0; i < lines.size() && i < names.size(); ++i) {
        const QPolygonF& line = lines[i];
        const QSizeF size = names[i];
        // At the line's end, its start, then a quarter, half and three
        // quarters along it; at each point a box in each corner off it, so
        // that one of them lies clear of a straight line through the point.
        std::vector<QRectF> tries;
        for (const qreal along : {1.0, 0.0, 0.25, 0.5, 0.75}) {
            const QPointF at = PointAlong(line, along);
            for (const qreal dy : {-size.height() - gap, gap}) {
                for (const qreal dx : {-size.width() - gap, gap}) {
                    QRectF box(at + QPointF(dx, dy), size);
                    box.moveLeft(std::clamp(box.left(), plot.left(), plot.right() - size.width()));
                    box.moveTop(std::clamp(box.top(), plot.top(), plot.bottom() - size.height()));
                    tries.push_back(box);
                }
            }
        }
        // The first box of the fewest faults: over a name placed before is
        // worse than crossed by a line.
        const auto faults = [&](const QRectF& box) {
            int count = 0;
            for (const QRectF& other : placed) {
                count += other.intersects(box) ? 2 : 0;
            }
            for (const QPolygonF& each : lines) {
                count += Crosses(box, each) ? 1 : 0;
            }
            return count;
        };
        QRectF best = tries.front();
        int fewest = faults(best);
        for (const QRectF& box : tries) {
            if (const int count = faults(box); count < fewest) {
                best = box;
                fewest = count;
            }
        }
        placed.push_back(best);
    }
    return placed;
}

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
    std::vector<QPolygonF> drawn;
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
        drawn.push_back(points);
    }
    if (chart.Lines.size() < 2) {
        return; // one line needs no name: the task says whose it is
    }
    painter.setFont(look.Labels);
    painter.setPen(Qt::black);
    std::vector<QSizeF> sizes;
    for (const TChartLine& line : chart.Lines) {
        sizes.emplace_back(labelMetrics.horizontalAdvance(FromUtf8(line.Name)),
                           labelMetrics.height());
    }
    const std::vector<QRectF> boxes = PlaceLineNames(plot, drawn, sizes, look.Gap);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        painter.drawText(QPointF(boxes[i].left(), boxes[i].top() + labelMetrics.ascent()),
                         FromUtf8(chart.Lines[i].Name));
    }
}

} // namespace velitra
