// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/RaceWindow.h"

#include "Accessibility.h"
#include "AnimalTable.h"
#include "Application.h"
#include "Controls.h"
#include "DataFile.h"
#include "Design.h"
#include "ProjectorView.h"
#include "ScreenFit.h"
#include "race/MeetingList.h"
#include "race/MeetingMarks.h"
#include "race/MotionChart.h"
#include "race/MotionTable.h"
#include "race/RaceLesson.h"
#include "race/RaceRunPanel.h"
#include "race/RaceSetupPanel.h"
#include "race/RaceTableView.h"
#include "race/RaceText.h"
#include "race/RaceTrack.h"
#include "race/StartPauseKey.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

namespace velitra {

namespace {

// A frame every 16 ms, about the screen's 60 Hz.
constexpr int FrameMilliseconds = 16;

} // namespace

TFormRace::TFormRace(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("FormRace");
    setWindowTitle("Велітра — перегони тварин");
    setFont(DesignFont(RaceTextHeight));
    clock_.start();
    InstallDrawingAccessibility();
    TLoadedPictures loaded = LoadAnimalPictures();
    pictures_ = std::move(loaded.Pictures);
    unreadablePictures_ = std::move(loaded.Unreadable);
    if (!unreadablePictures_.empty()) {
        // Told once, when the window the pictures are missing from is up;
        // the race runs without them, the animals as their names.
        QTimer::singleShot(0, this, Guarded(this, &TFormRace::PicturesLoaded));
    }
    CreateControls();
    ConnectHandlers();
    RadioSpeedToggled();
    // The first race, set up quietly: the window's title is what is heard.
    setup_->ShowRows(SetupRowsOf(CatchUpSetup()));
    setup_->ShowDirections();
    ApplySetup(TSetupChange::NewRace);
    // As designed where it fits, smaller where the screen is smaller.
    SizeToScreen(this, RaceDesignSize);
    running_->ButtonStart->setFocus();
}

void TFormRace::CreateControls() {
    // On the left, setting up: the animals, the ready-made races, how fast
    // and how long the race is shown.
    setup_ = std::make_unique<TRaceSetupPanel>(this, pictures_);

    // On the right, running: the buttons and the clock above the track, the
    // chart and the table below.
    running_ = std::make_unique<TRaceRunPanel>(this, run_, pictures_);

    auto* whole = new QHBoxLayout(this);
    whole->setContentsMargins(8, 8, 8, 8);
    whole->addLayout(setup_->Layout());
    whole->addLayout(running_->Layout(), 1);

    TimerFrame = new QTimer(this);
    TimerFrame->setObjectName("TimerFrame");
    TimerFrame->setInterval(FrameMilliseconds);
    TimerFrame->setTimerType(Qt::PreciseTimer);
    ShortcutHelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
    Projector =
        new TProjectorView(this, RaceDesignSize, [this](qreal scale) { ScaleControls(scale); });
    Announcer = new TAnnouncer(this);
    SpaceKey = new TStartPauseKey(this);

    // Running first, then setting up in the order of the rows, then the
    // chart and the table.
    std::vector<QWidget*> order = running_->RunBarTabOrder();
    const std::vector<QWidget*> setup = setup_->TabOrder();
    const std::vector<QWidget*> chart = running_->ChartTabOrder();
    order.insert(order.end(), setup.begin(), setup.end());
    order.insert(order.end(), chart.begin(), chart.end());
    for (std::size_t index = 1; index < order.size(); ++index) {
        setTabOrder(order[index - 1], order[index]);
    }
}

void TFormRace::ConnectHandlers() {
    const TRaceSetupPanel& setup = *setup_;
    for (std::size_t index = 0; index < setup.CheckAnimal.size(); ++index) {
        connect(setup.CheckAnimal[index], &QCheckBox::toggled, this,
                Guarded(this, &TFormRace::CheckAnimalToggled));
        connect(setup.EditStart[index], &QLineEdit::textChanged, this,
                Guarded(this, &TFormRace::EditStartTextChanged));
        connect(setup.ButtonDirection[index], &QPushButton::toggled, this,
                Guarded(this, &TFormRace::ButtonDirectionToggled));
        connect(setup.EditLegs[index], &QLineEdit::textChanged, this,
                Guarded(this, &TFormRace::EditLegsTextChanged));
    }
    connect(setup.ButtonStartLine, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonStartLineClick));
    connect(setup.ButtonToward, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonTowardClick));
    connect(setup.ButtonCatchUp, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonCatchUpClick));
    connect(setup.ButtonStop, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonStopClick));
    connect(setup.ButtonLateStart, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonLateStartClick));
    connect(setup.ButtonThereAndBack, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonThereAndBackClick));
    for (QRadioButton* radio : setup.RadioSpeed) {
        connect(radio, &QRadioButton::toggled, this, Guarded(this, &TFormRace::RadioSpeedToggled));
    }
    connect(setup.ComboSpan, &QComboBox::activated, this,
            Guarded(this, &TFormRace::ComboSpanActivated));
    connect(running_->ButtonStart, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonStartClick));
    connect(running_->ButtonStep, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonStepClick));
    connect(running_->ButtonRestart, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonRestartClick));
    connect(TimerFrame, &QTimer::timeout, this, Guarded(this, &TFormRace::TimerFrameTimeout));
    for (QRadioButton* radio :
         {running_->RadioChartX, running_->RadioChartS, running_->RadioChartV}) {
        connect(radio, &QRadioButton::toggled, this, Guarded(this, &TFormRace::RadioChartToggled));
    }
    connect(running_->Chart, &TMotionChart::CursorAsked, this,
            Guarded(this, &TFormRace::ChartCursorAsked));
    connect(running_->Chart, &TMotionChart::CursorSettled, this,
            Guarded(this, &TFormRace::ChartCursorSettled));
    connect(running_->Chart, &TMotionChart::CursorStepAsked, this,
            Guarded(this, &TFormRace::ChartCursorStepAsked));
    connect(setup_->CheckPredict, &QCheckBox::toggled, this,
            Guarded(this, &TFormRace::CheckPredictToggled));
    connect(running_->ButtonSlope, &QPushButton::toggled, this,
            Guarded(this, &TFormRace::ButtonSlopeToggled));
    connect(running_->ButtonSaveTable, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonSaveTableClick));
    connect(running_->ButtonSaveChart, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonSaveChartClick));
    connect(ShortcutHelp, &QShortcut::activated, this,
            Guarded(this, &TFormRace::ShortcutHelpActivated));
    connect(SpaceKey, &TStartPauseKey::Pressed, this, Guarded(this, &TFormRace::SpaceKeyPressed));
}

