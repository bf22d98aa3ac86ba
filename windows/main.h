// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// main: the calculator window, FormAnimal, where the lesson happens.

#pragma once

#include "CalculatorModel.h"
#include "MediaPlayer.h"

#include <QWidget>
#include <array>

class QAction;
class QComboBox;
class QContextMenuEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QShortcut;

namespace velitra {

class TAnnouncer;
class TClickArea;
class TPicture;
class TPictureButton;

// The calculator window, where the lesson happens. It owns the program's one
// CalculatorState and turns each event into a model call, then copies the
// model's texts into its controls. Closing it only hides it.
class TFormAnimal : public QWidget {
    Q_OBJECT

  public:
    // Creates the window hidden and runs FormCreate.
    explicit TFormAnimal(QWidget* parent = nullptr);
    ~TFormAnimal() override;

    void FormCreate();
    void ComboBoxAnimalNameChange();
    void ButtonMSClick();
    void ButtonMHVClick();
    void ButtonKMGODClick();
    void SpeedButton1Click();
    void ButtonVimirWayClick();
    void Image4Click();
    void Image5Click();
    void MenuItemRaceClick();
    void MenuItemHelpClick();
    void MenuItemTasksClick();
    void ShortcutMenuActivated();

  signals:
    // The banner's about area was pressed: the about window is to be shown,
    // or brought to the front again.
    void AboutWindowAsked();
    // "Перегони тварин" (F2 or the window's menu): the race window is to be
    // shown, with the animal chosen here (1..AnimalCount; 0 when none is).
    void RaceWindowAsked(int animal);
    // "Довідка" (F1 or the window's menu): the help is to be shown.
    void HelpWindowAsked();
    // "Задачі" (F3 or the window's menu): the tasks window is to be shown.
    void TasksWindowAsked();

  protected:
    void showEvent(QShowEvent* event) override;
    // A right click on the window where no control has a menu of its own,
    // or the menu key, opens the window's menu.
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void CreateControls();
    void CreateWindowMenu();
    void ConnectHandlers();
    // Opens the window's menu at a place on the screen, unless it is open.
    void PopUpWindowMenu(const QPoint& globalPlace);
    // Where the window's menu opens when asked from the keyboard: below the
    // control that has the focus.
    QPoint KeyboardMenuPlace() const;
    void ShowSpeed();
    void ShowRezult();
    // The result as read out, with its unit: "s = 2.2500 км".
    QString RezultPhrase() const;
    // Reads the result out when it is shown.
    void AnnounceRezult();
    // Where the model's speed unit stands among SpeedUnits.
    std::size_t SpeedUnitPlace() const;
    // The label of the model's speed unit and of its result unit.
    QLabel* SpeedUnitLabel() const;
    QLabel* WayUnitLabel() const;
    void SetFormulaGroupVisible(bool visible);
    // Changes the model's speed unit, then shows the speed in it.
    void ChangeSpeedUnit(TSpeedUnit unit);
    // Show the model's units: its unit's label alone, and for the speed its
    // unit's button disabled, for the result the button's caption.
    void ShowSpeedUnit();
    void ShowWayUnit();
    void LoadAnimalPicture();
    void ShowErrorBox(const QString& text);

    // Each speed unit's label and button.
    struct SpeedUnitControls {
        TSpeedUnit unit;
        QLabel* label;
        QPushButton* button;
    };

    CalculatorState state_;
    TMediaPlayer MediaPlayer1;
    bool firstShown_ = false;

    QLabel* ImageAnimal;
    TPicture* Panel1;
    TPicture* Image2;
    TPicture* Image1;
    TPicture* Image3;
    TClickArea* Image4;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    TClickArea* Image5;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    TPictureButton* SpeedButton1;
    QLabel* Label14;
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label17;
    QComboBox* ComboBoxAnimalName;
    QLabel* StaticTextAnimalSpeed;
    QPushButton* ButtonMS;
    QPushButton* ButtonMHV;
    QPushButton* ButtonKMGOD;
    QLineEdit* EditGod;
    QLineEdit* EditHv;
    QLineEdit* EditSec;
    QLabel* StaticTextRezult;
    QPushButton* ButtonVimirWay;
    TAnnouncer* Announcer; // reads out each new speed and result
    // The window's menu, for the windows beyond the lesson's; its items'
    // keys work anywhere in the window.
    QMenu* PopupMenuWindow;
    QAction* MenuItemRace;
    QAction* MenuItemHelp;
    QAction* MenuItemTasks;
    // Shift+F10 opens the menu, as the menu key does.
    QShortcut* ShortcutMenu;
    // The speed units in the order of their buttons.
    std::array<SpeedUnitControls, 3> SpeedUnits;
};

} // namespace velitra
