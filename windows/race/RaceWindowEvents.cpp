// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The race window's own events: the keys no control took, a new size, and
// being hidden or minimised.

#include "Design.h"
#include "race/MotionChart.h"
#include "race/ProjectorScale.h"
#include "race/RaceRunPanel.h"
#include "race/RaceSetupPanel.h"
#include "race/RaceTrack.h"
#include "race/RaceWindow.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace velitra {

namespace {

// Makes `layout` and every layout inside it measure afresh: a layout keeps
// its measures until it is told, and a control's new font tells only the
// window's own layout, not the row or panel it sits in.
void ForgetMeasures(QLayoutItem* item) {
    item->invalidate();
    if (QLayout* inner = item->layout()) {
        for (int index = 0; index < inner->count(); ++index) {
            ForgetMeasures(inner->itemAt(index));
        }
    }
}

} // namespace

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
    ApplyScale();
}

void TFormRace::ApplyScale() {
    // Zoomed, and in full screen fitted to the screen too: every text,
    // field, picture and line of the window grows by one scale, but no
    // further than the screen holds the window as its layout needs it at
    // that width, wrapped labels and the window manager's frame counted, or
    // its bottom would be cut off.
    const QSize frame = isFullScreen() ? QSize() : frameGeometry().size() - size();
    const QSize room =
        isFullScreen() ? screen()->geometry().size() : screen()->availableGeometry().size() - frame;
    const auto needs = [this, room] {
        ForgetMeasures(layout());
        QSize least = layout()->totalMinimumSize();
        if (layout()->hasHeightForWidth()) {
            const int width = std::clamp(this->width(), least.width(), room.width());
            least.setHeight(std::max(least.height(), layout()->totalHeightForWidth(width)));
        }
        return least;
    };
    const qreal wanted = ProjectorScale(zoom_, isFullScreen(), width(), height(),
                                        RaceDesignSize.width(), RaceDesignSize.height());
    FittedScale(wanted, [this, &needs, room](double scale) {
        ScaleControls(scale);
        const QSize least = needs();
        return least.width() <= room.width() && least.height() <= room.height();
    });
    if (isFullScreen() || isMaximized()) {
        return;
    }
    // A window grown at a larger scale than it now has, or by a wrapped
    // line, goes back within the screen, and stays on it whole; its least
    // size first, which its layout set at the scale before.
    const QSize least = needs();
    setMinimumSize(least);
    const QSize fitted(std::max(least.width(), std::min(width(), room.width())),
                       std::max(least.height(), std::min(height(), room.height())));
    if (fitted != size()) {
        resize(fitted);
    }
    const QRect available = screen()->availableGeometry();
    const QRect taken = frameGeometry();
    const QPoint inside(
        std::clamp(taken.left(), available.left(),
                   std::max(available.left(), available.right() + 1 - taken.width())),
        std::clamp(taken.top(), available.top(),
                   std::max(available.top(), available.bottom() + 1 - taken.height())));
    if (inside != taken.topLeft()) {
        move(inside);
    }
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
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (qobject_cast<QCheckBox*>(button) != nullptr ||
            qobject_cast<QRadioButton*>(button) != nullptr) {
            ScaleIndicator(button, scale);
        }
    }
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
        ApplyScale(); // in or out of full screen
    }
    QWidget::changeEvent(event);
}

} // namespace velitra
