// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "main.h"

#include "Accessibility.h"
#include "AnimalTable.h"
#include "Application.h"
#include "Controls.h"
#include "DataFiles.h"
#include "Design.h"
#include "Pictures.h"
#include "ScreenFit.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>

namespace velitra {

namespace {

// The speed display before any animal is chosen: its design-time blank,
// and what a screen reader says of it instead of 21 spaces.
const QString BlankSpeedText(21, u' ');
const QString NoSpeedName = "тваринку не вибрано";

// Words read out as one phrase, each without the spaces that align it on
// screen: "v =", " 90.00", "км/год" make "v = 90.00 км/год".
QString Phrase(std::initializer_list<QString> words) {
    QStringList trimmed;
    for (const QString& word : words) {
        trimmed.append(word.trimmed());
    }
    return trimmed.join(u' ');
}

} // namespace

TFormAnimal::TFormAnimal(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("FormAnimal");
    setWindowTitle("Велітра");
    setAccessibleName("Велітра: шлях тваринки");
    setFixedSize(785, 561);
    SetBackground(this, clMoneyGreen);
    CreateControls();
    CreateWindowMenu();
    ConnectHandlers();
    FitToScreen(this);
    CentreOnScreen(this);
    FormCreate();
}

TFormAnimal::~TFormAnimal() {
    // The animal box reports text changes while Qt takes it apart; by then
    // this window is half destroyed and must not answer them.
    ComboBoxAnimalName->blockSignals(true);
}

void TFormAnimal::CreateControls() {
    // Pictures and labels first, so the focusable controls lie over them and
    // the two click areas over the banner.
    ImageAnimal = new QLabel(this);
    ImageAnimal->setObjectName("ImageAnimal");
    ImageAnimal->setGeometry(264, 72, 129, 121);
    ImageAnimal->setAlignment(Qt::AlignLeft | Qt::AlignTop);   // natural size, clipped
    ImageAnimal->setAccessibleDescription("Малюнок тваринки"); // named by the animal shown
    Panel1 = PlacePicture(this, "Panel1", ":/assets/banner.jpg", {0, 0, 785, 49});
    // The banner's title, which exists only as lettering in the picture.
    Panel1->setAccessibleName("Велітра 3.0. Фізика, 7 клас. Рівномірний рух: s = v · t");
    Image2 = PlacePicture(this, "Image2", ":/assets/strip.jpg", {0, 48, 9, 513});
    Image1 = PlacePicture(this, "Image1", ":/assets/strip.jpg", {776, 45, 9, 513});
    Image3 = PlacePicture(this, "Image3", ":/assets/strip.jpg", {8, 544, 777, 17});
    Image4 = PlaceClickArea(this, "Image4", {756, 4, 25, 25}, "Закрити");

    const QColor windowText = clWindowText();
    Label1 = PlaceLabel(this, "Label1", "м/хв", {571, 138, 39, 24}, 19, false, clRed);
    Label2 = PlaceLabel(this, "Label2", "м/с", {576, 137, 28, 24}, 19, false, clRed);
    Label3 = PlaceLabel(this, "Label3", "км/год", {557, 137, 59, 24}, 19, false, clRed);
    Label4 = PlaceLabel(this, "Label4", "Виберіть тваринку", {24, 80, 233, 29}, 24, true, clRed);
    Label5 = PlaceLabel(this, "Label5", "Її швидкість", {432, 88, 148, 29}, 24, true, windowText);
    Label6 = PlaceLabel(this, "Label6", "v =", {407, 136, 35, 29}, 24, true, clMaroon);
    Image5 = PlaceClickArea(this, "Image5", {0, 0, 129, 49}, "Про програму");
    Label7 = PlaceWrappedLabel(this, "Label7", "Введіть час руху тваринки", {48, 200, 128, 48}, 19,
                               false, clGreen);
    Label8 = PlaceLabel(this, "Label8", "t =", {200, 213, 30, 29}, 24, true, clMaroon);
    Label9 = PlaceLabel(this, "Label9", "хв", {400, 217, 24, 24}, 19, true, windowText);
    Label10 = PlaceLabel(this, "Label10", "год", {288, 217, 36, 24}, 19, true, windowText);
    Label11 = PlaceLabel(this, "Label11", "с", {512, 217, 12, 24}, 19, true, windowText);
    Label12 = PlaceLabel(this, "Label12", "м", {456, 472, 22, 37}, 32, false, clBlue);
    Label13 = PlaceLabel(this, "Label13", "км", {448, 472, 38, 37}, 32, false, clBlue);

    SpeedButton1 = new TPictureButton(":/assets/compute.png", this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setGeometry(336, 274, 169, 55);
    SpeedButton1->setAccessibleName("Обчислити шлях");
    SpeedButton1->setToolTip("Обчислити шлях");

    // The formula: "s = v  t" with a raised dot between v and t; it is read
    // out as one formula, the dot with it.
    Label14 =
        PlaceLabel(this, "Label14", "s = v  t", {340, 392, 104, 37}, 32, true, clRed, Visible::No);
    Label14->setAccessibleName("s = v · t");
    Label15 =
        PlaceDecoration(this, "Label15", ".", {417, 385, 11, 37}, 32, true, clRed, Visible::No);
    Label16 =
        PlaceLabel(this, "Label16", "Пройдений шлях визначається за формулою:", {56, 336, 673, 37},
                   32, true, clNavy, Visible::No);
    Label17 =
        PlaceLabel(this, "Label17", "s = ", {176, 472, 58, 37}, 32, true, clTeal, Visible::No);

    // The focusable controls, in tab order.
    ComboBoxAnimalName = new QComboBox(this);
    ComboBoxAnimalName->setObjectName("ComboBoxAnimalName");
    ComboBoxAnimalName->setGeometry(48, 128, 161, 32);
    ComboBoxAnimalName->setEditable(true);
    ComboBoxAnimalName->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxAnimalName->setMaxVisibleItems(AnimalCount);
    ComboBoxAnimalName->setFont(DesignFont(19, true));
    SetTextColor(ComboBoxAnimalName, clNavy);

    StaticTextAnimalSpeed = PlaceStaticText(this, "StaticTextAnimalSpeed", {448, 138, 131, 28}, 19,
                                            clPurple, "Швидкість тваринки");
    StaticTextAnimalSpeed->setText(BlankSpeedText);
    StaticTextAnimalSpeed->setAccessibleName(NoSpeedName);

    ButtonMS = PlaceButton(this, "ButtonMS", "перевести в м/с", {624, 96, 129, 25}, 11);
    ButtonMHV = PlaceButton(this, "ButtonMHV", "перевести в м/хв", {624, 136, 129, 25}, 11);
    ButtonKMGOD = PlaceButton(this, "ButtonKMGOD", "перевести в км/год", {624, 176, 129, 25}, 11);
    SpeedUnits = {
        {{suMS, Label2, ButtonMS}, {suMHV, Label1, ButtonMHV}, {suKMGOD, Label3, ButtonKMGOD}}};
    EditGod = PlaceTimeEdit(this, "EditGod", {232, 216, 49, 24}, clTeal, "Години");
    EditHv = PlaceTimeEdit(this, "EditHv", {344, 216, 49, 24}, clFuchsia, "Хвилини");
    EditSec = PlaceTimeEdit(this, "EditSec", {456, 216, 49, 24}, clOlive, "Секунди");
    StaticTextRezult =
        PlaceStaticText(this, "StaticTextRezult", {234, 471, 4, 4}, 32, clYellow, "Пройдений шлях");
    ButtonVimirWay = PlaceButton(this, "ButtonVimirWay", "", {496, 480, 185, 25}, 13);

    // Screen readers name each field by the label the pupil sees beside it,
    // and prefer that label to the field's own name: the unit labels beside
    // the time fields read as the whole words their abbreviations stand for.
    Label4->setBuddy(ComboBoxAnimalName);
    Label10->setBuddy(EditGod);
    Label9->setBuddy(EditHv);
    Label11->setBuddy(EditSec);
    Label10->setAccessibleName(EditGod->accessibleName());
    Label9->setAccessibleName(EditHv->accessibleName());
    Label11->setAccessibleName(EditSec->accessibleName());

    // The lesson's order, then the banner's about area and close mark.
    setTabOrder(ComboBoxAnimalName, ButtonMS);
    setTabOrder(ButtonMS, ButtonMHV);
    setTabOrder(ButtonMHV, ButtonKMGOD);
    setTabOrder(ButtonKMGOD, EditGod);
    setTabOrder(EditGod, EditHv);
    setTabOrder(EditHv, EditSec);
    setTabOrder(EditSec, SpeedButton1);
    setTabOrder(SpeedButton1, ButtonVimirWay);
    setTabOrder(ButtonVimirWay, Image5);
    setTabOrder(Image5, Image4);

    Announcer = new TAnnouncer(this);
}

void TFormAnimal::CreateWindowMenu() {
    PopupMenuWindow = new QMenu(this);
    PopupMenuWindow->setObjectName("PopupMenuWindow");
    PopupMenuWindow->setAccessibleName("Меню калькулятора");
    // The text after the tab is the key the menu shows beside the item.
    MenuItemRace = PopupMenuWindow->addAction("Перегони тварин\tF2");
    MenuItemRace->setObjectName("MenuItemRace");
    MenuItemRace->setShortcut(Qt::Key_F2);
    MenuItemHelp = PopupMenuWindow->addAction("Довідка\tF1");
    MenuItemHelp->setObjectName("MenuItemHelp");
    MenuItemHelp->setShortcut(Qt::Key_F1);
    MenuItemTasks = PopupMenuWindow->addAction("Задачі\tF3");
    MenuItemTasks->setObjectName("MenuItemTasks");
    MenuItemTasks->setShortcut(Qt::Key_F3);
    // The items' keys work wherever the focus is in the window, also in a
    // time field or the animal box.
    for (QAction* item : {MenuItemRace, MenuItemHelp, MenuItemTasks}) {
        item->setShortcutContext(Qt::WindowShortcut);
        addAction(item);
    }
    // The menu key reaches the window as a context menu event; Shift+F10,
    // its stand-in on keyboards without one, does so only on Windows.
    ShortcutMenu = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    ShortcutMenu->setObjectName("ShortcutMenu");
    ShortcutMenu->setContext(Qt::WindowShortcut);
}

void TFormAnimal::ConnectHandlers() {
    connect(ComboBoxAnimalName, &QComboBox::currentTextChanged, this,
            Guarded(this, &TFormAnimal::ComboBoxAnimalNameChange));
    connect(ButtonMS, &QPushButton::clicked, this, Guarded(this, &TFormAnimal::ButtonMSClick));
    connect(ButtonMHV, &QPushButton::clicked, this, Guarded(this, &TFormAnimal::ButtonMHVClick));
    connect(ButtonKMGOD, &QPushButton::clicked, this,
            Guarded(this, &TFormAnimal::ButtonKMGODClick));
    connect(SpeedButton1, &TPictureButton::clicked, this,
            Guarded(this, &TFormAnimal::SpeedButton1Click));
    // Enter in a time field presses the compute button.
    for (QLineEdit* field : {EditGod, EditHv, EditSec}) {
        connect(field, &QLineEdit::returnPressed, SpeedButton1, &TPictureButton::click);
    }
    connect(ButtonVimirWay, &QPushButton::clicked, this,
            Guarded(this, &TFormAnimal::ButtonVimirWayClick));
    connect(Image4, &TClickArea::clicked, this, Guarded(this, &TFormAnimal::Image4Click));
    connect(Image5, &TClickArea::clicked, this, Guarded(this, &TFormAnimal::Image5Click));
    connect(MenuItemRace, &QAction::triggered, this,
            Guarded(this, &TFormAnimal::MenuItemRaceClick));
    connect(MenuItemHelp, &QAction::triggered, this,
            Guarded(this, &TFormAnimal::MenuItemHelpClick));
    connect(MenuItemTasks, &QAction::triggered, this,
            Guarded(this, &TFormAnimal::MenuItemTasksClick));
    connect(ShortcutMenu, &QShortcut::activated, this,
            Guarded(this, &TFormAnimal::ShortcutMenuActivated));
}

void TFormAnimal::FormCreate() {
    {
        // Filling the list is not the pupil's choice of an animal.
        const QSignalBlocker quiet(ComboBoxAnimalName);
        for (int index = 1; index <= AnimalCount; ++index) {
            ComboBoxAnimalName->addItem(FromUtf8(Animal(index).Name), index);
            ComboBoxAnimalName->setItemData(index - 1, QSize(0, 24), Qt::SizeHintRole);
        }
        ComboBoxAnimalName->setCurrentIndex(-1);
        ComboBoxAnimalName->setEditText(QString());
    }
    state_.ResetState();
    // Which unit labels show, which unit button is disabled, and the
    // distance unit button's caption all follow the model.
    ShowSpeedUnit();
    ShowWayUnit();
    EditGod->setText("0");
    EditHv->setText("0");
    EditSec->setText("0");
}

void TFormAnimal::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!firstShown_) {
        firstShown_ = true;
        ComboBoxAnimalName->setFocus();
    }
}

