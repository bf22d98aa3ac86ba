// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "race/RaceText.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QWidget>
#include <utility>
#include <vector>

namespace velitra {

class TRaceRun;

// The chart of the motion, drawn with QPainter: each runner's x(t) (or, when
// switched, v(t)) from the start to the run's time, in its own colour, dash
// and marker, against round axes in metres and seconds (kilometres and
// minutes when large); the meetings the run has reached, marked with their
// time and place; the time cursor with a dot on each line. A line of
// uniform motion is one segment, so a frame costs the same an hour in as at
// the start.
//
// A click or drag asks for the cursor at a time (a click on a meeting's
// ring or number at the meeting's), the arrow keys ask for it a row of the
// table on; the window sets it in the run.
class TMotionChart : public QWidget {
    Q_OBJECT

  public:
    TMotionChart(const TRaceRun& run, QWidget* parent);

    // How much larger than designed its texts and lines are drawn.
    void SetScale(qreal scale);
    // Which chart: x(t), s(t) or v(t).
    void SetKind(TChartKind kind);
    // The chart drawn afresh `enlarged` times its size on the screen, for a
    // saved picture: with a title naming the chart and the setting-up
    // (ChartTitle), without the keyboard's focus frame and the cursor.
    QImage Picture(qreal enlarged);

  signals:
    // The cursor is to be at `seconds` (a click, the mouse dragging it, or
    // Home and End for the run's ends).
    void CursorAsked(double seconds);
    // The mouse has let the cursor go where it was last asked, or a key put
    // it at an end.
    void CursorSettled();
    // The cursor is to move by `steps` rows of the table (← −1, → +1).
    void CursorStepAsked(int steps);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void AskCursorAt(int x);

    const TRaceRun& run_;
    TChartKind kind_ = TChartKind::Place;
    qreal scale_ = 1.0;
    bool picture_ = false; // while drawing a picture to save
    // Where the lines are drawn and the time axis's ends in seconds, as last
    // painted: where a click points.
    QRect plot_;
    double timeLow_ = 0.0;
    double timeHigh_ = 1.0;
    // Each meeting's ring and number, as last painted, and its time in
    // seconds: where a click puts the cursor on the meeting.
    std::vector<std::pair<QRectF, double>> meetingSpots_;
};

} // namespace velitra
