// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The tasks window's own events, the keys no control took, and the
// projector's scale its view asks for.

#include "Design.h"
#include "ProjectorView.h"
#include "tasks/TaskChartView.h"
#include "tasks/TasksWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTextBrowser>

namespace velitra {

void TFormTasks::keyPressEvent(QKeyEvent* event) {
    // Esc leaves full screen.
    if (event->key() == Qt::Key_Escape && Projector->LeaveFullScreen()) {
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormTasks::ScaleControls(qreal scale) {
    const auto pixels = [scale](int designed) { return qRound(designed * scale); };
    // The fields, boxes, buttons and the pupil's labels take the window's font.
    setFont(DesignFont(pixels(TasksTextHeight)));
    LabelProgress->setFont(DesignFont(pixels(TasksTextHeight), true));
    for (QWidget* reading :
         std::initializer_list<QWidget*>{LabelTask, EditAnswer, LabelAttempt, TextFeedback}) {
        reading->setFont(DesignFont(pixels(TasksReadingHeight)));
    }
    LabelResultCode->setFont(DesignFont(pixels(TasksReadingHeight), true));
    LabelScore->setFont(DesignFont(pixels(TasksScoreHeight), true));
    // Room for a verdict and a worked solution, or the end's ten lines.
    const int lineHeight = QFontMetrics(TextFeedback->font()).lineSpacing();
    TextFeedback->setMinimumHeight(5 * lineHeight);
    TextFeedback->setMaximumHeight(12 * lineHeight);
    constexpr int Margin = 8; // pixels, around the window's controls
    layout()->setContentsMargins(QMargins(Margin, Margin, Margin, Margin) * scale);
    Chart->SetScale(scale);
}

} // namespace velitra