double TFormRace::Wall() const {
    return double(clock_.nsecsElapsed()) / 1e9;
}

void TFormRace::ShowSetup(const TRace& race, std::string_view title,
                          const std::string& description) {
    // The rows are filled as one change, read once below.
    setup_->ShowRows(SetupRowsOf(race));
    setup_->ShowDirections();
    ApplySetup(TSetupChange::NewRace, FromUtf8(title) + ": " + QString::fromStdString(description));
}

void TFormRace::ApplySetup(TSetupChange change, const QString& said) {
    const TSetupReading reading = ReadSetup(setup_->Rows());
    ready_ = reading.Ready();
    problem_ = QString::fromStdString(SetupProblemText(reading));
    setup_->ShowReading(reading, problem_);
    running_->ShowReady(ready_);
    // A setup that cannot run shows no race at all, rather than the last
    // one that could; why is written under the rows.
    const TRace race = ready_ ? reading.Race : TRace();
    const double span = ready_ ? SuggestedSpan(race) : run_.Span();
    if (ready_) {
        setup_->ShowSpan(span);
    }
    const bool wasRunning = run_.Running();
    if (change == TSetupChange::NewRace) {
        run_.SetRace(race, span);
    } else {
        run_.ChangeRace(race, span, Wall());
    }
    ShowRace();
    ShowRunState(wasRunning ? PausedText() + (said.isEmpty() ? "" : ". " + said) : said);
}

void TFormRace::ShowRace() {
    running_->Chart->setAccessibleDescription(
        QString::fromStdString(ChartSummary(run_.Race(), run_.Span(), running_->ChosenChart())));
    running_->Track->setAccessibleDescription(QString::fromStdString(TrackSummary(run_.Race())));
    running_->TableMotion->ShowTable(run_.Table(), run_.Race(), run_.Meetings(), run_.RowsShown());
    running_->LabelReading->clear();
}

QString TFormRace::PausedText() const {
    return "Пауза, " + QString::fromStdString(ClockText(run_.Time()));
}

void TFormRace::PauseUnseen() {
    if (run_.Running()) {
        run_.Pause(Wall());
        ShowRunState(PausedText());
    }
}

void TFormRace::ShowCurrentRow() {
    running_->TableMotion->MarkRow(run_.Table().RowAt(run_.MarkedTime()));
}

void TFormRace::ShowRunState(QString first) {
    running_->LabelClock->setText(QString::fromStdString(ClockText(run_.Time())));
    running_->ButtonStart->setText(run_.Running() ? "Пауза" : "Старт");
    if (!run_.Running()) {
        TimerFrame->stop();
    }
    running_->Track->update();
    running_->Chart->update();
    running_->TableMotion->ShowRows(run_.Table(), run_.Race(), run_.Meetings(), run_.RowsShown());
    ShowCurrentRow();
    QStringList said;
    if (!first.isEmpty()) {
        said << first;
    }
    for (const std::string& news : run_.TakeNews()) {
        said << QString::fromStdString(news);
    }
    if (!said.isEmpty()) {
        Announcer->Announce(said.join(". "));
    }
}

