// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// How each animal is drawn on the race track and chart: its own colour, and,
// so that it reads without colour too, its own dash pattern and marker.

#pragma once

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <array>
#include <string>
#include <string_view>

class QPainter;
class QWidget;

namespace velitra {

// Each animal's picture, or a null pixmap where it could not be read (the
// animal then runs as its name); [animal − 1].
using TAnimalPictures = std::array<QPixmap, 8>;

// The animals' pictures from the data folder, and why any could not be
// read: a line for each, the file's name and the reason, as the error box
// says it; empty when every one was read.
struct TLoadedPictures {
    TAnimalPictures Pictures;
    std::string Unreadable;
};

// One missing or broken picture is left null.
TLoadedPictures LoadAnimalPictures();

// The animal's colour (animal 1..AnimalCount).
QColor AnimalColour(int animal);

// The pen of the animal's line `width` pixels wide, in its colour and dash
// pattern.
QPen AnimalPen(int animal, qreal width);

// The animal's marker, `size` pixels across, centred on `centre`, filled
// with its colour.
void DrawMarker(QPainter& painter, int animal, QPointF centre, qreal size);

// The design font at a height that grows with the drawing's `height` in
// pixels, for the texts of the track and the chart in full screen: 13 px at
// 300 px high and above.
QFont DrawingFont(int height, bool bold = false);

// Starts drawing a widget: a white ground, smooth lines, and its
// DrawingFont, which it gives.
QFont BeginDrawing(QPainter& painter, const QWidget* widget);

} // namespace velitra
