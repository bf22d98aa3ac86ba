// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "help/HelpWindow.h"

#include "Application.h"
#include "Controls.h"
#include "Design.h"
#include "ProjectorView.h"
#include "ScreenFit.h"
#include "program/HelpText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

namespace velitra {

namespace {

// The window's size where the screen has room for it, in pixels: lines of
// about 70 characters, and most of a section in view.
constexpr QSize DesignedSize(680, 600);
// The text's size in pixels: larger than the calculator's small labels,
// for reading at length.
constexpr int TextPixels = 16;

// The sections as rich text: a heading each, then its paragraphs.
QString HelpHtml(const QString& dataFolder) {
    QString html;
    for (const THelpSection& section : HelpSections(dataFolder.toStdString())) {
        html += "<h2>" + FromUtf8(section.Title).toHtmlEscaped() + "</h2>";
        for (const std::string& paragraph : section.Paragraphs) {
            html += "<p>" + FromUtf8(paragraph).toHtmlEscaped() + "</p>";
        }
    }
    return html;
}

} // namespace

TFormHelp::TFormHelp(const QString& dataFolder, TGuideOpener openGuide, QWidget* parent)
    : QWidget(parent, Qt::Window), openGuide_(std::move(openGuide)) {
    setObjectName("FormHelp");
    setWindowTitle("Довідка — Велітра");

    // A read-only text edit, not a text browser: Qt tells a browser to a
    // screen reader as a label, which it reads out whole or not at all,
    // while a read-only text is one it walks with the arrows, line by line,
    // from the caret at its top.
    TextHelp = new QTextEdit(this);
    TextHelp->setObjectName("TextHelp");
    TextHelp->setFont(DesignFont(TextPixels));
    TextHelp->setReadOnly(true);
    TextHelp->setTabChangesFocus(true);
    TextHelp->setHtml(HelpHtml(dataFolder));
    TextHelp->setAccessibleName("Текст довідки");
    TextHelp->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    TextHelp->moveCursor(QTextCursor::Start);

    ButtonGuide = MakeButton(this, "ButtonGuide", "Посібник учителя");
    ButtonGuide->setFont(DesignFont(TextPixels));
    ButtonGuide->setAccessibleDescription("Відкрити посібник учителя в браузері");

    ButtonClose = MakeButton(this, "ButtonClose", "Закрити");
    ButtonClose->setFont(DesignFont(TextPixels));
    ButtonClose->setAccessibleDescription("Закрити довідку (Esc)");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonGuide);
    buttons->addStretch();
    buttons->addWidget(ButtonClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TextHelp);
    layout->addLayout(buttons);

    ShortcutEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    ShortcutEscape->setObjectName("ShortcutEscape");
    ShortcutEscape->setContext(Qt::WindowShortcut);
    // For a projector, as in the race window.
    Projector =
        new TProjectorView(this, DesignedSize, [this](qreal scale) { ScaleControls(scale); });
    connect(ButtonGuide, &QPushButton::clicked, this, Guarded(this, &TFormHelp::ButtonGuideClick));
    connect(ButtonClose, &QPushButton::clicked, this, Guarded(this, &TFormHelp::ButtonCloseClick));
    connect(ShortcutEscape, &QShortcut::activated, this,
            Guarded(this, &TFormHelp::ShortcutEscapeActivated));

    // As large as designed where the screen has room, else as large as the
    // screen allows (a classroom screen at a high scale factor); the text
    // wraps to any width.
    SizeToScreen(this, DesignedSize);
    TextHelp->setFocus();
}

void TFormHelp::ButtonGuideClick() {
    openGuide_();
}

void TFormHelp::ButtonCloseClick() {
    close();
}

void TFormHelp::ShortcutEscapeActivated() {
    // Out of full screen first, as the race window does; closed from a window.
    if (!Projector->LeaveFullScreen()) {
        close();
    }
}

void TFormHelp::ScaleControls(qreal scale) {
    const int pixels = qRound(TextPixels * scale);
    for (QWidget* control : {static_cast<QWidget*>(TextHelp), static_cast<QWidget*>(ButtonGuide),
                             static_cast<QWidget*>(ButtonClose)}) {
        control->setFont(DesignFont(pixels));
    }
}

} // namespace velitra
