// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "tasks/Tasks.h"

#include <QFont>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <vector>

class QPainter;

namespace velitra {

// How a graph task's chart looks where it is drawn, in the painter's units
// (pixels on screen, dots on paper).
struct TTaskChartLook {
    QFont Labels;              // the ticks' numbers
    QFont Titles;              // the axes' names, "t, с" and "x, м"
    qreal Gap = 0.0;           // between a number and its axis
    QPen Grid;                 // the grid lines at every tick
    QPen Axes;                 // the x axis and the line x = 0
    qreal LineWidth = 1.0;     // each runner's line
    bool AnimalColours = true; // each runner in its animal's colour; else black, for paper
};

// The x(t) or v(t) chart of a graph task, the same in the tasks window and
// on the worksheet: grid lines at the task's ticks, so each line crosses the
// grid where the pupil reads it; each tick's number; the axes' names with
// their units; each line through its points, named beside its end where
// there are two or more, the second and later dashed; the area to work out
// shaded. The numbers and names lie inside `box`.
void DrawTaskChart(QPainter& painter, const QRectF& box, const TTaskChart& chart,
                   const TTaskChartLook& look);

// Where the names of a chart's lines are written, one box of its size a
// line, in the painter's units, inside `plot`: off a corner of the line's
// end, its start, or a point along it, the first that no line crosses and
// no name placed before overlaps; where none is clear, one over no name if
// there is one. Two lines that end at one point get their names apart.
std::vector<QRectF> PlaceLineNames(const QRectF& plot, const std::vector<QPolygonF>& lines,
                                   const std::vector<QSizeF>& names, qreal gap);

} // namespace velitra
