// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Controls.h"

#include "Design.h"
#include "Pictures.h"

#include <QKeyEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace velitra {

namespace {

// Enter presses a focused picture button or click area, as it does a focused
// push button; Space is a button's own key already. Gives whether it did.
bool PressedByEnter(QAbstractButton* button, QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        return false;
    }
    if (!event->isAutoRepeat()) {
        button->click();
    }
    return true;
}

} // namespace

TClickArea::TClickArea(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void TClickArea::paintEvent(QPaintEvent*) {
    if (hasFocus()) {
        QPainter painter(this);
        DrawFocusFrame(painter, rect());
    }
}

void TClickArea::keyPressEvent(QKeyEvent* event) {
    if (!PressedByEnter(this, event)) {
        QAbstractButton::keyPressEvent(event);
    }
}

TPictureButton::TPictureButton(const QString& glyph, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph) {
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void TPictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Smoothed where the screen's scale enlarges or shrinks it; at 100 % it
    // is drawn as it always was.
    const qreal fit = DesignScale(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, devicePixelRatioF() * fit != 1.0);
    // The glyph at its own size from the top-left corner, clipped by the
    // button; pressed, it sinks by a pixel, as a flat picture button does.
    const QPoint offset = isDown() ? QPoint(1, 1) : QPoint(0, 0);
    painter.drawPixmap(offset, DesignPixmap(glyph_, devicePixelRatioF(), fit));
    if (hasFocus()) {
        DrawFocusFrame(painter, rect());
    }
}

void TPictureButton::keyPressEvent(QKeyEvent* event) {
    if (!PressedByEnter(this, event)) {
        QAbstractButton::keyPressEvent(event);
    }
}

TPicture::TPicture(const QString& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

void TPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), DesignPixmap(picture_, devicePixelRatioF()));
}

void DrawFocusFrame(QPainter& painter, const QRect& box) {
    // Filled bands rather than lines, so that no edge falls between device
    // pixels at a fractional scale.
    const auto band = [&painter](const QRect& outer, const QColor& color) {
        const QRect inner = outer.adjusted(1, 1, -1, -1);
        painter.fillRect(QRect(outer.topLeft(), QSize(outer.width(), 1)), color);
        painter.fillRect(QRect(QPoint(outer.left(), outer.bottom()), QSize(outer.width(), 1)),
                         color);
        painter.fillRect(QRect(QPoint(outer.left(), inner.top()), QSize(1, inner.height())), color);
        painter.fillRect(QRect(QPoint(outer.right(), inner.top()), QSize(1, inner.height())),
                         color);
    };
    band(box, Qt::black);
    band(box.adjusted(1, 1, -1, -1), Qt::white);
}

TBevelPanel::TBevelPanel(const QColor& background, QWidget* parent) : QFrame(parent) {
    SetBackground(this, background);
}

void TBevelPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QPalette& colours = palette();
    qDrawShadePanel(&painter, rect(), colours, /*sunken=*/true, 1);
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), colours, /*sunken=*/false, 1);
}

} // namespace velitra
