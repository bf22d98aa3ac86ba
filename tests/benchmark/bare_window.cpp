// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The yardstick for the launcher's start: a bare Qt program that opens one
// empty window of the launcher's size and colour in the middle of the screen.

#include "LauncherWindow.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    ShowAsLauncher(window);
    return application.exec();
}