void TFormAnimal::contextMenuEvent(QContextMenuEvent* event) {
    PopUpWindowMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                : KeyboardMenuPlace());
}

QPoint TFormAnimal::KeyboardMenuPlace() const {
    const QWidget* control = focusWidget();
    if (control == nullptr || !control->isVisible()) {
        return mapToGlobal(rect().center());
    }
    return control->mapToGlobal(QPoint(0, control->height()));
}

void TFormAnimal::PopUpWindowMenu(const QPoint& globalPlace) {
    // Where the system also tells the window of Shift+F10 (Windows), the
    // menu is open already when that news comes.
    if (!PopupMenuWindow->isVisible()) {
        PopupMenuWindow->popup(globalPlace);
    }
}

void TFormAnimal::ShowSpeed() {
    if (const std::optional<std::string> text = state_.SpeedText()) {
        StaticTextAnimalSpeed->setText(QString::fromStdString(*text));
        StaticTextAnimalSpeed->adjustSize(); // sized to its text, left edge fixed
        StaticTextAnimalSpeed->setAccessibleName(
            Phrase({StaticTextAnimalSpeed->text(), SpeedUnitLabel()->text()}));
        Announcer->Announce(Phrase({Label6->text(), StaticTextAnimalSpeed->accessibleName()}));
    }
}

