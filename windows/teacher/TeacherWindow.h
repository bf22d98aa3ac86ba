// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The teacher's window, FormTeacher: the key and the worksheets for a
// class, and the pupils' result codes checked and saved for the register.
// It is not reached from the pupil's windows: the program opens it only
// when started for the teacher (velitra --teacher).

#pragma once

#include "tasks/TaskResults.h"
#include "tasks/Tasks.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextBrowser;
class QPushButton;
class QShortcut;

namespace velitra {

class TAnnouncer;

// Writes a sheet (the key or the worksheet) to a file; throws FileSaveError.
using TSheetWriter = std::function<void(const TSheet& sheet, const QString& path)>;

// The teacher's window. The sheets are made by the core and written by the
// writer its owner gives.
class TFormTeacher : public QWidget {
    Q_OBJECT

  public:
    explicit TFormTeacher(TSheetWriter writeSheet, QWidget* parent = nullptr);

    // Write the key, or the worksheet, for the class code and the number of
    // pupils in the fields, by the generator version chosen, to `path`. A field that cannot be read
    // says why beside it, and nothing is written. Throw FileSaveError when the file cannot be
    // written; the window carries on.
    void SaveKeyTo(const QString& path);
    void SaveWorksheetTo(const QString& path);
    // Write the results of the lines in the codes' field, checked against
    // the class code, to `path` as CSV; a field that cannot be read says
    // why, and nothing is written. Throws FileSaveError.
    void SaveResultsTo(const QString& path);

    void ButtonKeyClick();
    void ButtonWorksheetClick();
    void ButtonCheckResultsClick();
    void ButtonSaveResultsClick();
    void ShortcutHelpActivated();

  signals:
    // F1 was pressed in this window.
    void HelpWindowAsked();

  private:
    void CreateControls();
    void ConnectHandlers();
    // The class code and number of pupils, or nothing when a field cannot
    // be read, which then says why.
    std::optional<std::pair<TClassCode, int>> SheetRequest();
    // Asks for a file name in the system's dialog, first offering the one
    // the core suggests, and writes the sheet there; nothing when the
    // teacher changed their mind.
    void AskAndSaveSheet(TSheetKind kind);
    void SaveSheetTo(TSheetKind kind, const QString& path);
    // The class code, or nothing when it cannot be read, which it then says.
    std::optional<TClassCode> ClassCode();
    // The pasted lines checked, shown and said; nothing when the class code
    // cannot be read or there is no line, which is then said.
    std::optional<std::vector<TResultLine>> CheckedLines();

    TSheetWriter writeSheet_;

    QLabel* LabelIntro;
    QLineEdit* EditClassCode;
    QLabel* LabelClassCodeProblem;
    QLineEdit* EditPupilCount;
    QLabel* LabelPupilCountProblem;
    // Which generator writes the sheets: the newest first, an older one for
    // pupils whose program still draws its tasks.
    QComboBox* ComboGeneratorVersion;
    QPushButton* ButtonKey;
    QPushButton* ButtonWorksheet;
    QPlainTextEdit* EditCodes;
    QLabel* LabelCodesProblem;
    QPushButton* ButtonCheckResults;
    QPushButton* ButtonSaveResults;
    QTextBrowser* TextResults;
    QShortcut* ShortcutHelp;
    TAnnouncer* Announcer;
};

} // namespace velitra
