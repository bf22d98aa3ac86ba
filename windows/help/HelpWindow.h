// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// HelpWindow: the help, FormHelp, in Ukrainian: what each window is for,
// every key, where the pictures and sounds are read from and how a teacher
// replaces them.

#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QPushButton;
class QShortcut;
class QTextEdit;

namespace velitra {

class TProjectorView;

// Shows the teacher's guide, the help's longer companion, outside the
// program; throws what keeps it from being shown.
using TGuideOpener = std::function<void()>;

// The help window. Its text is the model's (HelpSections); it keeps nothing
// else. Esc, the close button and the title bar's close box hide it; the
// calculator's F1 brings it forward again where it was left.
class TFormHelp : public QWidget {
    Q_OBJECT

  public:
    // `dataFolder` is the folder the program reads its pictures and sounds
    // from, named in the help as the system writes it; `openGuide` shows
    // the teacher's guide (OpenTeacherGuide in the program).
    TFormHelp(const QString& dataFolder, TGuideOpener openGuide, QWidget* parent = nullptr);

    void ButtonGuideClick();
    void ButtonCloseClick();
    void ShortcutEscapeActivated();

  protected:
  private:
    // The text and buttons at `scale` times the design's (the projector's view).
    void ScaleControls(qreal scale);

    QTextEdit* TextHelp;
    QPushButton* ButtonGuide;
    QPushButton* ButtonClose;
    QShortcut* ShortcutEscape;
    TProjectorView* Projector; // F11, Ctrl+plus, Ctrl+minus and Ctrl+0
    TGuideOpener openGuide_;
};

} // namespace velitra
