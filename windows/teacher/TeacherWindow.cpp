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
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>

namespace velitra {

namespace {

// The window as designed, in pixels; on a smaller screen it starts smaller,
// down to what its layout needs.
constexpr QSize DesignSize(960, 600);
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
    LabelIntro = new QLabel("Ключ і аркуші завдань для класу, а після уроку — перевірка кодів "
                            "результату, які учні отримали наприкінці задач. Учні цього вікна "
                            "не бачать.",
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
    ComboGeneratorVersion = new QComboBox(this);
    ComboGeneratorVersion->setObjectName("ComboGeneratorVersion");
    ComboGeneratorVersion->setAccessibleName("Версія генератора задач");
    for (int version = GeneratorVersion; version >= FirstGeneratorVersion; --version) {
        ComboGeneratorVersion->addItem(FromUtf8(GeneratorVersionText(version)), version);
    }
    ComboGeneratorVersion->setToolTip("Виберіть ту, що в учнів: її номер написано внизу ключа");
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
    form->addRow("&Версія генератора задач:", ComboGeneratorVersion);
    form->addRow(ButtonKey);
    form->addRow(ButtonWorksheet);

    auto* results = new QGroupBox("Перевірка результатів", this);
    results->setObjectName("GroupResults");
    EditCodes = new QPlainTextEdit(this);
    EditCodes->setObjectName("EditCodes");
    EditCodes->setAccessibleName("Номери й коди результату");
    EditCodes->setTabChangesFocus(true);
    EditCodes->setPlaceholderText("3 K7M-2QX-9TR4");
    LabelCodesProblem = MakeProblemLine(this, "LabelCodesProblem");
    ButtonCheckResults = MakeButton(this, "ButtonCheckResults", "Перевірити коди");
    ButtonSaveResults = MakeButton(this, "ButtonSaveResults", "Зберегти результати…");
    ButtonSaveResults->setAccessibleDescription("Записати таблицю CSV для журналу");
    TextResults = new QTextBrowser(this);
    TextResults->setObjectName("TextResults");
    TextResults->setAccessibleName("Результати учнів");
    TextResults->setTabChangesFocus(true);
    auto* resultButtons = new QHBoxLayout;
    resultButtons->addWidget(ButtonCheckResults);
    resultButtons->addWidget(ButtonSaveResults);
    auto* resultForm = new QFormLayout(results);
    resultForm->setRowWrapPolicy(QFormLayout::WrapAllRows);
    resultForm->addRow("&Номер у журналі й код результату, рядок на учня:", EditCodes);
    resultForm->addRow(LabelCodesProblem);
    resultForm->addRow(resultButtons);
    resultForm->addRow("&Результати:", TextResults);

    auto* side = new QVBoxLayout;
    side->addWidget(sheets);
    side->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(side);
    columns->addWidget(results, 1);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(8, 8, 8, 8);
    whole->addWidget(LabelIntro);
    whole->addLayout(columns, 1);

    ShortcutHelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
    ShortcutHelp->setObjectName("ShortcutHelp");
    Announcer = new TAnnouncer(this);

    QWidget* previous = nullptr;
    for (QWidget* control : std::initializer_list<QWidget*>{
             EditClassCode, EditPupilCount, ComboGeneratorVersion, ButtonKey, ButtonWorksheet,
             EditCodes, ButtonCheckResults, ButtonSaveResults, TextResults}) {
        if (previous != nullptr) {
            setTabOrder(previous, control);
        }
        previous = control;
    }
}

void TFormTeacher::ConnectHandlers() {
    connect(ButtonKey, &QPushButton::clicked, this, Guarded(this, &TFormTeacher::ButtonKeyClick));
    connect(ButtonWorksheet, &QPushButton::clicked, this,
            Guarded(this, &TFormTeacher::ButtonWorksheetClick));
    connect(ButtonCheckResults, &QPushButton::clicked, this,
            Guarded(this, &TFormTeacher::ButtonCheckResultsClick));
    connect(ButtonSaveResults, &QPushButton::clicked, this,
            Guarded(this, &TFormTeacher::ButtonSaveResultsClick));
    connect(ShortcutHelp, &QShortcut::activated, this,
            Guarded(this, &TFormTeacher::ShortcutHelpActivated));
}

std::optional<TClassCode> TFormTeacher::ClassCode() {
    const TClassCodeReading code = ReadClassCode(EditClassCode->text().toStdString());
    ShowProblem(EditClassCode, LabelClassCodeProblem, ClassCodeProblemText(code.Problem));
    if (code.Problem != TClassCodeProblem::None) {
        EditClassCode->setFocus();
        Announcer->Announce(LabelClassCodeProblem->text());
        return std::nullopt;
    }
    return code.Code;
}

std::optional<std::vector<TResultLine>> TFormTeacher::CheckedLines() {
    const std::optional<TClassCode> code = ClassCode();
    if (!code) {
        return std::nullopt;
    }
    std::vector<TResultLine> lines =
        CheckResultLines(*code, EditCodes->toPlainText().toStdString());
    ShowProblem(EditCodes, LabelCodesProblem, lines.empty() ? NoResultLinesText : "");
    if (lines.empty()) {
        EditCodes->setFocus();
        Announcer->Announce(LabelCodesProblem->text());
        return std::nullopt;
    }
    QStringList shown;
    for (const TResultLine& line : lines) {
        shown << FromUtf8(line.Text);
    }
    TextResults->setPlainText(shown.join('\n'));
    return lines;
}

void TFormTeacher::ButtonCheckResultsClick() {
    if (const auto lines = CheckedLines()) {
        Announcer->Announce(FromUtf8(ResultsSummaryText(*lines)));
    }
}

void TFormTeacher::ButtonSaveResultsClick() {
    if (const auto code = ClassCode()) {
        // A name typed without ".csv" gets it, as a save dialog's filter
        // promises.
        const QString path = WithExtension(
            QFileDialog::getSaveFileName(this, "Зберегти результати",
                                         SuggestedSavePath(FromUtf8(ResultsFileName(*code))),
                                         "Таблиця CSV (*.csv)"),
            u"csv");
        if (!path.isEmpty()) {
            SaveResultsTo(path);
        }
    }
}

void TFormTeacher::SaveResultsTo(const QString& path) {
    if (const auto lines = CheckedLines()) {
        const std::string bytes = ResultsCsv(*lines);
        SaveWholeFile(path, QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        Announcer->Announce("Результати збережено. " + FromUtf8(ResultsSummaryText(*lines)));
    }
}

std::optional<std::pair<TClassCode, int>> TFormTeacher::SheetRequest() {
    const TPupilReading count = ReadPupilCount(EditPupilCount->text().toStdString());
    ShowProblem(EditPupilCount, LabelPupilCountProblem, PupilCountProblemText(count.Problem));
    const std::optional<TClassCode> code = ClassCode();
    if (!code) {
        return std::nullopt;
    }
    if (count.Problem != TPupilProblem::None) {
        EditPupilCount->setFocus();
        Announcer->Announce(LabelPupilCountProblem->text());
        return std::nullopt;
    }
    return std::pair{*code, count.Number};
}

void TFormTeacher::AskAndSaveSheet(TSheetKind kind) {
    if (const auto request = SheetRequest()) {
        const QString path =
            WithExtension(QFileDialog::getSaveFileName(
                              this, WordsOf(kind).DialogTitle,
                              SuggestedSavePath(FromUtf8(SheetFileName(kind, request->first))),
                              "Документ PDF (*.pdf)"),
                          u"pdf");
        if (!path.isEmpty()) {
            SaveSheetTo(kind, path);
        }
    }
}

void TFormTeacher::SaveSheetTo(TSheetKind kind, const QString& path) {
    if (const auto request = SheetRequest()) {
        writeSheet_(MakeSheet(kind, request->first, request->second,
                              ComboGeneratorVersion->currentData().toInt()),
                    path);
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
