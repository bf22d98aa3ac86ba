// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/StartPauseKey.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace velitra {

namespace {

bool TypedInto(const QObject* control) {
    return qobject_cast<const QLineEdit*>(control) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(control) != nullptr;
}

// The controls whose own Space is theirs when the keyboard brought the
// focus to them.
bool PressedBySpace(const QObject* control) {
    return qobject_cast<const QAbstractButton*>(control) != nullptr ||
           qobject_cast<const QComboBox*>(control) != nullptr;
}

} // namespace

TStartPauseKey::TStartPauseKey(QWidget* window) : QObject(window) {
    setObjectName("StartPauseKey");
    window->installEventFilter(this);
    for (QWidget* control : window->findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
}

bool TStartPauseKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
            tabbedTo_ = watched;
            break;
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            // The focus coming back to where it was: it came as it came before.
            if (watched != tabbedTo_) {
                tabbedTo_ = nullptr;
            }
            break;
        default:
            tabbedTo_ = nullptr;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier || TypedInto(watched) ||
        (watched == tabbedTo_ && PressedBySpace(watched))) {
        return false;
    }
    // Held down, Space would start and pause over and over.
    if (!key->isAutoRepeat()) {
        emit Pressed();
    }
    return true;
}

} // namespace velitra
