// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Unit2: the about window, AboutBox, with the program's credits.

#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace velitra {

class TBevelPanel;

// The about window: the program's name, version and credits. Closing it only
// hides it; it is shown again, where it was left, by the calculator's banner.
class TAboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit TAboutBox(QWidget* parent = nullptr);

    void OkButtonClick();

  protected:
    // Esc and the title bar's close box act as the OK button does.
    void reject() override;

  private:
    TBevelPanel* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Label1;
    QLabel* Copyright;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Comments;
    QPushButton* OkButton;
};

} // namespace velitra
