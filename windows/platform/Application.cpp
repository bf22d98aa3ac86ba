// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Application.h"

#include "Accessibility.h"
#include "Design.h"

#include <QFont>
#include <QMessageBox>

namespace velitra {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("velitra");
    setApplicationDisplayName("Велітра");
    setApplicationVersion("3.0");
    InstallDesignFont();
    InstallAccessibility();
    // Only the launcher's closing ends the program; the other windows merely hide.
    setQuitOnLastWindowClosed(false);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
        return true;
    }
}

void TApplication::ShowException(const std::exception& error) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                    QString::fromUtf8(error.what()), QMessageBox::Ok);
    box.setObjectName("ErrorBox");
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace velitra
