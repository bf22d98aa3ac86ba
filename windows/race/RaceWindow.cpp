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
#include "race/RaceText.h"
#include "race/RaceTrack.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace velitra {

namespace {

// The window as designed, in pixels; on a smaller screen it starts smaller,
// down to what its layout needs.
constexpr QSize DesignSize(1000, 700);
// The controls' text height in pixels at the design size; in full screen it
// grows with the window.
constexpr int TextHeight = 13;
constexpr int ClockHeight = 22;

// A frame every 16 ms, about the screen's 60 Hz.
constexpr int FrameMilliseconds = 16;

constexpr std::array<TShowSpeed, 3> Speeds{TShowSpeed::RealTime, TShowSpeed::Times10,
                                           TShowSpeed::Times60};

const QColor ProblemBackground(255, 215, 215);
// The table's row of the moment read out: a pale yellow under the numbers,
// the meetings' red still readable on it.
const QColor CurrentRowColour(255, 243, 176);

QString DirectionName(bool left) {
    return left ? "ліворуч" : "праворуч";
}

QLabel* MakeLabel(QWidget* parent, const char* objectName, const QString& text, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    if (bold) {
        label->setFont(DesignFont(TextHeight, true)); // resized with the window's
    }
    return label;
}

} // namespace

TFormRace::TFormRace(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("FormRace");
    setWindowTitle("Велітра — перегони тварин");
    setFont(DesignFont(TextHeight));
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
    auto* setup = new QVBoxLayout;
    setup->setSpacing(4);
    setup->addWidget(MakeLabel(this, "LabelAnimals", "Тваринки: старт x₀, м, і напрямок", true));
    auto* rows = new QGridLayout;
    rows->setVerticalSpacing(2);
    for (int animal = 1; animal <= AnimalCount; ++animal) {
        const auto index = static_cast<std::size_t>(animal - 1);
        const QString name = FromUtf8(Animal(animal).Name);
        auto* check = new QCheckBox(name, this);
        check->setObjectName(QString("CheckAnimal%1").arg(animal));
        if (!pictures_[index].isNull()) {
            check->setIcon(QIcon(pictures_[index]));
            check->setIconSize(QSize(32, 26));
        }
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString("EditStart%1").arg(animal));
        edit->setAccessibleName(name + ": старт, метрів");
        edit->setMaximumWidth(90);
        auto* direction = MakeButton(this, "", "→");
        direction->setObjectName(QString("ButtonDirection%1").arg(animal));
        direction->setCheckable(true);
        direction->setMaximumWidth(40);
        direction->setAccessibleName(name + ": напрямок " + DirectionName(false));
        rows->addWidget(check, animal, 0);
        rows->addWidget(edit, animal, 1);
        rows->addWidget(direction, animal, 2);
        CheckAnimal[index] = check;
        EditStart[index] = edit;
        ButtonDirection[index] = direction;
    }
    setup->addLayout(rows);
    LabelProblem = MakeLabel(this, "LabelProblem", "", true);
    LabelProblem->setWordWrap(true);
    SetTextColor(LabelProblem, clMaroon);
    setup->addWidget(LabelProblem);

    setup->addWidget(MakeLabel(this, "LabelSetups", "Готові задачі", true));
    ButtonStartLine = MakeButton(this, "ButtonStartLine", FromUtf8(StartLineTitle));
    ButtonStartLine->setToolTip("Позначені тваринки з нуля, праворуч");
    ButtonToward = MakeButton(this, "ButtonToward", FromUtf8(TowardTitle));
    ButtonToward->setToolTip("Зайчик і Слон за 1 км одне від одного");
    ButtonCatchUp = MakeButton(this, "ButtonCatchUp", FromUtf8(CatchUpTitle));
    ButtonCatchUp->setToolTip("Зайчик наздоганяє Слона, в якого 280 м фори");
    auto* setups = new QGridLayout;
    setups->addWidget(ButtonStartLine, 0, 0, 1, 2);
    setups->addWidget(ButtonToward, 1, 0);
    setups->addWidget(ButtonCatchUp, 1, 1);
    setup->addLayout(setups);

    setup->addWidget(MakeLabel(this, "LabelSpeed", "Швидкість показу", true));
    auto* speeds = new QHBoxLayout;
    // The speeds and the two charts are two separate choices.
    auto* speedGroup = new QButtonGroup(this);
    for (std::size_t index = 0; index < Speeds.size(); ++index) {
        auto* radio = new QRadioButton(FromUtf8(ShowSpeedName(Speeds[index])), this);
        radio->setObjectName(QString("RadioSpeed%1").arg(ShowSpeedFactor(Speeds[index])));
        radio->setAccessibleDescription(QString::fromStdString(ShowSpeedMeaning(Speeds[index])));
        speeds->addWidget(radio);
        speedGroup->addButton(radio);
        RadioSpeed[index] = radio;
    }
    RadioSpeed[0]->setChecked(true);
    setup->addLayout(speeds);
    LabelSpeedMeaning = MakeLabel(this, "LabelSpeedMeaning", "", false);
    setup->addWidget(LabelSpeedMeaning);
    auto* spanRow = new QHBoxLayout;
    auto* spanLabel = MakeLabel(this, "LabelSpan", "Тривалість руху", true);
    ComboSpan = new QComboBox(this);
    ComboSpan->setObjectName("ComboSpan");
    for (const double span : RunSpans) {
        ComboSpan->addItem(QString::fromStdString(DurationText(span)), span);
    }
    spanLabel->setBuddy(ComboSpan);
    spanRow->addWidget(spanLabel);
    spanRow->addWidget(ComboSpan);
    spanRow->addStretch();
    setup->addLayout(spanRow);
    setup->addStretch();

    // On the right, running: the buttons and the clock above the track, the
    // chart and the table below.
    auto* runBar = new QHBoxLayout;
    ButtonStart = MakeButton(this, "ButtonStart", "Старт");
    ButtonStart->setToolTip("Старт і пауза (пробіл)");
    ButtonStep = MakeButton(this, "ButtonStep", "Крок");
    ButtonRestart = MakeButton(this, "ButtonRestart", "Спочатку");
    LabelClock = MakeLabel(this, "LabelClock", "", true);
    LabelClock->setAccessibleDescription("Час руху");
    LabelClock->setFont(DesignFont(ClockHeight, true));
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
    TableMotion = new QTableWidget(this);
    TableMotion->setObjectName("TableMotion");
    TableMotion->setAccessibleName("Таблиця руху");
    TableMotion->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableMotion->verticalHeader()->hide();
    TableMotion->setMinimumWidth(200);
    auto* chartAndTable = new QHBoxLayout;
    chartAndTable->addWidget(Chart, 3);
    chartAndTable->addWidget(TableMotion, 2);
    LabelReading = MakeLabel(this, "LabelReading", "", false);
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
    whole->addLayout(setup);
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
    for (std::size_t index = 0; index < CheckAnimal.size(); ++index) {
        next(CheckAnimal[index]);
        next(EditStart[index]);
        next(ButtonDirection[index]);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{
             ButtonStartLine, ButtonToward, ButtonCatchUp, RadioSpeed[0], RadioSpeed[1],
             RadioSpeed[2], ComboSpan, RadioChartX, RadioChartV, Chart, TableMotion,
             ButtonSaveChart, ButtonSaveTable}) {
        next(control);
    }
}

