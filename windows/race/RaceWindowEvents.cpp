// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The race window's own events: the keys no control took, and being hidden
// or minimised.

#include "Design.h"
#include "ProjectorView.h"
#include "race/MotionChart.h"
#include "race/RaceRunPanel.h"
#include "race/RaceSetupPanel.h"
#include "race/RaceTrack.h"
#include "race/RaceWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace velitra {

void TFormRace::keyPressEvent(QKeyEvent* event) {
    // Keys no control took: Home and End put the cursor at the run's ends,
    // Esc leaves full screen.
    switch (event->key()) {
    case Qt::Key_Home:
        ChartCursorAsked(0.0);
        ChartCursorSettled();
        return;
    case Qt::Key_End:
        ChartCursorAsked(run_.Span());
        ChartCursorSettled();
        return;
    case Qt::Key_Escape:
        if (Projector->LeaveFullScreen()) {
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void TFormRace::ScaleControls(qreal scale) {
    // Each size of the scale, not only the text's height: two scales a step
    // apart may share a text height but not a field's width.
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    const int textHeight = RaceTextPixels(scale);
    setFont(DesignFont(textHeight));
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->font().bold() && label != running_->LabelClock) {
            label->setFont(DesignFont(textHeight, true));
        }
    }
    ScaleIndicators(this, scale);
    running_->FitClock(DesignFont(qRound(RaceClockHeight * scale), true));
    setup_->ApplyScale(scale);
    running_->Track->SetScale(scale);
    running_->Chart->SetScale(scale);
}

void TFormRace::hideEvent(QHideEvent* event) {
    // A hidden race waits; no frame is drawn for no one, and it comes back
    // saying it is paused.
    PauseUnseen();
    QWidget::hideEvent(event);
}

void TFormRace::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        // Minimised, the window may still count as shown: it waits all the same.
        if (isMinimized()) {
            PauseUnseen();
        }
    }
    QWidget::changeEvent(event);
}

} // namespace velitra
