// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The tasks window, FormTasks: a pupil solves ten tasks of their own, drawn
// from the class code and their number in the register; a teacher writes
// the key and the worksheet for the whole class.

#pragma once

#include "tasks/Tasks.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class QTextBrowser;

namespace velitra {

class TAnnouncer;
class TTaskChartView;

// Writes a sheet (the key or the worksheet) to a file; throws FileSaveError.
using TSheetWriter = std::function<void(const TSheet& sheet, const QString& path)>;

// The tasks window. It owns the pupil's work (TPupilWork, core/) and
// turns each event into a call of it, then copies what the session gives.
// The teacher's sheets are made by the core and written by the writer its
// owner gives. Closing it only hides it.
class TFormTasks : public QWidget {
    Q_OBJECT

  public:
    explicit TFormTasks(TSheetWriter writeSheet, QWidget* parent = nullptr);

    // Write the key, or the worksheet, for the class code and the number of
    // pupils in the teacher's fields to `path`. A field that cannot be read
    // says why beside it, and nothing is written. Throw FileSaveError when
    // the file cannot be written; the window carries on.
    void SaveKeyTo(const QString& path);
    void SaveWorksheetTo(const QString& path);

    void ButtonStartClick();
    void EditClassCodeReturnPressed();
    void EditPupilReturnPressed();
    void ButtonCheckClick();
    void EditAnswerReturnPressed();
    void ShortcutUnitCheckActivated();
    void ShortcutOptionCheckActivated();
    void ButtonNextClick();
    void ButtonAgainClick();
    void ButtonKeyClick();
    void ButtonWorksheetClick();
    void ShortcutHelpActivated();

  signals:
    // F1 was pressed in this window.
    void HelpWindowAsked();

  private:
    void CreateControls();
    void ConnectHandlers();
    // The teacher's class code and number of pupils, or nothing when a field
    // cannot be read, which then says why.
    std::optional<std::pair<TClassCode, int>> TeacherRequest();
    // Asks for a file name in the system's dialog, first offering the one
    // the core suggests, and writes the sheet there; nothing when the
    // teacher changed their mind.
    void AskAndSaveSheet(TSheetKind kind);
    void SaveSheetTo(TSheetKind kind, const QString& path);
    // Copies the session's current task, or its end, to the controls, and
    // says the session's feedback (the last answer's verdict) before it.
    void ShowSession();
    // The current task, with `said` below it.
    void ShowTask(const QString& said);
    void ShowEnd();
    void ShowFeedback();

    TSheetWriter writeSheet_;
    TPupilWork work_;

    QLineEdit* EditClassCode;
    QLabel* LabelClassCodeProblem;
    QLineEdit* EditPupil;
    QLabel* LabelPupilProblem;
    QPushButton* ButtonStart;
    QGroupBox* GroupTeacher;
    QLineEdit* EditKeyClassCode;
    QLabel* LabelKeyClassCodeProblem;
    QLineEdit* EditPupilCount;
    QLabel* LabelPupilCountProblem;
    QPushButton* ButtonKey;
    QPushButton* ButtonWorksheet;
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
    QPushButton* ButtonAgain;
    QTextBrowser* TextFeedback;
    // Enter in either box of the answer row checks, as it does in the field.
    QShortcut* ShortcutUnitCheck;
    QShortcut* ShortcutOptionCheck;
    QShortcut* ShortcutHelp;
    TAnnouncer* Announcer;
};

} // namespace velitra
