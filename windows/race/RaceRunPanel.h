// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "drawing/RaceDrawing.h"
#include "race/RaceText.h"

#include <vector>

class QFont;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace velitra {

// The clock's text height in pixels at the window's designed size.
inline constexpr int RaceClockHeight = 22;

class TMotionChart;
class TRaceRun;
class TRaceTableView;
class TRaceTrack;

// The race window's running side, on its right: the buttons and the clock
// above the track, the choice of chart and the saving buttons, the chart
// beside the table, and the cursor's reading below. It makes the controls
// in the window and lays them out in Layout(); the window connects their
// events to its handlers and shows the run in them.
class TRaceRunPanel {
  public:
    TRaceRunPanel(QWidget* window, const TRaceRun& run, const TAnimalPictures& pictures);

    QVBoxLayout* Layout() const { return layout_; }
    // The order the Tab key takes the controls in: the run's buttons, and
    // apart from them the chart's controls, the chart and the table.
    std::vector<QWidget*> RunBarTabOrder() const;
    std::vector<QWidget*> ChartTabOrder() const;

    // Whether the setup can run: the run's buttons and the saves work only
    // when it can.
    void ShowReady(bool ready);

    // The clock's font, and the room of its longest text in it.
    void FitClock(const QFont& font);

    QPushButton* ButtonStart;
    QPushButton* ButtonStep;
    QPushButton* ButtonRestart;
    QLabel* LabelClock;
    TRaceTrack* Track;
    QRadioButton* RadioChartX;
    QRadioButton* RadioChartS;
    QRadioButton* RadioChartV;
    QPushButton* ButtonSlope;
    // The chart the radios choose.
    TChartKind ChosenChart() const;
    QPushButton* ButtonSaveChart;
    QPushButton* ButtonSaveTable;
    TMotionChart* Chart;
    TRaceTableView* TableMotion;
    QLabel* LabelReading;

  private:
    QVBoxLayout* layout_;
};

// The chart and the track told to a screen reader as what they are, a
// chart and a picture, not an empty pane; installed once for the program.
void InstallDrawingAccessibility();

} // namespace velitra
