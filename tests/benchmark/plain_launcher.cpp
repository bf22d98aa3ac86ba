// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The second yardstick for the launcher's start: a plain Qt program that
// shows what the launcher shows at first (its greeting, the gauge at 0% and
// its two buttons, in the same places, fonts and colours) and nothing else:
// no logic, no sound, no other windows.

#include "LauncherWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

QFont StandInFont(int pixelHeight, bool bold) {
    QFont font("Liberation Sans");
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setFont(StandInFont(11, false));

    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);

    QLabel greeting(QStringLiteral("Програма готова до роботи "), &window);
    greeting.setGeometry(16, 16, 434, 37);
    greeting.setFont(StandInFont(32, true));
    QPalette red = greeting.palette();
    red.setColor(QPalette::WindowText, Qt::red);
    greeting.setPalette(red);

    QProgressBar gauge(&window);
    gauge.setGeometry(111, 70, 292, 15);
    gauge.setRange(0, 100);
    gauge.setValue(0);

    QPushButton exitButton(QStringLiteral("Вихід"), &window);
    exitButton.setGeometry(258, 96, 127, 33);
    exitButton.setFont(StandInFont(19, true));
    QPushButton launchButton(QStringLiteral("Запустити"), &window);
    launchButton.setGeometry(104, 96, 121, 33);
    launchButton.setFont(StandInFont(19, true));

    ShowAsLauncher(window);
    return application.exec();
}