void TFormAnimal::ShowRezult() {
    StaticTextRezult->setText(QString::fromStdString(state_.WayText()));
    StaticTextRezult->adjustSize();
    StaticTextRezult->setAccessibleName(Phrase({StaticTextRezult->text(), WayUnitLabel()->text()}));
}

QString TFormAnimal::RezultPhrase() const {
    return Phrase({Label17->text(), StaticTextRezult->accessibleName()});
}

void TFormAnimal::AnnounceRezult() {
    if (StaticTextRezult->isVisibleTo(this)) {
        Announcer->Announce(RezultPhrase());
    }
}

std::size_t TFormAnimal::SpeedUnitPlace() const {
    const auto current =
        std::find_if(SpeedUnits.begin(), SpeedUnits.end(), [this](const SpeedUnitControls& unit) {
            return unit.unit == state_.SpeedUnit();
        });
    return std::size_t(current - SpeedUnits.begin());
}

QLabel* TFormAnimal::SpeedUnitLabel() const {
    return SpeedUnits[SpeedUnitPlace()].label;
}

QLabel* TFormAnimal::WayUnitLabel() const {
    return state_.WayUnit() == wuKm ? Label13 : Label12;
}

void TFormAnimal::SetFormulaGroupVisible(bool visible) {
    for (QWidget* part :
         std::initializer_list<QWidget*>{Label14, Label15, Label16, Label17, StaticTextRezult}) {
        part->setVisible(visible);
    }
}

