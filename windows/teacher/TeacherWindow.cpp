// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "teacher/TeacherWindow.h"

#include "Accessibility.h"
#include "Application.h"
#include "Controls.h"
#include "Design.h"
#include "SavedFile.h"
#include "ScreenFit.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace velitra {

namespace {

// The window as designed, in pixels; on a smaller screen it starts smaller,
// down to what its layout needs.
constexpr QSize DesignSize(720, 480);
constexpr int TextHeight = 13; // pixels

// What the window says of each sheet: the save dialog's title, and what
// is announced once it is written.
struct TSheetWords {
    QString DialogTitle;
    QString Saved;
};

TSheetWords WordsOf(TSheetKind kind) {
    if (kind == TSheetKind::AnswerKey) {
        return {"Зберегти ключ для вчителя", "Ключ збережено"};
    }
    return {"Зберегти аркуш завдань", "Аркуш завдань збережено"};
}

} // namespace

TFormTeacher::TFormTeacher(TSheetWriter writeSheet, QWidget* parent)
    : QWidget(parent, Qt::Window), writeSheet_(std::move(writeSheet)) {
    setObjectName("FormTeacher");
    setWindowTitle("Велітра — для вчителя");
    setFont(DesignFont(TextHeight));
    CreateControls();
    ConnectHandlers();
    SizeToScreen(this, DesignSize);
    EditClassCode->setFocus();
}

void TFormTeacher::CreateControls() {
    LabelIntro =
        new QLabel("Ключ і аркуші завдань для класу: кожен учень отримує свої задачі з коду класу "
                   "й свого номера в журналі. Учні цього вікна не бачать.",
                   this);
    LabelIntro->setObjectName("LabelIntro");
    LabelIntro->setWordWrap(true);

    auto* sheets = new QGroupBox("Ключ і аркуші", this);
    sheets->setObjectName("GroupSheets");
    EditClassCode = MakeEdit(this, "EditClassCode", "Код класу");
    EditClassCode->setMaxLength(MaxClassCodeLength * 2); // longer is told, not cut
    LabelClassCodeProblem = MakeProblemLine(this, "LabelClassCodeProblem");
    EditPupilCount = MakeEdit(this, "EditPupilCount", "Кількість учнів");
    LabelPupilCountProblem = MakeProblemLine(this, "LabelPupilCountProblem");
    ButtonKey = MakeButton(this, "ButtonKey", "Ключ для вчителя…");
    ButtonKey->setAccessibleDescription("Записати PDF: відповіді кожного учня");
    ButtonWorksheet = MakeButton(this, "ButtonWorksheet", "Аркуш завдань…");
    ButtonWorksheet->setAccessibleDescription("Записати PDF: задачі кожного учня на папері");
    auto* form = new QFormLayout(sheets);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow("Код &класу (як на дошці):", EditClassCode);
    form->addRow(LabelClassCodeProblem);
    form->addRow("Кількість &учнів (1–" + QString::number(MaxPupils) + "):", EditPupilCount);
    form->addRow(LabelPupilCountProblem);
    form->addRow(ButtonKey);
    form->addRow(ButtonWorksheet);

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(8, 8, 8, 8);
    whole->addWidget(LabelIntro);
    whole->addWidget(sheets);
    whole->addStretch();

    ShortcutHelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
    ShortcutHelp->setObjectName("ShortcutHelp");
    Announcer = new TAnnouncer(this);

    setTabOrder(EditClassCode, EditPupilCount);
    setTabOrder(EditPupilCount, ButtonKey);
    setTabOrder(ButtonKey, ButtonWorksheet);
}

void TFormTeacher::ConnectHandlers() {
    connect(ButtonKey, &QPushButton::clicked, this, Guarded(this, &TFormTeacher::ButtonKeyClick));
    connect(ButtonWorksheet, &QPushButton::clicked, this,
            Guarded(this, &TFormTeacher::ButtonWorksheetClick));
    connect(ShortcutHelp, &QShortcut::activated, this,
            Guarded(this, &TFormTeacher::ShortcutHelpActivated));
}

std::optional<std::pair<TClassCode, int>> TFormTeacher::SheetRequest() {
    const TClassCodeReading code = ReadClassCode(EditClassCode->text().toStdString());
    const TPupilReading count = ReadPupilCount(EditPupilCount->text().toStdString());
    ShowProblem(EditClassCode, LabelClassCodeProblem, ClassCodeProblemText(code.Problem));
    ShowProblem(EditPupilCount, LabelPupilCountProblem, PupilCountProblemText(count.Problem));
    if (code.Problem != TClassCodeProblem::None) {
        EditClassCode->setFocus();
        Announcer->Announce(LabelClassCodeProblem->text());
        return std::nullopt;
    }
    if (count.Problem != TPupilProblem::None) {
        EditPupilCount->setFocus();
        Announcer->Announce(LabelPupilCountProblem->text());
        return std::nullopt;
    }
    return std::pair{code.Code, count.Number};
}

void TFormTeacher::AskAndSaveSheet(TSheetKind kind) {
    if (const auto request = SheetRequest()) {
        const QString path = QFileDialog::getSaveFileName(
            this, WordsOf(kind).DialogTitle,
            SuggestedSavePath(FromUtf8(SheetFileName(kind, request->first))),
            "Документ PDF (*.pdf)");
        if (!path.isEmpty()) {
            SaveSheetTo(kind, path);
        }
    }
}

void TFormTeacher::SaveSheetTo(TSheetKind kind, const QString& path) {
    if (const auto request = SheetRequest()) {
        writeSheet_(MakeSheet(kind, request->first, request->second), path);
        Announcer->Announce(WordsOf(kind).Saved);
    }
}

void TFormTeacher::ButtonKeyClick() {
    AskAndSaveSheet(TSheetKind::AnswerKey);
}

void TFormTeacher::ButtonWorksheetClick() {
    AskAndSaveSheet(TSheetKind::Worksheet);
}

void TFormTeacher::SaveKeyTo(const QString& path) {
    SaveSheetTo(TSheetKind::AnswerKey, path);
}

void TFormTeacher::SaveWorksheetTo(const QString& path) {
    SaveSheetTo(TSheetKind::Worksheet, path);
}

void TFormTeacher::ShortcutHelpActivated() {
    emit HelpWindowAsked();
}

} // namespace velitra
