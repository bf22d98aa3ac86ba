// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The axes and grid that the race's chart and a graph task's chart share.

#pragma once

#include "race/AxisScale.h"

#include <QFont>
#include <QPen>
#include <QRect>
#include <QRectF>

class QPainter;

namespace velitra {

// Where a chart's lines are drawn, and where its axes' values fall on it, in
// the painter's units. The race's chart is laid out in whole pixels, a QRect
// whose right and bottom are its last pixels; a task's chart in fractions of
// pixels or of dots on paper, a QRectF whose right and bottom lie beyond its
// last: each is drawn to the edges it gives.
class TChartPlot {
  public:
    TChartPlot(const QRect& plot, const TAxisScale& along, const TAxisScale& up);
    TChartPlot(const QRectF& plot, const TAxisScale& along, const TAxisScale& up);

    const TAxisScale& Along() const { return *along_; }
    const TAxisScale& Up() const { return *up_; }
    qreal Left() const { return left_; }
    qreal Top() const { return top_; }
    qreal Right() const { return right_; }
    qreal Bottom() const { return bottom_; }

    // Where a value of the axis along (seconds) or up (metres, or metres per
    // minute) falls.
    qreal X(double along) const;
    qreal Y(double up) const;
    // Where the level of 0 on the axis up falls, or its nearer end when 0
    // lies outside it: where the time axis is drawn.
    qreal ZeroY() const;

  private:
    const TAxisScale* along_;
    const TAxisScale* up_;
    qreal left_;
    qreal top_;
    qreal right_;
    qreal bottom_;
    qreal width_;
    qreal height_;
};

// How a chart's axes look where it is drawn.
struct TChartAxesLook {
    QPen Grid;          // the grid lines at every tick
    QPen Axes;          // the axis up, on the left, and the time axis at 0
    QFont Numbers;      // the ticks' numbers, in black
    qreal NumbersBelow; // from the plot's bottom to the time numbers' tops
    qreal NumbersLeft;  // from the numbers up to the plot's left
    qreal NumberDrop;   // from a tick up to its number's baseline
    bool WholePixels;   // the numbers placed by whole-pixel metrics, on screen
};

// The grid lines at the ticks of both axes, the two axes over them, and each
// tick's number: centred below the plot for time, ending left of it for the
// axis up.
void DrawChartAxes(QPainter& painter, const TChartPlot& plot, const TChartAxesLook& look);

} // namespace velitra