void TFormRace::ConnectHandlers() {
    for (std::size_t index = 0; index < CheckAnimal.size(); ++index) {
        connect(CheckAnimal[index], &QCheckBox::toggled, this,
                Guarded(this, &TFormRace::CheckAnimalToggled));
        connect(EditStart[index], &QLineEdit::textChanged, this,
                Guarded(this, &TFormRace::EditStartTextChanged));
        connect(ButtonDirection[index], &QPushButton::toggled, this,
                Guarded(this, &TFormRace::ButtonDirectionToggled));
    }
    connect(ButtonStartLine, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonStartLineClick));
    connect(ButtonToward, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonTowardClick));
    connect(ButtonCatchUp, &QPushButton::clicked, this,
            Guarded(this, &TFormRace::ButtonCatchUpClick));
    for (QRadioButton* radio : RadioSpeed) {
        connect(radio, &QRadioButton::toggled, this, Guarded(this, &TFormRace::RadioSpeedToggled));
    }
    connect(ComboSpan, &QComboBox::activated, this, Guarded(this, &TFormRace::ComboSpanActivated));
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

double TFormRace::Wall() const {
    return double(clock_.nsecsElapsed()) / 1e9;
}

TSetupRows TFormRace::Rows() const {
    TSetupRows rows;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        rows[index] = {CheckAnimal[index]->isChecked(), EditStart[index]->text().toStdString(),
                       ButtonDirection[index]->isChecked() ? TDirection::Left : TDirection::Right};
    }
    return rows;
}

