// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "AnimalTable.h"
#include "drawing/RaceDrawing.h"
#include "race/RaceLesson.h"
#include "race/RaceRun.h"

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace velitra {

// The race window's setting-up, on its left: a row for each animal (ticked
// in, its start, its direction, its legs), the ready-made races, the show speeds and
// the span. It makes the controls in the window, lays them out in Layout(),
// reads them and shows what it is given; the window connects their events
// to its handlers.
class TRaceSetupPanel {
  public:
    TRaceSetupPanel(QWidget* window, const TAnimalPictures& pictures);

    QVBoxLayout* Layout() const { return layout_; }
    // Its controls in the order of the rows, then the setups, the speeds
    // and the span: the order the Tab key takes them in.
    std::vector<QWidget*> TabOrder() const;

    TSetupRows Rows() const;
    // Fills the rows as one change: no control signals it.
    void ShowRows(const TSetupRows& rows);
    // Each direction button's arrow and name as it is pressed or not.
    void ShowDirections();
    // Each refused start or legs marked beside it, and why the race cannot run.
    void ShowReading(const TSetupReading& reading, const QString& problem);
    // The speed ticked; none while the radios change hands.
    std::optional<TShowSpeed> ChosenSpeed() const;
    // What the speed means, written under the radios.
    void ShowSpeed(TShowSpeed speed);
    double ChosenSpan() const; // seconds
    // The fields' and pictures' sizes at `scale` times the design's.
    void ApplyScale(qreal scale);
    void ShowSpan(double seconds);
    // The span box's accessible name, with the span it holds.
    void ShowSpanName();

    std::array<QCheckBox*, AnimalCount> CheckAnimal;
    std::array<QLineEdit*, AnimalCount> EditStart;
    std::array<QPushButton*, AnimalCount> ButtonDirection;
    std::array<QLineEdit*, AnimalCount> EditLegs;
    QLabel* LabelProblem;
    QPushButton* ButtonStartLine;
    QPushButton* ButtonToward;
    QPushButton* ButtonCatchUp;
    QPushButton* ButtonStop;
    QPushButton* ButtonLateStart;
    QPushButton* ButtonThereAndBack;
    std::array<QRadioButton*, 3> RadioSpeed;
    QLabel* LabelSpeedMeaning;
    QComboBox* ComboSpan;
    QCheckBox* CheckPredict;

  private:
    void CreateAnimalRows(QWidget* window, const TAnimalPictures& pictures);
    void CreateSetups(QWidget* window);
    void CreateSpeedAndSpan(QWidget* window);

    QVBoxLayout* layout_;
};

// The race window's text height in pixels at its designed size; in full
// screen it grows with the window.
inline constexpr int RaceTextHeight = 13;

// The race window's text height at `scale`, pixels.
int RaceTextPixels(qreal scale);

// The window's tick boxes' and radio buttons' indicators at `scale` times
// the style's own size, so that they grow with the text beside them; at 1,
// the style's own look.
void ScaleIndicators(QWidget* window, qreal scale);

// A label of the race window; a bold one at RaceTextHeight, which the window
// resizes with its own text.
QLabel* MakeRaceLabel(QWidget* parent, const char* objectName, const QString& text, bool bold);

} // namespace velitra