void TFormAnimal::ShowSpeedUnit() {
    // Exactly one unit label shows, and the model's unit's button is the
    // disabled one.
    const std::size_t current = SpeedUnitPlace();
    for (std::size_t place = 0; place < SpeedUnits.size(); ++place) {
        SpeedUnits[place].label->setVisible(place == current);
        SpeedUnits[place].button->setEnabled(true);
    }
    // A focused button that is about to be disabled hands the focus to the
    // next unit button, after the last to the first: the focus stays among
    // the units, where the pupil is, and never jumps into the hours field,
    // where a second Space would overwrite the hours.
    if (SpeedUnits[current].button->hasFocus()) {
        SpeedUnits[(current + 1) % SpeedUnits.size()].button->setFocus();
    }
    SpeedUnits[current].button->setEnabled(false);
}

void TFormAnimal::ShowWayUnit() {
    ButtonVimirWay->setText(FromUtf8(state_.WayButtonCaption()));
    for (QLabel* label : {Label12, Label13}) {
        label->setVisible(label == WayUnitLabel());
    }
}

void TFormAnimal::ChangeSpeedUnit(TSpeedUnit unit) {
    state_.SetSpeedUnit(unit);
    ShowSpeedUnit();
    ShowSpeed();
}

void TFormAnimal::LoadAnimalPicture() {
    QPixmap picture =
        LoadBitmapFile(QString::fromStdString(PictureFileName(state_.CurrentAnimal())));
    // Drawn at its natural size, which shrinks with a window fitted to a
    // small screen.
    picture.setDevicePixelRatio(1.0 / DesignScale(this));
    ImageAnimal->setPixmap(picture);
    ImageAnimal->setAccessibleName(FromUtf8(Animal(state_.CurrentAnimal()).Name));
}

