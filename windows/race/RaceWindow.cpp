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
#include "Pictures.h"
#include "SavedFile.h"
#include "ScreenFit.h"
#include "race/MotionChart.h"
#include "race/MotionTable.h"
#include "race/RaceLesson.h"
#include "race/RaceSetupPanel.h"
#include "race/RaceTableView.h"
#include "race/RaceText.h"
#include "race/RaceTrack.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace velitra {

namespace {

// The window as designed, in pixels; on a smaller screen it starts smaller,
// down to what its layout needs.
constexpr QSize DesignSize(1000, 700);
constexpr int ClockHeight = 22; // pixels, at the design size

// A frame every 16 ms, about the screen's 60 Hz.
constexpr int FrameMilliseconds = 16;

} // namespace

TFormRace::TFormRace(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("FormRace");
    setWindowTitle("Велітра — перегони тварин");
    setFont(DesignFont(RaceTextHeight));
    clock_.start();
    LoadPictures();
    CreateControls();
    ConnectHandlers();
    RadioSpeedToggled();
    ShowSetup(CatchUpSetup());
    // As designed where it fits, smaller where the screen is smaller.
    SizeToScreen(this, DesignSize);
    ButtonStart->setFocus();
}

void TFormRace::LoadPictures() {
    for (int animal = 1; animal <= AnimalCount; ++animal) {
        // An animal whose picture is missing or broken runs as its name.
        try {
            pictures_[static_cast<std::size_t>(animal - 1)] =
                LoadBitmapFile(QString::fromStdString(PictureFileName(animal)));
        } catch (const DataFileError&) {
            pictures_[static_cast<std::size_t>(animal - 1)] = QPixmap();
        }
    }
}

void TFormRace::CreateControls() {
    // On the left, setting up: the animals, the ready-made races, how fast
    // and how long the race is shown.
    setup_ = std::make_unique<TRaceSetupPanel>(this, pictures_);

    // On the right, running: the buttons and the clock above the track, the
    // chart and the table below.
    auto* runBar = new QHBoxLayout;
    ButtonStart = MakeButton(this, "ButtonStart", "Старт");
    ButtonStart->setToolTip("Старт і пауза (пробіл)");
    ButtonStep = MakeButton(this, "ButtonStep", "Крок");
    ButtonRestart = MakeButton(this, "ButtonRestart", "Спочатку");
    LabelClock = MakeRaceLabel(this, "LabelClock", "", true);
    LabelClock->setAccessibleDescription("Час руху");
    LabelClock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FitClock(DesignFont(ClockHeight, true));
    runBar->addWidget(ButtonStart);
    runBar->addWidget(ButtonStep);
    runBar->addWidget(ButtonRestart);
    runBar->addStretch();
    runBar->addWidget(LabelClock);
    Track = new TRaceTrack(run_, pictures_, this);

    auto* chartBar = new QHBoxLayout;
    RadioChartX = new QRadioButton("Графік x(t)", this);
    RadioChartX->setObjectName("RadioChartX");
    RadioChartX->setAccessibleName("Графік координати x(t)");
    RadioChartV = new QRadioButton("Графік v(t)", this);
    RadioChartV->setObjectName("RadioChartV");
    RadioChartV->setAccessibleName("Графік швидкості v(t)");
    RadioChartX->setChecked(true);
    auto* chartGroup = new QButtonGroup(this);
    chartGroup->addButton(RadioChartX);
    chartGroup->addButton(RadioChartV);
    ButtonSaveChart = MakeButton(this, "ButtonSaveChart", "Зберегти графік…");
    ButtonSaveTable = MakeButton(this, "ButtonSaveTable", "Зберегти таблицю…");
    chartBar->addWidget(RadioChartX);
    chartBar->addWidget(RadioChartV);
    chartBar->addStretch();
    chartBar->addWidget(ButtonSaveChart);
    chartBar->addWidget(ButtonSaveTable);

    Chart = new TMotionChart(run_, this);
    Chart->setToolTip("Курсор часу: клацніть або стрілки ← →");
    TableMotion = new TRaceTableView(this);
    auto* chartAndTable = new QHBoxLayout;
    chartAndTable->addWidget(Chart, 3);
    chartAndTable->addWidget(TableMotion, 2);
    LabelReading = MakeRaceLabel(this, "LabelReading", "", false);
    LabelReading->setWordWrap(true);
    LabelReading->setAccessibleDescription("Показ курсора");

    auto* running = new QVBoxLayout;
    running->addLayout(runBar);
    running->addWidget(Track, 2);
    running->addLayout(chartBar);
    running->addLayout(chartAndTable, 3);
    running->addWidget(LabelReading);

    auto* whole = new QHBoxLayout(this);
    whole->setContentsMargins(8, 8, 8, 8);
    whole->addLayout(setup_->Layout());
    whole->addLayout(running, 1);

    TimerFrame = new QTimer(this);
    TimerFrame->setObjectName("TimerFrame");
    TimerFrame->setInterval(FrameMilliseconds);
    TimerFrame->setTimerType(Qt::PreciseTimer);
    ShortcutHelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
    ShortcutFullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    Announcer = new TAnnouncer(this);

    // Setting up in the order of the rows, then running, then reading.
    QWidget* previous = nullptr;
    const auto next = [&previous](QWidget* control) {
        if (previous != nullptr) {
            setTabOrder(previous, control);
        }
        previous = control;
    };
    next(ButtonStart);
    next(ButtonStep);
    next(ButtonRestart);
    const TRaceSetupPanel& setup = *setup_;
    for (std::size_t index = 0; index < setup.CheckAnimal.size(); ++index) {
        next(setup.CheckAnimal[index]);
        next(setup.EditStart[index]);
        next(setup.ButtonDirection[index]);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{
             setup.ButtonStartLine, setup.ButtonToward, setup.ButtonCatchUp, setup.RadioSpeed[0],
             setup.RadioSpeed[1], setup.RadioSpeed[2], setup.ComboSpan, RadioChartX, RadioChartV,
             Chart, TableMotion, ButtonSaveChart, ButtonSaveTable}) {
        next(control);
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
    }
    connect(setup.ButtonStartLine, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonStartLineClick));
    connect(setup.ButtonToward, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonTowardClick));
    connect(setup.ButtonCatchUp, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonCatchUpClick));
    for (QRadioButton* radio : setup.RadioSpeed) {
        connect(radio, &QRadioButton::toggled, this, Guarded(this, &TFormRace::RadioSpeedToggled));
    }
    connect(setup.ComboSpan, &QComboBox::activated, this,
            Guarded(this, &TFormRace::ComboSpanActivated));
    connect(ButtonStart, &QPushButton::clicked, this, Guarded(this, &TFormRace::ButtonStartClick));
    connect(ButtonStep, &QPushButton::clicked, this, Guarded(this, &TFormRace::ButtonStepClick));
    connect(ButtonRestart, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonRestartClick));
    connect(TimerFrame, &QTimer::timeout, this, Guarded(this, &TFormRace::TimerFrameTimeout));
    connect(RadioChartX, &QRadioButton::toggled, this,
            Guarded(this, &TFormRace::RadioChartToggled));
    connect(Chart, &TMotionChart::CursorAsked, this, Guarded(this, &TFormRace::ChartCursorAsked));
    connect(Chart, &TMotionChart::CursorSettled, this,
            Guarded(this, &TFormRace::ChartCursorSettled));
    connect(Chart, &TMotionChart::CursorStepAsked, this,
            Guarded(this, &TFormRace::ChartCursorStepAsked));
    connect(ButtonSaveTable, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonSaveTableClick));
    connect(ButtonSaveChart, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonSaveChartClick));
    connect(ShortcutHelp, &QShortcut::activated, this,
            Guarded(this, &TFormRace::ShortcutHelpActivated));
    connect(ShortcutFullScreen, &QShortcut::activated, this,
            Guarded(this, &TFormRace::ShortcutFullScreenActivated));
}

