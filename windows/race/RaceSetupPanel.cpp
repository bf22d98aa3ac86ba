// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/RaceSetupPanel.h"

#include "Controls.h"
#include "Design.h"
#include "race/RaceText.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace velitra {

namespace {

constexpr std::array<TShowSpeed, 3> Speeds{TShowSpeed::RealTime, TShowSpeed::Times10,
                                           TShowSpeed::Times60};

const QColor ProblemBackground(255, 215, 215);

// Widths at the design's scale, pixels.
constexpr int StartFieldWidth = 70;
constexpr int DirectionWidth = 40;
constexpr int LegsFieldWidth = 110;

// A field whose text is not selected whole when Tab comes to it, so a
// screen reader reads its value once ("280"), not again as a selection.
class TWholeField : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    void focusInEvent(QFocusEvent* event) override {
        QFocusEvent unselecting(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&unselecting);
    }
};

// A tick box's or radio button's own style: the application's, with its
// indicator `scale` times as large. The application's style draws the
// indicator at its own size and it is magnified, since a native style
// (Windows') draws it at one size whatever room it is given.
class TScaledIndicatorStyle : public QProxyStyle {
  public:
    TScaledIndicatorStyle(qreal scale, QObject* owner) : scale_(scale) {
        setParent(owner);
        setObjectName(ObjectName);
    }

    static constexpr const char* ObjectName = "ScaledIndicatorStyle";

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int designed = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return qRound(designed * scale_);
        default:
            return designed;
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if ((element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) ||
            button == nullptr) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        QStyleOptionButton designed = *button;
        designed.rect = QRect(0, 0, qRound(option->rect.width() / scale_),
                              qRound(option->rect.height() / scale_));
        painter->save();
        painter->translate(option->rect.topLeft());
        painter->scale(scale_, scale_);
        baseStyle()->drawPrimitive(element, &designed, painter, widget);
        painter->restore();
    }

  private:
    qreal scale_;
};

QString DirectionName(bool left) {
    return left ? "ліворуч" : "праворуч";
}

} // namespace

int RaceTextPixels(qreal scale) {
    return qRound(RaceTextHeight * scale);
}

void ScaleIndicators(QWidget* window, qreal scale) {
    // One style for all of them at a scale; the one for the scale before
    // goes once none uses it.
    QStyle* before =
        window->findChild<QStyle*>(TScaledIndicatorStyle::ObjectName, Qt::FindDirectChildrenOnly);
    QStyle* style = scale == 1.0 ? nullptr : new TScaledIndicatorStyle(scale, window);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QCheckBox*>(button) != nullptr ||
            qobject_cast<QRadioButton*>(button) != nullptr) {
            button->setStyle(style);
        }
    }
    delete before;
}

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
    layout_->addWidget(MakeRaceLabel(window, "LabelAnimals",
                                     "Тваринки: старт x₀, м, напрямок і відрізки руху", true));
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
        auto* edit = new TWholeField(window);
        edit->setObjectName(QString("EditStart%1").arg(animal));
        edit->setAccessibleName(name + ": старт, метрів");
        edit->setMaximumWidth(StartFieldWidth);
        auto* direction = MakeButton(window, "", "→");
        direction->setObjectName(QString("ButtonDirection%1").arg(animal));
        direction->setCheckable(true);
        direction->setMaximumWidth(DirectionWidth);
        direction->setAccessibleName(name + ": напрямок " + DirectionName(false));
        auto* legs = new TWholeField(window);
        legs->setObjectName(QString("EditLegs%1").arg(animal));
        legs->setAccessibleName(name + ": відрізки руху");
        legs->setPlaceholderText("біжить увесь час");
        legs->setToolTip("біжить 2 хв; стоїть 1 хв; назад — або порожньо: біжить увесь час");
        legs->setMinimumWidth(LegsFieldWidth);
        rows->addWidget(check, animal, 0);
        rows->addWidget(edit, animal, 1);
        rows->addWidget(direction, animal, 2);
        rows->addWidget(legs, animal, 3);
        CheckAnimal[index] = check;
        EditStart[index] = edit;
        ButtonDirection[index] = direction;
        EditLegs[index] = legs;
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
    ButtonStop = MakeButton(window, "ButtonStop", FromUtf8(StopTitle));
    ButtonStop->setToolTip(QString::fromStdString(StopDescription()));
    ButtonLateStart = MakeButton(window, "ButtonLateStart", FromUtf8(LateStartTitle));
    ButtonLateStart->setToolTip(QString::fromStdString(LateStartDescription()));
    ButtonThereAndBack = MakeButton(window, "ButtonThereAndBack", FromUtf8(ThereAndBackTitle));
    ButtonThereAndBack->setToolTip(QString::fromStdString(ThereAndBackDescription()));
    auto* setups = new QGridLayout;
    setups->addWidget(ButtonStartLine, 0, 0, 1, 3);
    setups->addWidget(ButtonToward, 1, 0);
    setups->addWidget(ButtonCatchUp, 1, 1);
    setups->addWidget(ButtonStop, 1, 2);
    setups->addWidget(ButtonLateStart, 2, 0);
    setups->addWidget(ButtonThereAndBack, 2, 1, 1, 2);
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
        radio->setAccessibleName("Швидкість показу: " + radio->text());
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
    spanRow->addWidget(spanLabel);
    spanRow->addWidget(ComboSpan);
    spanRow->addStretch();
    layout_->addLayout(spanRow);
    CheckPredict = new QCheckBox("Спершу передбачте", window);
    CheckPredict->setObjectName("CheckPredict");
    CheckPredict->setToolTip("Таблиця і курсор — не далі, ніж дійшов годинник");
    layout_->addWidget(CheckPredict);
}