void TFormRace::ShowSetup(const TRace& race) {
    const TSetupRows rows = SetupRowsOf(race);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // The rows are filled as one change, read once below.
        const QSignalBlocker quietCheck(CheckAnimal[index]);
        const QSignalBlocker quietEdit(EditStart[index]);
        const QSignalBlocker quietDirection(ButtonDirection[index]);
        CheckAnimal[index]->setChecked(rows[index].In);
        EditStart[index]->setText(QString::fromStdString(rows[index].StartText));
        ButtonDirection[index]->setChecked(rows[index].Direction == TDirection::Left);
    }
    ButtonDirectionToggled();
}

void TFormRace::ApplySetup() {
    const TSetupReading reading = ReadSetup(Rows());
    for (std::size_t index = 0; index < EditStart.size(); ++index) {
        QLineEdit* edit = EditStart[index];
        const QString problem = FromUtf8(StartProblemText(reading.Problems[index]));
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, problem.isEmpty() ? QColor(Qt::white) : ProblemBackground);
        edit->setPalette(palette);
        edit->setToolTip(problem);
        edit->setAccessibleDescription(problem);
    }
    ready_ = reading.Ready();
    problem_ = QString::fromStdString(SetupProblemText(reading));
    LabelProblem->setText(problem_);
    ButtonStart->setEnabled(ready_);
    ButtonStep->setEnabled(ready_);
    if (ready_) {
        const double span = SuggestedSpan(reading.Race);
        ComboSpan->setCurrentIndex(ComboSpan->findData(span));
        ShowRace(reading.Race, span);
    } else {
        run_.Pause(Wall());
        ShowRunState();
    }
}

void TFormRace::ShowRace(const TRace& race, double spanSeconds) {
    run_.SetRace(race, spanSeconds);
    Chart->setAccessibleDescription(QString::fromStdString(ChartSummary(race, spanSeconds)));
    FillTable();
    LabelReading->clear();
    ShowRunState();
}

void TFormRace::FillTable() {
    const TMotionTable& table = run_.Table();
    TableMotion->clear();
    TableMotion->setColumnCount(int(table.Columns.size()));
    TableMotion->setRowCount(int(table.Times.size()));
    QStringList headers;
    for (const std::string& column : table.Columns) {
        headers << QString::fromStdString(column);
    }
    TableMotion->setHorizontalHeaderLabels(headers);
    for (std::size_t row = 0; row < table.Times.size(); ++row) {
        for (std::size_t column = 0; column < table.Columns.size(); ++column) {
            auto* cell = new QTableWidgetItem(QString::fromStdString(table.CellText(row, column)));
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            TableMotion->setItem(int(row), int(column), cell);
        }
    }
    // A meeting that falls on a row: its two runners' places in bold, the
    // meeting told in their hint.
    const TRace& race = run_.Race();
    for (const TMeeting& meeting : run_.Meetings()) {
        const auto row = std::find(table.Times.begin(), table.Times.end(), meeting.Time);
        if (row == table.Times.end()) {
            continue;
        }
        for (const std::size_t slot : {meeting.First, meeting.Second}) {
            QTableWidgetItem* cell =
                TableMotion->item(int(row - table.Times.begin()), int(slot) + 1);
            QFont font = cell->font();
            font.setBold(true);
            cell->setFont(font);
            cell->setForeground(QColor(Qt::red));
            cell->setToolTip(QString::fromStdString(MeetingText(race, meeting)));
        }
    }
    TableMotion->resizeColumnsToContents();
    markedRow_ = -1;
}

