// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "ScreenFit.h"

#include "Design.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace velitra {

namespace {

// The name of the window property that holds its fit to the screen.
constexpr const char* DesignScaleProperty = "velitraDesignScale";

// Room a window manager's title bar and borders take around a framed window,
// in design pixels; Qt learns their true size only once the window is shown.
constexpr int TitleBarAllowance = 32;
constexpr int BorderAllowance = 8;

// Scales a length along one axis so that neighbouring controls stay
// neighbours: both edges are scaled, then the length is their distance.
int ScaleSpan(int start, int length, qreal scale, int* scaledStart) {
    *scaledStart = qRound(start * scale);
    return qRound((start + length) * scale) - *scaledStart;
}

QRect ScaleRect(const QRect& rect, qreal scale) {
    int left = 0;
    int top = 0;
    const int width = ScaleSpan(rect.x(), rect.width(), scale, &left);
    const int height = ScaleSpan(rect.y(), rect.height(), scale, &top);
    return {left, top, width, height};
}

// Fonts only ever shrink a little more than their boxes, so a text that fits
// at design size still fits.
void ScaleFont(QWidget* widget, qreal scale) {
    QFont font = widget->font();
    if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, int(font.pixelSize() * scale + 1e-6)));
        widget->setFont(font);
    }
}

// Scales the places, sizes and fonts of the controls laid out in `parent`,
// and of those in its plain panels; a control's own parts follow it.
void ScaleControls(QWidget* parent, qreal scale) {
    for (QWidget* control : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow()) {
            continue;
        }
        control->setGeometry(ScaleRect(control->geometry(), scale));
        if (control->testAttribute(Qt::WA_SetFont)) {
            ScaleFont(control, scale);
        }
        auto* label = qobject_cast<QLabel*>(control);
        if (label != nullptr && !label->text().isEmpty()) {
            if (label->wordWrap()) {
                FitWrappedTextToBox(label, label->text(), label->size());
            } else {
                FitTextToWidth(label, label->text(), label->width());
            }
        } else if (label == nullptr && qobject_cast<QFrame*>(control) != nullptr) {
            ScaleControls(control, scale);
        }
    }
}

// The screen the window is on, or the primary one before it is placed.
const QScreen* ScreenOf(const QWidget* window) {
    return window->screen() != nullptr ? window->screen() : QApplication::primaryScreen();
}

} // namespace

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = ScreenOf(window);
    if (screen == nullptr) {
        return;
    }
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void SizeToScreen(QWidget* window, QSize designed) {
    if (const QScreen* screen = ScreenOf(window)) {
        const QSize frame(2 * BorderAllowance, TitleBarAllowance + BorderAllowance);
        window->resize(designed.boundedTo(screen->availableGeometry().size() - frame)
                           .expandedTo(window->minimumSizeHint()));
    }
    CentreOnScreen(window);
}

qreal FitToScreen(QWidget* window) {
    const QScreen* screen = ScreenOf(window);
    if (screen == nullptr) {
        return 1.0;
    }
    QSize needed = window->size();
    if (!window->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        needed += QSize(2 * BorderAllowance, TitleBarAllowance + BorderAllowance);
    }
    const QSize room = screen->availableGeometry().size();
    const qreal scale = std::min(
        {1.0, qreal(room.width()) / needed.width(), qreal(room.height()) / needed.height()});
    if (scale < 1.0) {
        window->setProperty(DesignScaleProperty, scale);
        ScaleFont(window, scale);
        ScaleControls(window, scale);
        window->setFixedSize(ScaleRect(window->rect(), scale).size());
    }
    return scale;
}

qreal DesignScale(const QWidget* widget) {
    const QVariant scale = widget->window()->property(DesignScaleProperty);
    return scale.isValid() ? scale.toReal() : 1.0;
}

} // namespace velitra
