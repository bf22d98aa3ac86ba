// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "CalculatorModel.h"
#include "MediaPlayer.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velitra {

class TAboutBox;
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

    // The about window the banner's about area shows; it is created after
    // this window and is not owned by it.
    void UseAboutBox(TAboutBox* aboutBox) { AboutBox = aboutBox; }

    void FormCreate();
    void ComboBoxAnimalNameChange();
    void ButtonMSClick();
    void ButtonMHVClick();
    void ButtonKMGODClick();
    void SpeedButton1Click();
    void ButtonVimirWayClick();
    void Image4Click();
    void Image5Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void CreateControls();
    void ConnectHandlers();
    void ShowSpeed();
    void ShowRezult();
    // The result as read out, with its unit: "s = 2.2500 км".
    QString RezultPhrase() const;
    // Reads the result out when it is shown.
    void AnnounceRezult();
    // The label of the speed's unit and of the result's unit now shown.
    QLabel* SpeedUnitLabel() const;
    QLabel* WayUnitLabel() const;
    void SetFormulaGroupVisible(bool visible);
    void ShowSpeedUnit(TSpeedUnit unit);
    void LoadAnimalPicture();
    void ShowErrorBox(const QString& text);

    CalculatorState state_;
    TAboutBox* AboutBox = nullptr;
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
};

} // namespace velitra
