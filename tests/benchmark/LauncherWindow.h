// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

// Shows a frameless window of the launcher's size and colour in the middle
// of the screen, as the yardsticks for the launcher's start do.
inline void ShowAsLauncher(QWidget& window) {
    window.setFixedSize(453, 137);
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, QColor(166, 202, 240));
    window.setPalette(colours);
    window.setAutoFillBackground(true);
    QRect frame = window.frameGeometry();
    frame.moveCenter(QApplication::primaryScreen()->availableGeometry().center());
    window.move(frame.topLeft());
    window.show();
}