void TFormAnimal::ComboBoxAnimalNameChange() {
    // The entry whose name the box shows, typed in any letter case, if any.
    const int position =
        ComboBoxAnimalName->findText(ComboBoxAnimalName->currentText(), Qt::MatchFixedString);
    const bool hadAnimal = state_.CurrentAnimal() != 0;
    state_.SelectAnimal(position >= 0 ? ComboBoxAnimalName->itemData(position).toInt() : 0);
    // Nothing of the animal shown before may stay beside the new choice, not
    // even when the new picture cannot be read: its picture goes first, the
    // speed follows the choice before the picture is loaded, and the result
    // computed for it hides.
    ImageAnimal->clear();
    ImageAnimal->setAccessibleName(QString());
    SetFormulaGroupVisible(false);
    if (state_.CurrentAnimal() == 0) {
        // Text that names no animal has no speed either.
        StaticTextAnimalSpeed->setText(BlankSpeedText);
        StaticTextAnimalSpeed->setAccessibleName(NoSpeedName);
        // Said once, when the speed and the result go, not at each letter
        // typed after that.
        if (hadAnimal) {
            Announcer->Announce(NoSpeedName);
        }
        return;
    }
    ShowSpeed();
    LoadAnimalPicture();
}

void TFormAnimal::ButtonMSClick() {
    ChangeSpeedUnit(suMS);
}

void TFormAnimal::ButtonMHVClick() {
    ChangeSpeedUnit(suMHV);
}

void TFormAnimal::ButtonKMGODClick() {
    ChangeSpeedUnit(suKMGOD);
}

void TFormAnimal::ShowErrorBox(const QString& text) {
    ShowMessageBox(QMessageBox::NoIcon, "Error", text, "ErrorMessage", this);
}

void TFormAnimal::SpeedButton1Click() {
    const CalcOutcome outcome = state_.CalculateWay(
        EditGod->text().toStdString(), EditHv->text().toStdString(), EditSec->text().toStdString());
    switch (outcome.Kind) {
    case coNoAnimal:
        ShowErrorBox("Select animal");
        SetFormulaGroupVisible(true);
        break;
    case coInvalidField: {
        QLineEdit* const fields[] = {EditGod, EditHv, EditSec};
        fields[outcome.TimeField]->setFocus();
        ShowErrorBox("Invalid input");
        break;
    }
    case coDone:
        ShowRezult();
        SetFormulaGroupVisible(true);
        AnnounceRezult();
        break;
    }
}

void TFormAnimal::ButtonVimirWayClick() {
    state_.ToggleWayUnit();
    ShowWayUnit();
    ShowRezult();
    // The button's new caption too, which a screen reader does not say of
    // a focused button by itself; after the result, when one is shown.
    const QString caption = ButtonVimirWay->text();
    Announcer->Announce(StaticTextRezult->isVisibleTo(this)
                            ? RezultPhrase() + QStringLiteral(". ") + caption
                            : caption);
}

void TFormAnimal::Image4Click() {
    close();
}

void TFormAnimal::Image5Click() {
    emit AboutWindowAsked();
    MediaPlayer1.SetFileName(std::string(AboutSoundFile));
    MediaPlayer1.Open();
    MediaPlayer1.Play();
}

void TFormAnimal::MenuItemRaceClick() {
    emit RaceWindowAsked(state_.CurrentAnimal());
}

void TFormAnimal::MenuItemHelpClick() {
    emit HelpWindowAsked();
}

void TFormAnimal::MenuItemTasksClick() {
    emit TasksWindowAsked();
}

void TFormAnimal::ShortcutMenuActivated() {
    PopUpWindowMenu(KeyboardMenuPlace());
}

} // namespace velitra
