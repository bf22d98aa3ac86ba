// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Gauge.h"

#include "Design.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>

namespace velitra {

TGauge::TGauge(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setOrientation(Qt::Horizontal);
    setFormat("%p%");
    // The percentage is written the same way whatever the machine's locale.
    setLocale(QLocale::c());
    setTextVisible(true);
}

void TGauge::AddProgress(int step) {
    setValue(std::clamp(value() + step, minimum(), maximum()));
}

void TGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    const int span = maximum() - minimum();
    const int barWidth = span > 0 ? inside.width() * (value() - minimum()) / span : 0;
    const QRect bar(inside.left(), inside.top(), barWidth, inside.height());
    const QString percentage = text();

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