void TFormRace::ShowCurrentRow() {
    const int row = int(run_.Table().RowAt(run_.ReadingTime()));
    if (row == markedRow_ || row >= TableMotion->rowCount()) {
        return;
    }
    const auto mark = [this](int at, const QBrush& brush) {
        for (int column = 0; column < TableMotion->columnCount(); ++column) {
            TableMotion->item(at, column)->setBackground(brush);
        }
    };
    if (markedRow_ >= 0) {
        mark(markedRow_, QBrush());
    }
    mark(row, CurrentRowColour);
    markedRow_ = row;
    TableMotion->scrollToItem(TableMotion->item(row, 0));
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
    CheckAnimal[static_cast<std::size_t>(animal - 1)]->setChecked(true);
}

void TFormRace::CheckAnimalToggled() {
    ApplySetup();
}

void TFormRace::EditStartTextChanged() {
    ApplySetup();
}

void TFormRace::ButtonDirectionToggled() {
    for (std::size_t index = 0; index < ButtonDirection.size(); ++index) {
        QPushButton* button = ButtonDirection[index];
        button->setText(button->isChecked() ? "←" : "→");
        button->setAccessibleName(CheckAnimal[index]->text() + ": напрямок " +
                                  DirectionName(button->isChecked()));
    }
    ApplySetup();
}

void TFormRace::ButtonStartLineClick() {
    // The animals ticked in, or all of them when none is.
    std::vector<int> animals;
    for (int animal = 1; animal <= AnimalCount; ++animal) {
        if (CheckAnimal[static_cast<std::size_t>(animal - 1)]->isChecked()) {
            animals.push_back(animal);
        }
    }
    if (animals.empty()) {
        for (int animal = 1; animal <= AnimalCount; ++animal) {
            animals.push_back(animal);
        }
    }
    ShowSetup(StartLineSetup(animals));
}

void TFormRace::ButtonTowardClick() {
    ShowSetup(TowardSetup());
}

void TFormRace::ButtonCatchUpClick() {
    ShowSetup(CatchUpSetup());
}

void TFormRace::RadioSpeedToggled() {
    for (std::size_t index = 0; index < RadioSpeed.size(); ++index) {
        if (RadioSpeed[index]->isChecked()) {
            run_.SetSpeed(Speeds[index], Wall());
            LabelSpeedMeaning->setText(QString::fromStdString(ShowSpeedMeaning(Speeds[index])));
        }
    }
}

void TFormRace::ComboSpanActivated() {
    if (ready_) {
        ShowRace(run_.Race(), ComboSpan->currentData().toDouble());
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
    const int textHeight = qRound(TextHeight * scale);
    if (font().pixelSize() != textHeight) {
        setFont(DesignFont(textHeight));
        for (QLabel* label : findChildren<QLabel*>()) {
            if (label->font().bold() && label != LabelClock) {
                label->setFont(DesignFont(textHeight, true));
            }
        }
        LabelClock->setFont(DesignFont(qRound(ClockHeight * scale), true));
    }
}

void TFormRace::hideEvent(QHideEvent* event) {
    // A hidden race waits; no frame is drawn for no one.
    run_.Pause(Wall());
    TimerFrame->stop();
    QWidget::hideEvent(event);
}

} // namespace velitra
