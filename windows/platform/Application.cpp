// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Application.h"

#include "Accessibility.h"
#include "Design.h"

#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace velitra {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("velitra");
    // No application display name: Qt on X11 would append it to every
    // window title, and the window system would show the about window as
    // "Про програму — Велітра" and the error boxes as "Error — Велітра".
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
    ShowMessageBox(QMessageBox::Critical, ProgramTitle, QString::fromUtf8(error.what()),
                   "ErrorBox");
}

void ShowMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                    const char* objectName, QWidget* parent) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setObjectName(objectName);
    box.setWindowModality(Qt::ApplicationModal);
    // Some desktop styles put a check mark on a dialog's OK button; the
    // program's boxes show a plain one.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
}

} // namespace velitra
