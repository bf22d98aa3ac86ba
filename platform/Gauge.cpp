// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Gauge.h"

#include "Design.h"

#include <QAccessible>
#include <QPainter>
#include <algorithm>

namespace velitra {

TGauge::TGauge(QWidget* parent) : QWidget(parent) {}

void TGauge::SetProgress(int progress) {
    progress = std::clamp(progress, 0, Full);
    if (progress == progress_) {
        return;
    }
    progress_ = progress;
    update();
    if (isActiveWindow()) {
        QAccessibleValueChangeEvent told(this, progress_);
        QAccessible::updateAccessibility(&told);
    }
}

void TGauge::AddProgress(int step) {
    SetProgress(progress_ + step);
}

QString TGauge::Text() const {
    // The same digits whatever the machine's locale.
    return QString::number(progress_) + u'%';
}

void TGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    const int barWidth = inside.width() * progress_ / Full;
    const QRect bar(inside.left(), inside.top(), barWidth, inside.height());
    const QString percentage = Text();

    // The border is the whole gauge filled, with the inside filled over it:
    // filled areas meet without a gap at any scale, where a one-pixel line
    // drawn at the edge falls between device pixels at 150 % and leaves one
    // at 200 %.
    painter.fillRect(rect(), clWindowText());
    painter.fillRect(inside, Qt::white);
    painter.fillRect(bar, clActiveCaption());
    painter.setPen(clWindowText());

    // The text reads in window-text colour on the white part and in white
    // where the bar lies under it.
    painter.setFont(font());
    painter.setClipRect(inside.adjusted(barWidth, 0, 0, 0));
    painter.drawText(inside, Qt::AlignCenter, percentage);
    painter.setClipRect(bar);
    painter.setPen(Qt::white);
    painter.drawText(inside, Qt::AlignCenter, percentage);
}

} // namespace velitra
