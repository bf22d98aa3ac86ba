// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The race window's own events: the keys no control took, a new size, and
// being hidden or minimised.

#include "Design.h"
#include "race/RaceRunPanel.h"
#include "race/RaceSetupPanel.h"
#include "race/RaceWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>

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
        if (isFullScreen()) {
            showNormal();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void TFormRace::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The texts grow with the window beyond its designed size (full screen
    // on a projector); the track and chart size theirs by their own height.
    const qreal scale = std::max(1.0, std::min(qreal(width()) / RaceDesignSize.width(),
                                               qreal(height()) / RaceDesignSize.height()));
    const int textHeight = qRound(RaceTextHeight * scale);
    if (font().pixelSize() != textHeight) {
        setFont(DesignFont(textHeight));
        for (QLabel* label : findChildren<QLabel*>()) {
            if (label->font().bold() && label != running_->LabelClock) {
                label->setFont(DesignFont(textHeight, true));
            }
        }
        running_->FitClock(DesignFont(qRound(RaceClockHeight * scale), true));
    }
}

void TFormRace::hideEvent(QHideEvent* event) {
    // A hidden race waits; no frame is drawn for no one, and it comes back
    // saying it is paused.
    PauseUnseen();
    QWidget::hideEvent(event);
}

void TFormRace::changeEvent(QEvent* event) {
    // Minimised, the window may still count as shown: it waits all the same.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        PauseUnseen();
    }
    QWidget::changeEvent(event);
}

} // namespace velitra
