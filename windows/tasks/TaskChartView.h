// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "tasks/Tasks.h"

#include <QWidget>
#include <optional>

namespace velitra {

// The chart of a graph task, drawn with QPainter: its lines of x(t) or v(t) over the
// task's span on the task's own axes, whose ticks are chosen so that the
// line crosses the grid where the pupil reads it. Grid lines at every tick,
// numbers in the axes' units, the axes titled "t, с" (or "t, хв") and
// "x, м". A screen reader reads its description: the line's two ends on
// the grid, the points a pupil reads off the drawing.
class TTaskChartView : public QWidget {
    Q_OBJECT

  public:
    explicit TTaskChartView(QWidget* parent);

    // The chart of a graph task; a task without a chart
    // leaves it empty.
    void ShowTask(const TTask& task);
    // Every text and line at `scale` times the design's, and the room it
    // asks for (the projector's view).
    void SetScale(qreal scale);

    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<TTaskChartPicture> picture_;
    qreal scale_ = 1.0;
};

} // namespace velitra
