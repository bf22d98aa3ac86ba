// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "drawing/ChartAxes.h"

#include "Controls.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace velitra {

TChartPlot::TChartPlot(const QRect& plot, const TAxisScale& along, const TAxisScale& up)
    : along_(&along), up_(&up), left_(plot.left()), top_(plot.top()), right_(plot.right()),
      bottom_(plot.bottom()), width_(plot.width()), height_(plot.height()) {}

TChartPlot::TChartPlot(const QRectF& plot, const TAxisScale& along, const TAxisScale& up)
    : along_(&along), up_(&up), left_(plot.left()), top_(plot.top()), right_(plot.right()),
      bottom_(plot.bottom()), width_(plot.width()), height_(plot.height()) {}

qreal TChartPlot::X(double along) const {
    return left_ + (along - along_->Low) / (along_->High - along_->Low) * width_;
}

qreal TChartPlot::Y(double up) const {
    return bottom_ - (up - up_->Low) / (up_->High - up_->Low) * height_;
}

qreal TChartPlot::ZeroY() const {
    return Y(std::clamp(0.0, up_->Low, up_->High));
}

void DrawChartAxes(QPainter& painter, const TChartPlot& plot, const TChartAxesLook& look) {
    const TAxisScale& along = plot.Along();
    const TAxisScale& up = plot.Up();
    painter.setPen(look.Grid);
    for (const double tick : along.Ticks) {
        painter.drawLine(QPointF(plot.X(tick), plot.Top()), QPointF(plot.X(tick), plot.Bottom()));
    }
    for (const double tick : up.Ticks) {
        painter.drawLine(QPointF(plot.Left(), plot.Y(tick)), QPointF(plot.Right(), plot.Y(tick)));
    }

    painter.setPen(look.Axes);
    painter.drawLine(QPointF(plot.Left(), plot.ZeroY()), QPointF(plot.Right(), plot.ZeroY()));
    painter.drawLine(QPointF(plot.Left(), plot.Bottom()), QPointF(plot.Left(), plot.Top()));

    // On screen the numbers keep to whole pixels, as the rest of the chart.
    const QFontMetrics wholeMetrics(look.Numbers);
    const QFontMetricsF metrics(look.Numbers, painter.device());
    const auto advance = [&](const QString& text) {
        return look.WholePixels ? qreal(wholeMetrics.horizontalAdvance(text))
                                : metrics.horizontalAdvance(text);
    };
    const qreal ascent = look.WholePixels ? qreal(wholeMetrics.ascent()) : metrics.ascent();
    painter.setPen(Qt::black);
    painter.setFont(look.Numbers);
    for (std::size_t tick = 0; tick < along.Ticks.size(); ++tick) {
        const QString text = FromUtf8(along.Labels[tick]);
        painter.drawText(QPointF(plot.X(along.Ticks[tick]) - advance(text) / 2,
                                 plot.Bottom() + look.NumbersBelow + ascent),
                         text);
    }
    for (std::size_t tick = 0; tick < up.Ticks.size(); ++tick) {
        const QString text = FromUtf8(up.Labels[tick]);
        painter.drawText(QPointF(plot.Left() - look.NumbersLeft - advance(text),
                                 plot.Y(up.Ticks[tick]) + look.NumberDrop),
                         text);
    }
}

} // namespace velitra
