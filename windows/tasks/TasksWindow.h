// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The tasks window, FormTasks: a pupil solves ten tasks of their own, drawn
// from the class code and their number in the register. The teacher's key
// is not here: it is in the teacher's own window.

#pragma once

#include "tasks/Tasks.h"

#include <QSize>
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
class TProjectorView;
class TTaskChartView;

// The tasks window as designed, in pixels; on a smaller screen it starts
// smaller, down to what its layout needs.
inline constexpr QSize TasksDesignSize(960, 660);
// The controls' text height in pixels as designed, the larger one the task,
// its verdict and solution are read in, and the score's.
inline constexpr int TasksTextHeight = 13;
inline constexpr int TasksReadingHeight = 15;
inline constexpr int TasksScoreHeight = 28;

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

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CreateControls();
    // Every text, field, button and the chart at `scale` times the design's
    // (the projector's view).
    void ScaleControls(qreal scale);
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
    TProjectorView* Projector; // F11, Ctrl+plus, Ctrl+minus and Ctrl+0
    TAnnouncer* Announcer;
};

} // namespace velitra
