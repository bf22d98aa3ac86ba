// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The tasks window, FormTasks: a pupil solves ten tasks of their own, drawn
// from the class code and their number in the register. The teacher's key
// is not here: it is in the teacher's own window.

#pragma once

#include "tasks/Tasks.h"

#include <QString>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class QTextBrowser;

namespace velitra {

class TAnnouncer;
class TTaskChartView;

// The tasks window. It owns the pupil's work (TPupilWork, core/) and
// turns each event into a call of it, then copies what the session gives.
// Closing it only hides it.
class TFormTasks : public QWidget {
    Q_OBJECT

  public:
    explicit TFormTasks(QWidget* parent = nullptr);

    void ButtonStartClick();
    void EditClassCodeReturnPressed();
    void EditPupilReturnPressed();
    void ButtonCheckClick();
    void EditAnswerReturnPressed();
    void ShortcutUnitCheckActivated();
    void ComboUnitCurrentIndexChanged();
    void ComboOptionCurrentIndexChanged();
    void ShortcutOptionCheckActivated();
    void ButtonNextClick();
    void ButtonAgainClick();
    void ShortcutHelpActivated();

  signals:
    // F1 was pressed in this window.
    void HelpWindowAsked();

  private:
    void CreateControls();
    void ConnectHandlers();
    // Copies the session's current task, or its end, to the controls, and
    // says the session's feedback (the last answer's verdict) before it.
    void ShowSession();
    // The current task, with `said` below it.
    void ShowTask(const QString& said);
    void ShowEnd();
    void ShowFeedback();

    TPupilWork work_;

    QLineEdit* EditClassCode;
    QLabel* LabelClassCodeProblem;
    QLineEdit* EditPupil;
    QLabel* LabelPupilProblem;
    QPushButton* ButtonStart;
    QLabel* LabelProgress;
    QLabel* LabelTask;
    TTaskChartView* Chart;
    QLabel* LabelAnswer;
    QLineEdit* EditAnswer;
    QComboBox* ComboUnit;
    QComboBox* ComboOption;
    QPushButton* ButtonCheck;
    QPushButton* ButtonNext;
    QLabel* LabelScore;
    QLabel* LabelAttempt;
    QLabel* LabelResultCode;
    QPushButton* ButtonAgain;
    QTextBrowser* TextFeedback;
    // Enter in either box of the answer row checks, as it does in the field.
    QShortcut* ShortcutUnitCheck;
    QShortcut* ShortcutOptionCheck;
    QShortcut* ShortcutHelp;
    TAnnouncer* Announcer;
};

} // namespace velitra
