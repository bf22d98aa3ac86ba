// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/RaceSetupPanel.h"

#include "Controls.h"
#include "Design.h"
#include "race/RaceText.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace velitra {

namespace {

constexpr std::array<TShowSpeed, 3> Speeds{TShowSpeed::RealTime, TShowSpeed::Times10,
                                           TShowSpeed::Times60};

const QColor ProblemBackground(255, 215, 215);

QString DirectionName(bool left) {
    return left ? "ліворуч" : "праворуч";
}

} // namespace

QLabel* MakeRaceLabel(QWidget* parent, const char* objectName, const QString& text, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    if (bold) {
        label->setFont(DesignFont(RaceTextHeight, true)); // resized with the window's
    }
    return label;
}

TRaceSetupPanel::TRaceSetupPanel(QWidget* window, const TAnimalPictures& pictures)
    : layout_(new QVBoxLayout) {
    layout_->setSpacing(4);
    CreateAnimalRows(window, pictures);
    CreateSetups(window);
    CreateSpeedAndSpan(window);
    layout_->addStretch();
}

void TRaceSetupPanel::CreateAnimalRows(QWidget* window, const TAnimalPictures& pictures) {
    layout_->addWidget(
        MakeRaceLabel(window, "LabelAnimals", "Тваринки: старт x₀, м, і напрямок", true));
    auto* rows = new QGridLayout;
    rows->setVerticalSpacing(2);
    for (int animal = 1; animal <= AnimalCount; ++animal) {
        const auto index = static_cast<std::size_t>(animal - 1);
        const QString name = FromUtf8(Animal(animal).Name);
        auto* check = new QCheckBox(name, window);
        check->setObjectName(QString("CheckAnimal%1").arg(animal));
        if (!pictures[index].isNull()) {
            check->setIcon(QIcon(pictures[index]));
            check->setIconSize(QSize(32, 26));
        }
        auto* edit = new QLineEdit(window);
        edit->setObjectName(QString("EditStart%1").arg(animal));
        edit->setAccessibleName(name + ": старт, метрів");
        edit->setMaximumWidth(90);
        auto* direction = MakeButton(window, "", "→");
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
    layout_->addLayout(rows);
    LabelProblem = MakeRaceLabel(window, "LabelProblem", "", true);
    LabelProblem->setWordWrap(true);
    SetTextColor(LabelProblem, clMaroon);
    layout_->addWidget(LabelProblem);
}

void TRaceSetupPanel::CreateSetups(QWidget* window) {
    layout_->addWidget(MakeRaceLabel(window, "LabelSetups", "Готові задачі", true));
    ButtonStartLine = MakeButton(window, "ButtonStartLine", FromUtf8(StartLineTitle));
    ButtonStartLine->setToolTip(QString::fromStdString(StartLineDescription()));
    ButtonToward = MakeButton(window, "ButtonToward", FromUtf8(TowardTitle));
    ButtonToward->setToolTip(QString::fromStdString(TowardDescription()));
    ButtonCatchUp = MakeButton(window, "ButtonCatchUp", FromUtf8(CatchUpTitle));
    ButtonCatchUp->setToolTip(QString::fromStdString(CatchUpDescription()));
    auto* setups = new QGridLayout;
    setups->addWidget(ButtonStartLine, 0, 0, 1, 2);
    setups->addWidget(ButtonToward, 1, 0);
    setups->addWidget(ButtonCatchUp, 1, 1);
    layout_->addLayout(setups);
}

void TRaceSetupPanel::CreateSpeedAndSpan(QWidget* window) {
    layout_->addWidget(MakeRaceLabel(window, "LabelSpeed", "Швидкість показу", true));
    auto* speeds = new QHBoxLayout;
    // The speeds and the two charts are two separate choices.
    auto* speedGroup = new QButtonGroup(window);
    for (std::size_t index = 0; index < Speeds.size(); ++index) {
        auto* radio = new QRadioButton(FromUtf8(ShowSpeedName(Speeds[index])), window);
        radio->setObjectName(QString("RadioSpeed%1").arg(ShowSpeedFactor(Speeds[index])));
        radio->setAccessibleDescription(QString::fromStdString(ShowSpeedMeaning(Speeds[index])));
        speeds->addWidget(radio);
        speedGroup->addButton(radio);
        RadioSpeed[index] = radio;
    }
    RadioSpeed[0]->setChecked(true);
    layout_->addLayout(speeds);
    LabelSpeedMeaning = MakeRaceLabel(window, "LabelSpeedMeaning", "", false);
    layout_->addWidget(LabelSpeedMeaning);
    auto* spanRow = new QHBoxLayout;
    auto* spanLabel = MakeRaceLabel(window, "LabelSpan", "Тривалість руху", true);
    ComboSpan = new QComboBox(window);
    ComboSpan->setObjectName("ComboSpan");
    for (const double span : RunSpans) {
        ComboSpan->addItem(QString::fromStdString(DurationText(span)), span);
    }
    spanLabel->setBuddy(ComboSpan);
    spanRow->addWidget(spanLabel);
    spanRow->addWidget(ComboSpan);
    spanRow->addStretch();
    layout_->addLayout(spanRow);
}

std::vector<QWidget*> TRaceSetupPanel::TabOrder() const {
    std::vector<QWidget*> order;
    for (std::size_t index = 0; index < CheckAnimal.size(); ++index) {
        order.insert(order.end(), {CheckAnimal[index], EditStart[index], ButtonDirection[index]});
    }
    order.insert(order.end(), {ButtonStartLine, ButtonToward, ButtonCatchUp, RadioSpeed[0],
                               RadioSpeed[1], RadioSpeed[2], ComboSpan});
    return order;
}

TSetupRows TRaceSetupPanel::Rows() const {
    TSetupRows rows;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        rows[index] = {CheckAnimal[index]->isChecked(), EditStart[index]->text().toStdString(),
                       ButtonDirection[index]->isChecked() ? TDirection::Left : TDirection::Right};
    }
    return rows;
}