void TFormRace::FitClock(const QFont& font) {
    // As wide as its longest text and as tall as the buttons beside it, the
    // clock keeps its size whatever it shows, so that a frame changing its
    // text lays nothing out again; its text stands right, where it ends.
    LabelClock->setFont(font);
    const QString shown = LabelClock->text();
    LabelClock->setText(QString::fromStdString(LongestClockText()));
    const QSize longest = LabelClock->sizeHint();
    LabelClock->setText(shown);
    LabelClock->setFixedSize(longest.width(),
                             std::max(longest.height(), ButtonStart->sizeHint().height()));
}

double TFormRace::Wall() const {
    return double(clock_.nsecsElapsed()) / 1e9;
}

void TFormRace::ShowSetup(const TRace& race) {
    // The rows are filled as one change, read once below.
    setup_->ShowRows(SetupRowsOf(race));
    ButtonDirectionToggled();
}

void TFormRace::ApplySetup() {
    const TSetupReading reading = ReadSetup(setup_->Rows());
    ready_ = reading.Ready();
    problem_ = QString::fromStdString(SetupProblemText(reading));
    setup_->ShowReading(reading, problem_);
    ButtonStart->setEnabled(ready_);
    ButtonStep->setEnabled(ready_);
    if (ready_) {
        const double span = SuggestedSpan(reading.Race);
        setup_->ShowSpan(span);
        ShowRace(reading.Race, span);
    } else {
        run_.Pause(Wall());
        ShowRunState();
    }
}

void TFormRace::ShowRace(const TRace& race, double spanSeconds) {
    run_.SetRace(race, spanSeconds);
    Chart->setAccessibleDescription(QString::fromStdString(ChartSummary(race, spanSeconds)));
    TableMotion->ShowTable(run_.Table(), race, run_.Meetings());
    LabelReading->clear();
    ShowRunState();
}

