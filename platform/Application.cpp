// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "Application.h"

#include "Accessibility.h"
#include "DataFolder.h"
#include "Design.h"

#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace velitra {
namespace {

// Said when the application object cannot open the display: Qt's own report
// would be a long list of platform plugins, followed by an abort.
constexpr const char* kNoDesktop = "Велітрі потрібен графічний робочий стіл, а його немає. / "
                                   "Velitra needs a graphical desktop and found none.\n";
// A platform named on the command line that Qt cannot start is a wrong
// argument, and ends the program as the command line's own refusals do.
constexpr int kWrongArgumentExitCode = 2;

// A message Qt gave while the application object was being made.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function;
    const char* category; // a logging category's name, which lives as long as the program
    int line;
    QString text;
};
QList<HeldMessage> heldMessages;
QtMessageHandler handlerBeforeStart = nullptr;
std::string platformAsked; // Qt's -platform as given on the command line, or empty

// Qt's remark that the user's runtime folder is not set, which a remote
// shell or a root session without a login manager always has: Qt only looks
// there for a Wayland display, and uses a folder in /tmp instead. Nothing is
// wrong for the program, so the user is not told.
bool IsRuntimeFolderRemark(const QString& text) {
    return text.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set");
}

// Why Qt could not start the platform asked for, in Qt's words: what it
// said before giving up (the plugin not found, the display not reached), or
// else its last word.
std::string WhyPlatformFailed(const QString& lastWord) {
    QStringList reasons;
    for (const HeldMessage& message : std::as_const(heldMessages)) {
        if (message.type != QtDebugMsg && message.type != QtInfoMsg &&
            !IsRuntimeFolderRemark(message.text)) {
            reasons << message.text.trimmed();
        }
    }
    if (reasons.isEmpty()) {
        reasons << lastWord.section('\n', 0, 0).trimmed();
    }
    return reasons.join("; ").toStdString();
}

// Holds Qt's messages until the display is open. Failing to open it is
// fatal in Qt; that one is answered with the line above and a plain exit,
// or, when the platform was named on the command line, with Qt's reason,
// and the messages that led to it are dropped with it.
void HoldOrExitWithoutDesktop(QtMsgType type, const QMessageLogContext& context,
                              const QString& text) {
    if (type == QtFatalMsg) {
        int exitCode = EXIT_FAILURE;
        if (platformAsked.empty()) {
            std::fputs(kNoDesktop, stderr);
        } else {
            const std::string said = "velitra: -platform " + platformAsked + ": " +
                                     WhyPlatformFailed(text) +
                                     "\nПерелік параметрів: velitra --help\n";
            std::fputs(said.c_str(), stderr);
            exitCode = kWrongArgumentExitCode;
        }
        std::fflush(stderr);
        std::_Exit(exitCode); // the half-made application object cannot be unwound
    }
    heldMessages.append(
        {type, context.file, context.function, context.category, context.line, text});
}

char** HoldMessagesUntilDisplayOpens(char** argv, const std::string& platform) {
    platformAsked = platform;
    handlerBeforeStart = qInstallMessageHandler(HoldOrExitWithoutDesktop);
    return argv;
}

// The display is open: Qt's messages go their usual way again, the held ones
// first.
void PassOnHeldMessages() {
    qInstallMessageHandler(handlerBeforeStart);
    for (const HeldMessage& message : std::as_const(heldMessages)) {
        if (IsRuntimeFolderRemark(message.text)) {
            continue;
        }
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(), message.category);
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
}

} // namespace

TApplication::TApplication(int& argc, char** argv, const std::string& platformAsked)
    : QApplication(argc, HoldMessagesUntilDisplayOpens(argv, platformAsked)) {
    PassOnHeldMessages();
    setApplicationName("velitra");
    // No application display name: Qt on X11 would append it to every
    // window title, and the window system would show the about window as
    // "Про програму — Велітра" and the error boxes as "Error — Велітра".
    setApplicationVersion(VELITRA_VERSION);
    // The desktop entry's name, so that window and menu entry match (the
    // Wayland app id).
    setDesktopFileName(VELITRA_APP_ID);
    // Qt's own texts (context menus, standard buttons) in Ukrainian, like the
    // windows; where the translation is not installed, they stay English.
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load("qtbase_uk", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(qtTexts);
    }
    EnterDataFolderUnlessFilesAreHere(InstalledDataFolder());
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

void BringForward(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace velitra