void TRaceSetupPanel::ShowRows(const TSetupRows& rows) {
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const QSignalBlocker quietCheck(CheckAnimal[index]);
        const QSignalBlocker quietEdit(EditStart[index]);
        const QSignalBlocker quietDirection(ButtonDirection[index]);
        CheckAnimal[index]->setChecked(rows[index].In);
        EditStart[index]->setText(QString::fromStdString(rows[index].StartText));
        ButtonDirection[index]->setChecked(rows[index].Direction == TDirection::Left);
    }
}

void TRaceSetupPanel::ShowDirections() {
    for (std::size_t index = 0; index < ButtonDirection.size(); ++index) {
        QPushButton* button = ButtonDirection[index];
        button->setText(button->isChecked() ? "←" : "→");
        button->setAccessibleName(CheckAnimal[index]->text() + ": напрямок " +
                                  DirectionName(button->isChecked()));
    }
}

void TRaceSetupPanel::ShowReading(const TSetupReading& reading, const QString& problem) {
    for (std::size_t index = 0; index < EditStart.size(); ++index) {
        QLineEdit* edit = EditStart[index];
        const QString startProblem = FromUtf8(StartProblemText(reading.Problems[index]));
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base,
                         startProblem.isEmpty() ? QColor(Qt::white) : ProblemBackground);
        edit->setPalette(palette);
        edit->setToolTip(startProblem);
        edit->setAccessibleDescription(startProblem);
    }
    LabelProblem->setText(problem);
}

std::optional<TShowSpeed> TRaceSetupPanel::ChosenSpeed() const {
    for (std::size_t index = 0; index < RadioSpeed.size(); ++index) {
        if (RadioSpeed[index]->isChecked()) {
            return Speeds[index];
        }
    }
    return std::nullopt;
}

void TRaceSetupPanel::ShowSpeed(TShowSpeed speed) {
    LabelSpeedMeaning->setText(QString::fromStdString(ShowSpeedMeaning(speed)));
}

double TRaceSetupPanel::ChosenSpan() const {
    return ComboSpan->currentData().toDouble();
}

void TRaceSetupPanel::ShowSpan(double seconds) {
    ComboSpan->setCurrentIndex(ComboSpan->findData(seconds));
}

} // namespace velitra
