// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "drawing/TaskChartDrawing.h"

#include "Controls.h"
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
    const auto toX = [&](double seconds) {
        return plot.left() + (seconds - along.Low) / (along.High - along.Low) * plot.width();
    };
    const auto toY = [&](double metres) {
        return plot.bottom() - (metres - up.Low) / (up.High - up.Low) * plot.height();
    };

    painter.setPen(look.Grid);
    for (const double tick : along.Ticks) {
        painter.drawLine(QPointF(toX(tick), plot.top()), QPointF(toX(tick), plot.bottom()));
    }
    for (const double tick : up.Ticks) {
        painter.drawLine(QPointF(plot.left(), toY(tick)), QPointF(plot.right(), toY(tick)));
    }

    painter.setPen(look.Axes);
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    const qreal zero = toY(std::clamp(0.0, up.Low, up.High));
    painter.drawLine(QPointF(plot.left(), zero), QPointF(plot.right(), zero));

    painter.setPen(Qt::black);
    painter.setFont(look.Labels);
    for (std::size_t tick = 0; tick < along.Ticks.size(); ++tick) {
        const QString text = FromUtf8(along.Labels[tick]);
        painter.drawText(QPointF(toX(along.Ticks[tick]) - labelMetrics.horizontalAdvance(text) / 2,
                                 plot.bottom() + gap + labelMetrics.ascent()),
                         text);
    }
    for (std::size_t tick = 0; tick < up.Ticks.size(); ++tick) {
        const QString text = FromUtf8(up.Labels[tick]);
        painter.drawText(QPointF(plot.left() - gap - labelMetrics.horizontalAdvance(text),
                                 toY(up.Ticks[tick]) + labelMetrics.capHeight() / 2),
                         text);
    }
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
        painter.drawLine(QPointF(toX(0.0), toY(Position(runner, 0.0))),
                         QPointF(toX(chart.SpanSeconds), toY(Position(runner, chart.SpanSeconds))));
    }
}

} // namespace velitra
