// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "drawing/RaceDrawing.h"

#include <QWidget>
#include <vector>

namespace velitra {

class TRaceRun;

// The race track: each runner on its own lane, its picture (or its name,
// where the picture could not be read) at its place at the run's time, to
// scale against a ruler in metres below the lanes; the meetings the run has
// reached are marked across the lanes with their time and place. It draws
// the run it is given and keeps nothing of its own but the pictures scaled
// to its lanes.
class TRaceTrack : public QWidget {
    Q_OBJECT

  public:
    TRaceTrack(const TRaceRun& run, const TAnimalPictures& pictures, QWidget* parent);

    // How much larger than designed its texts and lines are drawn.
    void SetScale(qreal scale);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The pictures at the lanes' height, made again when the height or the
    // race changes.
    const QPixmap& LanePicture(int animal, int height);

    const TRaceRun& run_;
    const TAnimalPictures& pictures_;
    std::vector<QPixmap> scaled_;
    int scaledHeight_ = -1;
    unsigned scaledGeneration_ = 0;
    qreal scale_ = 1.0;
};

} // namespace velitra
