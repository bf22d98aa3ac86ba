// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tasks/TasksWindow.h"

#include "Accessibility.h"
#include "Application.h"
#include "Controls.h"
#include "Design.h"
#include "ProjectorScale.h"
#include "ProjectorView.h"
#include "ScreenFit.h"
#include "drawing/RaceDrawing.h"
#include "tasks/TaskChartView.h"
#include "tasks/TaskRequest.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>

namespace velitra {

namespace {

constexpr char StartInstruction[] =
    "Введіть код класу й свій номер у журналі та натисніть «Почати».";

// Enter (either key) on the box itself, not in its open list, which takes
// Enter to pick an item.
QShortcut* MakeEnterShortcut(QWidget* box, const char* objectName) {
    auto* shortcut = new QShortcut(box);
    shortcut->setObjectName(objectName);
    shortcut->setKeys({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    shortcut->setContext(Qt::WidgetShortcut);
    return shortcut;
}

// Asks whether to leave the tasks begun; true when the pupil says so.
bool AskToLeave(QWidget* window, const QString& question) {
    QMessageBox box(QMessageBox::Question, "Почати інші задачі?", question, QMessageBox::NoButton,
                    window);
    QPushButton* leave = box.addButton("Почати", QMessageBox::AcceptRole);
    box.setDefaultButton(box.addButton("Продовжити ці", QMessageBox::RejectRole));
    box.exec();
    return box.clickedButton() == leave;
}

QString Lines(const std::vector<std::string>& lines) {
    QStringList all;
    for (const std::string& line : lines) {
        all << FromUtf8(line);
    }
    return all.join('\n');
}

} // namespace

TFormTasks::TFormTasks(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("FormTasks");
    setWindowTitle("Велітра — задачі");
    // Said by a screen reader with the window's title when it opens.
    setAccessibleDescription(StartInstruction);
    CreateControls();
    ScaleControls(MinProjectorScale);
    ConnectHandlers();
    ShowSession();
    // As designed where it fits, smaller where the screen is smaller.
    SizeToScreen(this, TasksDesignSize);
    EditClassCode->setFocus();
}

void TFormTasks::CreateControls() {
    // On the left, the pupil's start.
    auto* pupil = new QGroupBox("Учень", this);
    pupil->setObjectName("GroupPupil");
    EditClassCode = MakeEdit(this, "EditClassCode", "Код класу");
    EditClassCode->setMaxLength(MaxClassCodeLength * 2); // longer is told, not cut
    LabelClassCodeProblem = MakeProblemLine(this, "LabelClassCodeProblem");
    EditPupil = MakeEdit(this, "EditPupil", "Номер у журналі");
    LabelPupilProblem = MakeProblemLine(this, "LabelPupilProblem");
    ButtonStart = MakeButton(this, "ButtonStart", "Почати");
    ButtonStart->setAccessibleDescription("Десять задач для цього коду й номера");
    auto* pupilForm = new QFormLayout(pupil);
    pupilForm->setRowWrapPolicy(QFormLayout::WrapAllRows);
    pupilForm->addRow("&Код класу (з дошки):", EditClassCode);
    pupilForm->addRow(LabelClassCodeProblem);
    pupilForm->addRow("&Номер у журналі (1–" + QString::number(MaxPupils) + "):", EditPupil);
    pupilForm->addRow(LabelPupilProblem);
    pupilForm->addRow(ButtonStart);

    auto* side = new QVBoxLayout;
    side->addWidget(pupil);
    side->addStretch();

    // On the right, the task: its text, its chart where it has one, the
    // answer, the verdict and the solution; at the end, the score.
    LabelProgress = new QLabel(this);
    LabelProgress->setObjectName("LabelProgress");
    LabelTask = new QLabel(this);
    LabelTask->setObjectName("LabelTask");
    LabelTask->setWordWrap(true);
    LabelTask->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Tab reaches it, so the task can be read again; its text is its name.
    LabelTask->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    LabelTask->setFocusPolicy(Qt::TabFocus);
    Chart = new TTaskChartView(this);
    LabelAnswer = new QLabel("Відповідь:", this);
    LabelAnswer->setObjectName("LabelAnswer");
    EditAnswer = MakeEdit(this, "EditAnswer", "Відповідь");
    // The field is named by its label, not by the task, which is said
    // when it is shown. A box is named by the item picked, renamed with
    // each pick, which is what a screen reader says of a box whose pick
    // changes (a name kept fixed leaves every pick unsaid); what the box is
    // for is its description.
    LabelAnswer->setBuddy(EditAnswer);
    ComboUnit = new QComboBox(this);
    ComboUnit->setObjectName("ComboUnit");
    ComboUnit->setAccessibleDescription("Одиниця відповіді");
    ComboUnit->setPlaceholderText("одиниця");
    ComboOption = new QComboBox(this);
    ComboOption->setObjectName("ComboOption");
    ComboOption->setAccessibleDescription("Хто з них");
    ComboOption->setPlaceholderText("хто?");
    ButtonCheck = MakeButton(this, "ButtonCheck", "Перевірити");
    ButtonNext = MakeButton(this, "ButtonNext", "Далі");
    auto* answer = new QHBoxLayout;
    answer->addWidget(LabelAnswer);
    answer->addWidget(ComboOption);
    answer->addWidget(EditAnswer, 1);
    answer->addWidget(ComboUnit);
    answer->addWidget(ButtonCheck);
    answer->addWidget(ButtonNext);
    LabelScore = new QLabel(this);
    LabelScore->setObjectName("LabelScore");
    LabelScore->setWordWrap(true);
    LabelAttempt = new QLabel(this);
    LabelAttempt->setObjectName("LabelAttempt");
    LabelAttempt->setWordWrap(true);
    LabelResultCode = new QLabel(this);
    LabelResultCode->setObjectName("LabelResultCode");
    LabelResultCode->setWordWrap(true);
    // The pupil may copy the code, not only write it down.
    LabelResultCode->setTextInteractionFlags(Qt::TextSelectableByKeyboard |
                                             Qt::TextSelectableByMouse);
    ButtonAgain = MakeButton(this, "ButtonAgain", "Ще раз");
    ButtonAgain->setAccessibleDescription("Нові десять задач: наступна спроба");
    auto* result = new QVBoxLayout;
    result->addWidget(LabelScore);
    result->addWidget(LabelAttempt);
    result->addWidget(LabelResultCode);
    auto* end = new QHBoxLayout;
    end->addLayout(result, 1);
    end->addWidget(ButtonAgain, 0, Qt::AlignTop);
    TextFeedback = new QTextBrowser(this);
    TextFeedback->setObjectName("TextFeedback");
    TextFeedback->setAccessibleName("Перевірка й розв’язання");
    TextFeedback->setTabChangesFocus(true);

    auto* task = new QVBoxLayout;
    task->addWidget(LabelProgress);
    task->addWidget(LabelTask);
    // The chart takes what room there is; without one, the room stays below.
    task->addWidget(Chart, 10);
    task->addLayout(answer);
    task->addLayout(end);
    task->addWidget(TextFeedback);
    task->addStretch(1);

    auto* whole = new QHBoxLayout(this);
    whole->addLayout(side);
    whole->addLayout(task, 1);

    ShortcutUnitCheck = MakeEnterShortcut(ComboUnit, "ShortcutUnitCheck");
    ShortcutOptionCheck = MakeEnterShortcut(ComboOption, "ShortcutOptionCheck");
    ShortcutHelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
    ShortcutHelp->setObjectName("ShortcutHelp");
    Projector =
        new TProjectorView(this, TasksDesignSize, [this](qreal scale) { ScaleControls(scale); });
    Announcer = new TAnnouncer(this);

    // The pupil's start, then the task as it is read and answered.
    QWidget* previous = nullptr;
    for (QWidget* control : std::initializer_list<QWidget*>{
             EditClassCode, EditPupil, ButtonStart, LabelTask, Chart, ComboOption, EditAnswer,
             ComboUnit, ButtonCheck, ButtonNext, ButtonAgain, TextFeedback}) {
        if (previous != nullptr) {
            setTabOrder(previous, control);
        }
        previous = control;
    }
}

void TFormTasks::ConnectHandlers() {
    connect(ButtonStart, &QPushButton::clicked, this, Guarded(this, &TFormTasks::ButtonStartClick));
    connect(EditClassCode, &QLineEdit::returnPressed, this,
            Guarded(this, &TFormTasks::EditClassCodeReturnPressed));
    connect(EditPupil, &QLineEdit::returnPressed, this,
            Guarded(this, &TFormTasks::EditPupilReturnPressed));
    connect(ButtonCheck, &QPushButton::clicked, this, Guarded(this, &TFormTasks::ButtonCheckClick));
    connect(EditAnswer, &QLineEdit::returnPressed, this,
            Guarded(this, &TFormTasks::EditAnswerReturnPressed));
    connect(ComboUnit, &QComboBox::currentIndexChanged, this,
            Guarded(this, &TFormTasks::ComboUnitCurrentIndexChanged));
    connect(ComboOption, &QComboBox::currentIndexChanged, this,
            Guarded(this, &TFormTasks::ComboOptionCurrentIndexChanged));
    connect(ShortcutUnitCheck, &QShortcut::activated, this,
            Guarded(this, &TFormTasks::ShortcutUnitCheckActivated));
    connect(ShortcutOptionCheck, &QShortcut::activated, this,
            Guarded(this, &TFormTasks::ShortcutOptionCheckActivated));
    connect(ButtonNext, &QPushButton::clicked, this, Guarded(this, &TFormTasks::ButtonNextClick));
    connect(ButtonAgain, &QPushButton::clicked, this, Guarded(this, &TFormTasks::ButtonAgainClick));
    connect(ShortcutHelp, &QShortcut::activated, this,
            Guarded(this, &TFormTasks::ShortcutHelpActivated));
}

void TFormTasks::ShowSession() {
    const bool started = work_.Started();
    const bool finished = started && work_.Session().Stage() == TTaskSession::TStage::Finished;
    for (QWidget* control : std::initializer_list<QWidget*>{LabelTask, LabelAnswer, EditAnswer,
                                                            ComboUnit, ButtonCheck, ButtonNext}) {
        control->setVisible(started && !finished);
    }
    LabelScore->setVisible(finished);
    LabelAttempt->setVisible(finished);
    LabelResultCode->setVisible(finished);
    ButtonAgain->setVisible(finished);
    TextFeedback->setVisible(started);
    if (!started) {
        LabelProgress->setText(StartInstruction);
        Chart->setVisible(false);
        ComboOption->setVisible(false);
        return;
    }
    // What the last answer gave, said before the next task or the end.
    const QString first = Lines(work_.Session().Feedback());
    LabelProgress->setText(FromUtf8(work_.Session().ProgressText()));
    if (finished) {
        ShowEnd();
        Announcer->Announce((first.isEmpty() ? QString() : first + " ") + LabelProgress->text() +
                            " " + LabelScore->text() + ". " + LabelAttempt->text() + " " +
                            LabelResultCode->text() + " " +
                            TextFeedback->toPlainText().replace('\n', ' '));
        return;
    }
    ShowTask(first);
    // A graph task's givens are on its chart: what the chart shows is said with it.
    const QString chart = Chart->isVisibleTo(this) ? " " + Chart->accessibleDescription() : "";
    Announcer->Announce((first.isEmpty() ? QString() : first + " ") + LabelProgress->text() + ". " +
                        LabelTask->text() + chart);
}

void TFormTasks::ShowTask(const QString& said) {
    const TTask& task = work_.Session().Current();
    LabelTask->setText(FromUtf8(task.Question));
    EditAnswer->clear();
    EditAnswer->setEnabled(true);
    Chart->ShowTask(task);
    Chart->setVisible(task.Chart.has_value());
    ComboUnit->clear();
    for (const TUnit unit : UnitsOf(QuantityOf(task.Answer.Unit))) {
        ComboUnit->addItem(FromUtf8(UnitName(unit)), int(unit));
    }
    ComboUnit->setCurrentIndex(-1);
    ComboUnit->setEnabled(true);
    ComboOption->clear();
    for (const std::string& option : task.Options) {
        ComboOption->addItem(FromUtf8(option));
    }
    ComboOption->setCurrentIndex(-1);
    ComboOption->setEnabled(true);
    ComboOption->setVisible(!task.Options.empty());
    ButtonCheck->setEnabled(true);
    ButtonNext->setEnabled(false);
    TextFeedback->setPlainText(said);
    EditAnswer->setFocus();
}

void TFormTasks::ShowEnd() {
    LabelScore->setText(FromUtf8(work_.Session().ScoreText()));
    LabelAttempt->setText(FromUtf8(work_.Session().AttemptText()));
    LabelResultCode->setText(FromUtf8(work_.ResultCodeText()));
    TextFeedback->setPlainText(Lines(work_.Session().ResultLines()));
    Chart->setVisible(false);
    ComboOption->setVisible(false);
    ButtonAgain->setFocus();
}

void TFormTasks::ShowFeedback() {
    TextFeedback->setPlainText(Lines(work_.Session().Feedback()));
    const bool done = work_.Session().Stage() != TTaskSession::TStage::Answering;
    EditAnswer->setEnabled(!done);
    ComboUnit->setEnabled(!done);
    ComboOption->setEnabled(!done);
    ButtonCheck->setEnabled(!done);
    ButtonNext->setEnabled(done);
    if (done) {
        ButtonNext->setFocus();
    } else {
        EditAnswer->setFocus();
        EditAnswer->selectAll();
    }
    Announcer->Announce(TextFeedback->toPlainText().replace('\n', ' '));
}

void TFormTasks::ButtonStartClick() {
    const TTaskRequestReading reading =
        ReadTaskRequest(EditClassCode->text().toStdString(), EditPupil->text().toStdString());
    const auto problemOf = [&reading](TRequestField field) {
        return reading.ProblemField == field ? reading.ProblemText : std::string_view();
    };
    ShowProblem(EditClassCode, LabelClassCodeProblem, problemOf(TRequestField::ClassCode));
    ShowProblem(EditPupil, LabelPupilProblem, problemOf(TRequestField::Pupil));
    if (reading.ProblemField != TRequestField::None) {
        (reading.ProblemField == TRequestField::ClassCode ? EditClassCode : EditPupil)->setFocus();
        Announcer->Announce(FromUtf8(reading.ProblemText));
        return;
    }
    if (work_.StartLeavesWork() &&
        !AskToLeave(this, FromUtf8(work_.StartQuestion(reading.Request)))) {
        return;
    }
    work_.Start(reading.Request);
    ShowSession();
}

void TFormTasks::EditClassCodeReturnPressed() {
    ButtonStartClick();
}

void TFormTasks::EditPupilReturnPressed() {
    ButtonStartClick();
}

void TFormTasks::ButtonCheckClick() {
    if (!work_.Started() || work_.Session().Stage() != TTaskSession::TStage::Answering) {
        return;
    }
    const std::optional<TUnit> unit = ComboUnit->currentIndex() < 0
                                          ? std::nullopt
                                          : std::optional(TUnit(ComboUnit->currentData().toInt()));
    const TTaskSession::TChecked checked =
        work_.Session().Check(EditAnswer->text().toStdString(), unit, ComboOption->currentIndex());
    if (checked.Shown == TTaskSession::TShown::NextTask) {
        ShowSession();
        return;
    }
    ShowFeedback();
    if (checked.Verdict == TVerdict::NoUnit || checked.Verdict == TVerdict::WrongUnit) {
        ComboUnit->setFocus();
    } else if (checked.Verdict == TVerdict::NoChoice) {
        ComboOption->setFocus();
    }
}

void TFormTasks::EditAnswerReturnPressed() {
    ButtonCheckClick();
}

// Orca passes over a pick in a box that is not editable (it hears neither
// the box's new name nor its selection), so the pick the pupil makes is
// also announced; a box cleared for the next task says nothing.
void TFormTasks::ComboUnitCurrentIndexChanged() {
    ComboUnit->setAccessibleName(ComboUnit->currentText());
    if (ComboUnit->currentIndex() >= 0 && ComboUnit->hasFocus()) {
        Announcer->Announce(FromUtf8(UnitPickedText(TUnit(ComboUnit->currentData().toInt()))));
    }
}

void TFormTasks::ComboOptionCurrentIndexChanged() {
    ComboOption->setAccessibleName(ComboOption->currentText());
    if (ComboOption->currentIndex() >= 0 && ComboOption->hasFocus()) {
        Announcer->Announce(ComboOption->currentText());
    }
}

void TFormTasks::ShortcutUnitCheckActivated() {
    ButtonCheckClick();
}

void TFormTasks::ShortcutOptionCheckActivated() {
    ButtonCheckClick();
}

void TFormTasks::ButtonNextClick() {
    if (!work_.Started() || work_.Session().Stage() == TTaskSession::TStage::Answering ||
        work_.Session().Stage() == TTaskSession::TStage::Finished) {
        return;
    }
    work_.Session().Next();
    ShowSession();
}

void TFormTasks::ButtonAgainClick() {
    work_.Again();
    ShowSession();
}

void TFormTasks::ShortcutHelpActivated() {
    emit HelpWindowAsked();
}

} // namespace velitra
