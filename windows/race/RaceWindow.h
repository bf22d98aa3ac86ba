// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The race window, FormRace: the animals race on one track, and their motion
// is drawn as x(t) and v(t) and listed in the table of the motion.

#pragma once

#include "drawing/RaceDrawing.h"
#include "race/RaceRun.h"
#include "race/RaceRunPanel.h"
#include "race/RaceSetupPanel.h"

#include <QElapsedTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QShortcut;
class QTimer;

namespace velitra {

class TAnnouncer;
class TProjectorView;
class TStartPauseKey;

// The race window as designed, in pixels; on a smaller screen it starts
// smaller, down to what its layout needs.
inline constexpr QSize RaceDesignSize(1000, 700);

// The race window. It owns the run (TRaceRun, core/) and turns each event
// into a call of it, then draws and copies what the run gives. The run's
// time comes from the window's clock; a timer draws frames only while the
// race runs. Closing it only hides it.
class TFormRace : public QWidget {
    Q_OBJECT

  public:
    explicit TFormRace(QWidget* parent = nullptr);

    // Puts the animal the pupil chose in the calculator (1..AnimalCount)
    // into the race, ticked in; 0 changes nothing.
    void TakeAnimal(int animal);

    // Write the table as CSV, or the chart as PNG at twice its size on the
    // screen, to `path`. Throw FileSaveError when the file cannot be
    // written; the race carries on.
    void SaveTableTo(const QString& path);
    void SaveChartTo(const QString& path);

    void CheckAnimalToggled();
    void EditStartTextChanged();
    void ButtonDirectionToggled();
    void ButtonStartLineClick();
    void ButtonTowardClick();
    void ButtonCatchUpClick();
    void EditLegsTextChanged();
    void ButtonStopClick();
    void ButtonLateStartClick();
    void ButtonThereAndBackClick();
    void RadioSpeedToggled();
    void ComboSpanActivated();
    void ButtonStartClick();
    void SpaceKeyPressed();
    void ButtonStepClick();
    void ButtonRestartClick();
    void TimerFrameTimeout();
    void RadioChartToggled();
    void CheckPredictToggled();
    void ButtonSlopeToggled();
    void ChartCursorAsked(double seconds);
    void ChartCursorSettled();
    void ChartCursorStepAsked(int steps);
    void ButtonSaveTableClick();
    void ButtonSaveChartClick();
    void ShortcutHelpActivated();
    // Once the window is up: says which pictures could not be read.
    void PicturesLoaded();

  signals:
    // F1 was pressed in this window.
    void HelpWindowAsked();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void CreateControls();
    void ConnectHandlers();
    // The window's clock, seconds.
    double Wall() const;
    // Shows the rows of a ready-made race, then runs it from the start, and
    // says which it is and what it sets up.
    void ShowSetup(const TRace& race, std::string_view title, const std::string& description);
    // A ready-made race starts again from 0; a start typed or an animal
    // ticked changes the race under the run, which pauses where it was.
    enum class TSetupChange : std::uint8_t { NewRace, SameRun };
    // Reads the rows; a race that can run replaces the one shown, over the
    // span suggested for it; one that cannot leaves no race shown, paused,
    // with why.
    // `said` is what the change itself says.
    void ApplySetup(TSetupChange change, const QString& said = {});
    // The run's race in the table and the chart's description.
    void ShowRace();
    // "Пауза, t = 1 хв": what a pause says.
    QString PausedText() const;
    // Pauses a running race no one can see, and shows and says it.
    void PauseUnseen();
    // Every text, field, picture and line at `scale` times the design's.
    void ScaleControls(qreal scale);
    // Copies the run's state to the controls and says what is new, after
    // `first` (what the event itself says).
    void ShowRunState(QString first = {});
    void ShowReading(bool announce);
    // Marks the table's row of the moment read out, and scrolls to it.
    void ShowCurrentRow();

    TRaceRun run_;
    QElapsedTimer clock_;
    TAnimalPictures pictures_;
    std::string unreadablePictures_; // why, a line a picture; empty when all were read
    bool ready_ = false;             // the rows give a race that can run
    QString problem_;                // why not, when not
    qreal scale_ = 1.0;              // what the controls are sized for now

    std::unique_ptr<TRaceSetupPanel> setup_; // the controls on the left
    std::unique_ptr<TRaceRunPanel> running_; // the controls on the right
    QTimer* TimerFrame;
    QShortcut* ShortcutHelp;
    TProjectorView* Projector; // F11, Ctrl+plus, Ctrl+minus and Ctrl+0
    TAnnouncer* Announcer;
    TStartPauseKey* SpaceKey;
};

} // namespace velitra
