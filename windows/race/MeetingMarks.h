// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;
class QWidget;

namespace velitra {

// What the track and the chart draw alike: their fonts at the projector's
// scale, and their meetings' marks, placed so that every mark reads: a
// label is never written over another, and one written among the lines
// stands on white in a red frame, so no line crosses its text.

// For boxes spanning `spans` across (left and right edges, pixels, in any
// order), the row each goes in, from 0: the first row where it overlaps no
// box put there before it, with `gap` pixels kept between boxes.
std::vector<int> StackRows(const std::vector<std::pair<qreal, qreal>>& spans, qreal gap);

// Where a box of `size` goes beside `point`: the first of the places around
// it (above right, above left, below right, below left, then farther out)
// that lies within `within`, overlaps none of `taken` and keeps `clearance`
// pixels from every one of `lines` (the runners' lines, so that no line
// and no runner's marker on it is hidden under the box); the first clear
// of the boxes only when every place near crosses a line; the nearest one
// within when every place is taken.
QRectF BesidePoint(QSizeF size, QPointF point, const QRectF& within,
                   const std::vector<QRectF>& taken, const std::vector<QLineF>& lines = {},
                   qreal clearance = 0);

// The track's and the chart's texts: the drawing's own font for its height
// (DrawingFont), or the window's at the projector's `scale` when larger.
struct TRaceFonts {
    QFont Plain;
    QFont Bold;
};
// Starts drawing `widget` (BeginDrawing) in those fonts, the plain one set.
TRaceFonts BeginRaceDrawing(QPainter& painter, const QWidget* widget, qreal scale);

// A meeting's mark: its text in bold red on white in a red frame.
void DrawMeetingBox(QPainter& painter, const QRectF& box, const QString& text);

// The room around a mark's text, pixels each side.
inline constexpr qreal MeetingBoxPadding = 3;

} // namespace velitra
