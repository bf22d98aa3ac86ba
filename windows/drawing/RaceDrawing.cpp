// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "drawing/RaceDrawing.h"

#include "AnimalTable.h"
#include "Design.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace velitra {

namespace {

static_assert(std::tuple_size_v<TAnimalPictures> == AnimalCount);

// Colours told apart also by pupils who see red and green alike (after
// Okabe and Ito), darkened where the light ones would fade on white.
constexpr std::array<QRgb, AnimalCount> Colours{
    qRgb(230, 159, 0),   // Метелик: orange
    qRgb(140, 110, 0),   // Бджілка: dark yellow
    qRgb(0, 158, 115),   // Черепаха: bluish green
    qRgb(0, 114, 178),   // Голуб: blue
    qRgb(0, 0, 0),       // Страус: black
    qRgb(213, 94, 0),    // Зайчик: vermilion
    qRgb(110, 110, 110), // Вовк: grey
    qRgb(170, 70, 130),  // Слон: reddish purple
};

// Dash patterns in line widths: dash, gap, dash, gap, …; empty is solid.
const std::array<QList<qreal>, AnimalCount> Dashes{{
    {6, 2},
    {1, 2},
    {},
    {8, 2, 1, 2},
    {3, 3},
    {},
    {8, 2, 1, 2, 1, 2},
    {12, 3},
}};

enum class TMarker { Circle, Square, Triangle, Diamond, TriangleDown, Cross, Plus, Star };
constexpr std::array<TMarker, AnimalCount> Markers{
    TMarker::Diamond, TMarker::TriangleDown, TMarker::Square, TMarker::Triangle,
    TMarker::Cross,   TMarker::Circle,       TMarker::Plus,   TMarker::Star,
};

std::size_t Index(int animal) {
    return static_cast<std::size_t>(std::clamp(animal, 1, AnimalCount) - 1);
}

QPolygonF Regular(QPointF centre, qreal radius, int corners, qreal turn, qreal inner = 0) {
    QPolygonF polygon;
    const int points = inner > 0 ? 2 * corners : corners;
    for (int i = 0; i < points; ++i) {
        const qreal angle = turn + 2 * M_PI * i / points;
        const qreal r = inner > 0 && i % 2 == 1 ? inner : radius;
        polygon << centre + QPointF(r * std::sin(angle), -r * std::cos(angle));
    }
    return polygon;
}

} // namespace

QColor AnimalColour(int animal) {
    return QColor(Colours[Index(animal)]);
}

QPen AnimalPen(int animal, qreal width) {
    QPen pen(AnimalColour(animal), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (!Dashes[Index(animal)].isEmpty()) {
        pen.setDashPattern(Dashes[Index(animal)]);
    }
    return pen;
}

void DrawMarker(QPainter& painter, int animal, QPointF centre, qreal size) {
    const QColor colour = AnimalColour(animal);
    const qreal r = size / 2;
    painter.save();
    painter.setPen(QPen(Qt::white, std::max(1.0, size / 8)));
    painter.setBrush(colour);
    switch (Markers[Index(animal)]) {
    case TMarker::Circle:
        painter.drawEllipse(centre, r, r);
        break;
    case TMarker::Square:
        painter.drawRect(QRectF(centre - QPointF(r, r) * 0.85, QSizeF(size, size) * 0.85));
        break;
    case TMarker::Triangle:
        painter.drawPolygon(Regular(centre, r * 1.15, 3, 0));
        break;
    case TMarker::TriangleDown:
        painter.drawPolygon(Regular(centre, r * 1.15, 3, M_PI));
        break;
    case TMarker::Diamond:
        painter.drawPolygon(Regular(centre, r * 1.1, 4, 0));
        break;
    case TMarker::Star:
        painter.drawPolygon(Regular(centre, r * 1.2, 5, 0, r * 0.5));
        break;
    case TMarker::Cross:
    case TMarker::Plus: {
        const qreal turn = Markers[Index(animal)] == TMarker::Cross ? M_PI / 4 : 0;
        painter.setPen(QPen(colour, std::max(2.0, size / 4), Qt::SolidLine, Qt::FlatCap));
        for (int arm = 0; arm < 2; ++arm) {
            const qreal angle = turn + arm * M_PI / 2;
            const QPointF reach(r * std::sin(angle), -r * std::cos(angle));
            painter.drawLine(centre - reach, centre + reach);
        }
        break;
    }
    }
    painter.restore();
}

QFont DrawingFont(int height, bool bold) {
    return DesignFont(std::max(13, height / 24), bold);
}

QFont BeginDrawing(QPainter& painter, const QWidget* widget) {
    painter.fillRect(widget->rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = DrawingFont(widget->height());
    painter.setFont(font);
    return font;
}

} // namespace velitra
