// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "drawing/RaceDrawing.h"

#include "AnimalTable.h"
#include "DataFile.h"
#include "Design.h"
#include "Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace velitra {

namespace {

static_assert(std::tuple_size_v<TAnimalPictures> == AnimalCount);

enum class TMarker { Circle, Square, Triangle, Diamond, TriangleDown, Cross, Plus, Star };

// How one animal is drawn.
struct TAnimalLook {
    QRgb Colour;
    QList<qreal> Dashes; // in line widths: dash, gap, dash, gap, …; empty is solid
    TMarker Marker;
};

// [animal − 1]. The colours are told apart also by pupils who see red and
// green alike (after Okabe and Ito), darkened where the light ones would
// fade on white.
const std::array<TAnimalLook, AnimalCount> Looks{{
    {qRgb(230, 159, 0), {6, 2}, TMarker::Diamond},            // Метелик: orange
    {qRgb(140, 110, 0), {1, 2}, TMarker::TriangleDown},       // Бджілка: dark yellow
    {qRgb(0, 158, 115), {}, TMarker::Square},                 // Черепаха: bluish green
    {qRgb(0, 114, 178), {8, 2, 1, 2}, TMarker::Triangle},     // Голуб: blue
    {qRgb(0, 0, 0), {3, 3}, TMarker::Cross},                  // Страус: black
    {qRgb(213, 94, 0), {}, TMarker::Circle},                  // Зайчик: vermilion
    {qRgb(110, 110, 110), {8, 2, 1, 2, 1, 2}, TMarker::Plus}, // Вовк: grey
    {qRgb(170, 70, 130), {12, 3}, TMarker::Star},             // Слон: reddish purple
}};

const TAnimalLook& LookOf(int animal) {
    return Looks[static_cast<std::size_t>(std::clamp(animal, 1, AnimalCount) - 1)];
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

TLoadedPictures LoadAnimalPictures() {
    TLoadedPictures loaded;
    for (int animal = 1; animal <= AnimalCount; ++animal) {
        // An animal whose picture is missing or broken runs as its name.
        try {
            loaded.Pictures[static_cast<std::size_t>(animal - 1)] =
                LoadBitmapFile(QString::fromStdString(PictureFileName(animal)));
        } catch (const DataFileError& error) {
            loaded.Unreadable +=
                (loaded.Unreadable.empty() ? "" : "\n") + std::string(error.what());
        }
    }
    return loaded;
}

QColor AnimalColour(int animal) {
    return QColor(LookOf(animal).Colour);
}

QPen AnimalPen(int animal, qreal width) {
    QPen pen(AnimalColour(animal), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (!LookOf(animal).Dashes.isEmpty()) {
        pen.setDashPattern(LookOf(animal).Dashes);
    }
    return pen;
}

void DrawMarker(QPainter& painter, int animal, QPointF centre, qreal size) {
    const QColor colour = AnimalColour(animal);
    const qreal r = size / 2;
    painter.save();
    painter.setPen(QPen(Qt::white, std::max(1.0, size / 8)));
    painter.setBrush(colour);
    switch (LookOf(animal).Marker) {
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
        const qreal turn = LookOf(animal).Marker == TMarker::Cross ? M_PI / 4 : 0;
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
