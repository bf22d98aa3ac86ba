// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/MeetingMarks.h"

#include "Design.h"
#include "drawing/RaceDrawing.h"
#include "race/RaceSetupPanel.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <array>

namespace velitra {

std::vector<int> StackRows(const std::vector<std::pair<qreal, qreal>>& spans, qreal gap) {
    std::vector<std::vector<std::pair<qreal, qreal>>> rows;
    std::vector<int> placed;
    for (auto [left, right] : spans) {
        if (left > right) {
            std::swap(left, right);
        }
        std::size_t row = 0;
        for (; row < rows.size(); ++row) {
            const bool clear =
                std::none_of(rows[row].begin(), rows[row].end(), [&](const auto& box) {
                    return left < box.second + gap && box.first < right + gap;
                });
            if (clear) {
                break;
            }
        }
        if (row == rows.size()) {
            rows.emplace_back();
        }
        rows[row].push_back({left, right});
        placed.push_back(int(row));
    }
    return placed;
}

namespace {

// Whether `line` runs through `box` or has an end in it.
bool Crosses(const QRectF& box, const QLineF& line) {
    if (box.contains(line.p1()) || box.contains(line.p2())) {
        return true;
    }
    const std::array<QLineF, 4> edges{
        QLineF(box.topLeft(), box.topRight()), QLineF(box.topRight(), box.bottomRight()),
        QLineF(box.bottomRight(), box.bottomLeft()), QLineF(box.bottomLeft(), box.topLeft())};
    return std::any_of(edges.begin(), edges.end(), [&line](const QLineF& edge) {
        return line.intersects(edge, nullptr) == QLineF::BoundedIntersection;
    });
}

} // namespace

QRectF BesidePoint(QSizeF size, QPointF point, const QRectF& within,
                   const std::vector<QRectF>& taken, const std::vector<QLineF>& lines,
                   qreal clearance) {
    constexpr qreal Near = 8; // pixels between the point and the box
    std::vector<QRectF> tries;
    for (int ring = 0; ring < 4; ++ring) {
        const qreal out = Near + ring * size.height();
        tries.push_back(QRectF(QPointF(point.x() + Near, point.y() - out - size.height()), size));
        tries.push_back(QRectF(
            QPointF(point.x() - Near - size.width(), point.y() - out - size.height()), size));
        tries.push_back(QRectF(QPointF(point.x() + Near, point.y() + out), size));
        tries.push_back(QRectF(QPointF(point.x() - Near - size.width(), point.y() + out), size));
    }
    const auto free = [&taken, &within](const QRectF& box) {
        return within.contains(box) &&
               std::none_of(taken.begin(), taken.end(),
                            [&box](const QRectF& other) { return box.intersects(other); });
    };
    const auto clearOfLines = [&lines, clearance](const QRectF& box) {
        const QRectF kept = box.adjusted(-clearance, -clearance, clearance, clearance);
        return std::none_of(lines.begin(), lines.end(),
                            [&kept](const QLineF& line) { return Crosses(kept, line); });
    };
    for (const QRectF& box : tries) {
        if (free(box) && clearOfLines(box)) {
            return box;
        }
    }
    for (const QRectF& box : tries) {
        if (free(box)) {
            return box;
        }
    }
    // Kept within, over another box rather than out of sight.
    QRectF box = tries.front();
    box.moveLeft(std::clamp(box.left(), within.left(), within.right() - box.width()));
    box.moveTop(std::clamp(box.top(), within.top(), within.bottom() - box.height()));
    return box;
}

TRaceFonts BeginRaceDrawing(QPainter& painter, const QWidget* widget, qreal scale) {
    BeginDrawing(painter, widget);
    const int textHeight =
        std::max(DrawingFont(widget->height()).pixelSize(), RaceTextPixels(scale));
    TRaceFonts fonts{DesignFont(textHeight), DesignFont(textHeight, true)};
    painter.setFont(fonts.Plain);
    return fonts;
}

void DrawMeetingBox(QPainter& painter, const QRectF& box, const QString& text) {
    painter.save();
    painter.setPen(QPen(Qt::red, 1.5));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, 3, 3);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace velitra
