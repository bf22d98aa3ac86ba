// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <exception>
#include <string>
#include <utility>

namespace velitra {

// The program's name as the pupil sees it, in the caption of the error box.
inline const QString ProgramTitle = QStringLiteral("Велітра");

// The application object: sets up the fonts the windows are designed for and
// reports any error that escapes an event handler in a message box, after
// which the program carries on with the next event. The steps a handler took
// before the error stand.
class TApplication : public QApplication {
    Q_OBJECT

  public:
    // `platformAsked` is Qt's -platform as the command line gave it: when Qt
    // cannot start it, Qt's reason is said, with exit code 2, instead of
    // the word that there is no desktop.
    TApplication(int& argc, char** argv, const std::string& platformAsked = {});

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the error's text in the program's error box.
    static void ShowException(const std::exception& error);
};

// Shows an application-modal message box with a single OK button and waits
// until it is answered.
void ShowMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                    const char* objectName, QWidget* parent = nullptr);

// Wraps a window's handler for connect(): an error thrown by the handler is
// reported by the application and never unwinds through Qt's own code. The
// signal's arguments, if the handler takes any, are passed on.
template <class Window, class... Arguments>
auto Guarded(Window* window, void (Window::*handler)(Arguments...)) {
    return [window, handler](Arguments... arguments) {
        try {
            (window->*handler)(arguments...);
        } catch (const std::exception& error) {
            TApplication::ShowException(error);
        }
    };
}

// Shows a window without waiting for it (not modal), in front of the
// others and active; a window already shown only comes to the front.
void BringForward(QWidget* window);

// Brings `window` forward (see BringForward) each time `sender` emits
// `asked`: how the owner of two windows lets one ask for the other.
template <class Sender>
void BringForwardWhen(Sender* sender, void (Sender::*asked)(), QWidget* window) {
    QObject::connect(sender, asked, window, [window] { BringForward(window); });
}

} // namespace velitra
