// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The yardstick for the launcher's start: a bare Qt program that opens one
// empty window of the launcher's size and colour in the middle of the screen.

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(453, 137);
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, QColor(166, 202, 240));
    window.setPalette(colours);
    window.setAutoFillBackground(true);
    QRect frame = window.frameGeometry();
    frame.moveCenter(QApplication::primaryScreen()->availableGeometry().center());
    window.move(frame.topLeft());
    window.show();
    return application.exec();
}
