// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tasks/TaskChartView.h"

#include "Controls.h"
#include "Design.h"
#include "drawing/RaceDrawing.h"
#include "drawing/TaskChartDrawing.h"

#include <QPainter>
#include <algorithm>

namespace velitra {

namespace {

// As designed, in pixels: the room between the widget's edge and the
// chart's numbers, the gap between a number and its axis, the runner's line
// width, and the numbers' least height.
constexpr qreal Margin = 8.0;
constexpr qreal Gap = 6.0;
constexpr qreal LineWidth = 3.0;
constexpr int TextHeight = 13;
// The grid is darker than the race chart's: the pupil reads values off it.
const QColor GridColour(170, 170, 170);

} // namespace

TTaskChartView::TTaskChartView(QWidget* parent) : QWidget(parent) {
    setObjectName("TaskChart");
    setAccessibleName("Графік руху x(t)");
    setFocusPolicy(Qt::TabFocus); // a screen reader's user reaches its description
}

void TTaskChartView::ShowTask(const TTask& task) {
    picture_ = TaskChartPicture(task);
    const bool velocity = picture_ && picture_->Chart.Shows == TChartQuantity::Velocity;
    setAccessibleName(velocity ? "Графік швидкості v(t)" : "Графік руху x(t)");
    setAccessibleDescription(picture_ ? FromUtf8(picture_->Description) : QString());
    update();
}

void TTaskChartView::SetScale(qreal scale) {
    scale_ = scale;
    updateGeometry();
    update();
}

QSize TTaskChartView::minimumSizeHint() const {
    return QSize(320, 170) * scale_;
}

void TTaskChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The numbers grow with the chart, and with the projector's scale.
    const int textHeight =
        std::max(BeginDrawing(painter, this).pixelSize(), qRound(TextHeight * scale_));
    if (!picture_) {
        return;
    }
    TTaskChartLook look;
    look.Labels = DesignFont(textHeight);
    look.Titles = DesignFont(textHeight, true);
    look.Gap = Gap * scale_;
    look.Grid = QPen(GridColour, scale_);
    look.Axes = QPen(Qt::black, scale_);
    look.LineWidth = LineWidth * scale_;
    look.AnimalColours = true;
    const qreal margin = Margin * scale_;
    DrawTaskChart(painter, QRectF(rect()).adjusted(margin, margin, -margin, -margin),
                  picture_->Chart, look);
}

} // namespace velitra