void TFormRace::ShowCurrentRow() {
    TableMotion->MarkRow(run_.Table().RowAt(run_.ReadingTime()));
}

void TFormRace::ShowRunState(QString first) {
    LabelClock->setText(QString::fromStdString(ClockText(run_.Time())));
    ButtonStart->setText(run_.Running() ? "Пауза" : "Старт");
    if (!run_.Running()) {
        TimerFrame->stop();
    }
    Track->update();
    Chart->update();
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
        LabelReading->setText(QString::fromStdString(ReadingText(run_.Race(), *cursor)));
        if (announce) {
            Announcer->Announce(LabelReading->text());
        }
    }
    Chart->update();
    ShowCurrentRow();
}

void TFormRace::TakeAnimal(int animal) {
    if (animal < 1 || animal > AnimalCount) {
        return;
    }
    setup_->CheckAnimal[static_cast<std::size_t>(animal - 1)]->setChecked(true);
}

void TFormRace::CheckAnimalToggled() {
    ApplySetup();
}

void TFormRace::EditStartTextChanged() {
    ApplySetup();
}

void TFormRace::ButtonDirectionToggled() {
    setup_->ShowDirections();
    ApplySetup();
}

void TFormRace::ButtonStartLineClick() {
    const std::vector<int> animals = StartLineAnimals(setup_->Rows());
    ShowSetup(StartLineSetup(animals));
}

void TFormRace::ButtonTowardClick() {
    ShowSetup(TowardSetup());
}

void TFormRace::ButtonCatchUpClick() {
    ShowSetup(CatchUpSetup());
}

void TFormRace::RadioSpeedToggled() {
    if (const std::optional<TShowSpeed> speed = setup_->ChosenSpeed()) {
        run_.SetSpeed(*speed, Wall());
        setup_->ShowSpeed(*speed);
    }
}

void TFormRace::ComboSpanActivated() {
    if (ready_) {
        ShowRace(run_.Race(), setup_->ChosenSpan());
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
        said = "Пауза, " + QString::fromStdString(ClockText(run_.Time()));
    }
    ShowRunState(said);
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
    Chart->SetVelocityShown(RadioChartV->isChecked());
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

void TFormRace::ButtonSaveTableClick() {
    const QString path =
        QFileDialog::getSaveFileName(this, "Зберегти таблицю руху",
                                     SuggestedSavePath("Таблиця руху.csv"), "Таблиця CSV (*.csv)");
    if (!path.isEmpty()) {
        SaveTableTo(path);
    }
}

void TFormRace::ButtonSaveChartClick() {
    const QString path = QFileDialog::getSaveFileName(
        this, "Зберегти графік руху", SuggestedSavePath("Графік руху.png"), "Малюнок PNG (*.png)");
    if (!path.isEmpty()) {
        SaveChartTo(path);
    }
}

void TFormRace::SaveTableTo(const QString& path) {
    // The bytes as the core makes them: BOM, ";", decimal commas, CR LF.
    const std::string bytes = MotionTableCsv(run_.Table());
    SaveWholeFile(path, QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    Announcer->Announce("Таблицю збережено");
}

void TFormRace::SaveChartTo(const QString& path) {
    // Drawn afresh at twice its size, for a sharp picture on a worksheet.
    constexpr qreal Enlarged = 2.0;
    const QImage image = Chart->Picture(Enlarged);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        CannotSave(path, writer.errorString());
    }
    SaveWholeFile(path, png);
    Announcer->Announce("Графік збережено");
}

void TFormRace::ShortcutHelpActivated() {
    emit HelpWindowAsked();
}

void TFormRace::ShortcutFullScreenActivated() {
    if (isFullScreen()) {
        showNormal();
    } else {
        showFullScreen();
    }
}

void TFormRace::keyPressEvent(QKeyEvent* event) {
    // Space starts and pauses wherever it is not typed or pressing a button.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        ButtonStartClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormRace::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The texts grow with the window beyond its designed size (full screen
    // on a projector); the track and chart size theirs by their own height.
    const qreal scale = std::max(
        1.0, std::min(qreal(width()) / DesignSize.width(), qreal(height()) / DesignSize.height()));
    const int textHeight = qRound(RaceTextHeight * scale);
    if (font().pixelSize() != textHeight) {
        setFont(DesignFont(textHeight));
        for (QLabel* label : findChildren<QLabel*>()) {
            if (label->font().bold() && label != LabelClock) {
                label->setFont(DesignFont(textHeight, true));
            }
        }
        FitClock(DesignFont(qRound(ClockHeight * scale), true));
    }
}

void TFormRace::hideEvent(QHideEvent* event) {
    // A hidden race waits; no frame is drawn for no one.
    run_.Pause(Wall());
    TimerFrame->stop();
    QWidget::hideEvent(event);
}

} // namespace velitra