void TFormRace::ShowReading(bool announce) {
    if (const std::optional<double> cursor = run_.Cursor()) {
        const TChartKind kind = running_->ChosenChart();
        std::string reading = ReadingText(run_.Race(), *cursor, kind, run_.Units());
        if (const std::optional<std::string> meeting = MeetingAtCursor(
                run_.Race(), run_.Meetings(), run_.MeetingsReached(), *cursor, run_.Units())) {
            reading += "\n" + *meeting;
        }
        if (const std::optional<double> from = run_.SlopeFrom()) {
            reading += "\n" + (kind == TChartKind::Velocity
                                   ? AreaText(run_.Race(), *cursor, run_.Units())
                                   : SlopeText(run_.Race(), *from, *cursor, run_.Units()));
        }
        running_->LabelReading->setText(QString::fromStdString(reading));
        if (announce) {
            // One sentence after another: a line break would not be heard.
            Announcer->Announce(running_->LabelReading->text().replace("\n", ". "));
        }
    }
    running_->Chart->update();
    ShowCurrentRow();
}

void TFormRace::TakeAnimal(int animal) {
    if (animal < 1 || animal > AnimalCount) {
        return;
    }
    setup_->CheckAnimal[static_cast<std::size_t>(animal - 1)]->setChecked(true);
}

void TFormRace::CheckAnimalToggled() {
    ApplySetup(TSetupChange::SameRun);
}

void TFormRace::EditStartTextChanged() {
    ApplySetup(TSetupChange::SameRun);
}

void TFormRace::ButtonDirectionToggled() {
    setup_->ShowDirections();
    ApplySetup(TSetupChange::SameRun);
}

void TFormRace::ButtonStartLineClick() {
    const std::vector<int> animals = StartLineAnimals(setup_->Rows());
    ShowSetup(StartLineSetup(animals), StartLineTitle, StartLineDescription());
}

void TFormRace::ButtonTowardClick() {
    ShowSetup(TowardSetup(), TowardTitle, TowardDescription());
}

void TFormRace::ButtonCatchUpClick() {
    ShowSetup(CatchUpSetup(), CatchUpTitle, CatchUpDescription());
}

void TFormRace::EditLegsTextChanged() {
    ApplySetup(TSetupChange::SameRun);
}

void TFormRace::ButtonStopClick() {
    ShowSetup(StopSetup(), StopTitle, StopDescription());
}

void TFormRace::ButtonLateStartClick() {
    ShowSetup(LateStartSetup(), LateStartTitle, LateStartDescription());
}

void TFormRace::ButtonThereAndBackClick() {
    ShowSetup(ThereAndBackSetup(), ThereAndBackTitle, ThereAndBackDescription());
}

void TFormRace::RadioSpeedToggled() {
    if (const std::optional<TShowSpeed> speed = setup_->ChosenSpeed()) {
        run_.SetSpeed(*speed, Wall());
        setup_->ShowSpeed(*speed);
    }
}

void TFormRace::ComboSpanActivated() {
    setup_->ShowSpanName();
    if (ready_) {
        run_.SetRace(run_.Race(), setup_->ChosenSpan());
        ShowRace();
        ShowRunState();
    }
}

void TFormRace::ButtonStartClick() {
    if (!ready_) {
        Announcer->Announce(problem_);
        return;
    }
    run_.StartOrPause(Wall());
    QString said;
    if (run_.Running()) {
        TimerFrame->start();
        said = QString::fromStdString(StartText(run_.Speed()));
    } else {
        said = PausedText();
    }
    ShowRunState(said);
}

void TFormRace::SpaceKeyPressed() {
    ButtonStartClick();
}

void TFormRace::ButtonStepClick() {
    if (!ready_) {
        return;
    }
    run_.Step(Wall());
    ShowRunState(QString::fromStdString(ClockText(run_.Time())));
}

void TFormRace::ButtonRestartClick() {
    run_.Restart();
    ShowRunState(QString::fromStdString(ClockText(run_.Time())));
}

void TFormRace::TimerFrameTimeout() {
    run_.Tick(Wall());
    ShowRunState();
}

void TFormRace::RadioChartToggled() {
    // The radio let go and the one taken both tell; the second shows it.
    running_->Chart->SetKind(running_->ChosenChart());
    running_->Chart->setAccessibleDescription(
        QString::fromStdString(ChartSummary(run_.Race(), run_.Span(), running_->ChosenChart())));
    ShowReading(false);
}

void TFormRace::CheckPredictToggled() {
    run_.SetPredicting(setup_->CheckPredict->isChecked());
    ShowRunState();
    ShowReading(false);
}

void TFormRace::ButtonSlopeToggled() {
    // The tool reads from where the cursor stands now (the clock's moment
    // when it has none) to wherever it is moved next.
    if (running_->ButtonSlope->isChecked()) {
        run_.SetCursor(run_.Cursor().value_or(run_.Time()));
        run_.SetSlopeFrom(run_.Cursor());
    } else {
        run_.SetSlopeFrom(std::nullopt);
    }
    ShowReading(true);
}

void TFormRace::ChartCursorAsked(double seconds) {
    run_.SetCursor(seconds);
    ShowReading(false);
}

void TFormRace::ChartCursorSettled() {
    ShowReading(true);
}

void TFormRace::ChartCursorStepAsked(int steps) {
    run_.MoveCursor(steps);
    ShowReading(true);
}

void TFormRace::ShortcutHelpActivated() {
    emit HelpWindowAsked();
}

void TFormRace::PicturesLoaded() {
    throw DataFileError(unreadablePictures_);
}

} // namespace velitra