std::vector<QWidget*> TRaceSetupPanel::TabOrder() const {
    std::vector<QWidget*> order;
    for (std::size_t index = 0; index < CheckAnimal.size(); ++index) {
        order.insert(order.end(), {CheckAnimal[index], EditStart[index], ButtonDirection[index],
                                   EditLegs[index]});
    }
    order.insert(order.end(), {ButtonStartLine, ButtonToward, ButtonCatchUp, ButtonStop,
                               ButtonLateStart, ButtonThereAndBack, RadioSpeed[0], RadioSpeed[1],
                               RadioSpeed[2], ComboSpan, CheckPredict});
    return order;
}

TSetupRows TRaceSetupPanel::Rows() const {
    TSetupRows rows;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        rows[index] = {CheckAnimal[index]->isChecked(), EditStart[index]->text().toStdString(),
                       ButtonDirection[index]->isChecked() ? TDirection::Left : TDirection::Right,
                       EditLegs[index]->text().toStdString()};
    }
    return rows;
}

void TRaceSetupPanel::ShowRows(const TSetupRows& rows) {
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const QSignalBlocker quietCheck(CheckAnimal[index]);
        const QSignalBlocker quietEdit(EditStart[index]);
        const QSignalBlocker quietDirection(ButtonDirection[index]);
        const QSignalBlocker quietLegs(EditLegs[index]);
        CheckAnimal[index]->setChecked(rows[index].In);
        EditStart[index]->setText(QString::fromStdString(rows[index].StartText));
        ButtonDirection[index]->setChecked(rows[index].Direction == TDirection::Left);
        EditLegs[index]->setText(QString::fromStdString(rows[index].LegsText));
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
    const auto mark = [](QLineEdit* edit, const QString& problem) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, problem.isEmpty() ? QColor(Qt::white) : ProblemBackground);
        edit->setPalette(palette);
        edit->setAccessibleDescription(problem);
    };
    for (std::size_t index = 0; index < EditStart.size(); ++index) {
        const QString startProblem = FromUtf8(StartProblemText(reading.Problems[index]));
        mark(EditStart[index], startProblem);
        EditStart[index]->setToolTip(startProblem);
        mark(EditLegs[index], QString::fromStdString(LegsProblemText(reading.LegsProblems[index])));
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

void TRaceSetupPanel::ApplyScale(qreal scale) {
    for (std::size_t index = 0; index < CheckAnimal.size(); ++index) {
        CheckAnimal[index]->setIconSize(QSize(32, 26) * scale);
        EditStart[index]->setMaximumWidth(qRound(StartFieldWidth * scale));
        ButtonDirection[index]->setMaximumWidth(qRound(DirectionWidth * scale));
        EditLegs[index]->setMinimumWidth(qRound(LegsFieldWidth * scale));
    }
}

double TRaceSetupPanel::ChosenSpan() const {
    return ComboSpan->currentData().toDouble();
}

void TRaceSetupPanel::ShowSpan(double seconds) {
    ComboSpan->setCurrentIndex(ComboSpan->findData(seconds));
    ShowSpanName();
}

void TRaceSetupPanel::ShowSpanName() {
    // Its name with its value: a screen reader says the box's name, not
    // what it holds, so the name carries both.
    ComboSpan->setAccessibleName("Тривалість руху: " + ComboSpan->currentText());
}

} // namespace velitra
