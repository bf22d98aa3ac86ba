// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "ProjectorView.h"

#include "Application.h"
#include "ProjectorScale.h"

#include <QLayout>
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace velitra {

namespace {

QShortcut* MakeShortcut(QWidget* window, const QKeySequence& keys, const char* objectName) {
    auto* shortcut = new QShortcut(keys, window);
    shortcut->setObjectName(objectName);
    return shortcut;
}

} // namespace

TProjectorView::TProjectorView(QWidget* window, QSize design,
                               std::function<void(qreal)> scaleControls)
    : QObject(window), window_(window), design_(design), scaleControls_(std::move(scaleControls)),
      zoom_(MinProjectorScale),
      ShortcutFullScreen(MakeShortcut(window, QKeySequence(Qt::Key_F11), "ShortcutFullScreen")),
      ShortcutZoomIn(MakeShortcut(window, QKeySequence::ZoomIn, "ShortcutZoomIn")),
      ShortcutZoomInEquals(
          MakeShortcut(window, QKeySequence(Qt::CTRL | Qt::Key_Equal), "ShortcutZoomInEquals")),
      ShortcutZoomOut(MakeShortcut(window, QKeySequence::ZoomOut, "ShortcutZoomOut")),
      ShortcutZoomReset(
          MakeShortcut(window, QKeySequence(Qt::CTRL | Qt::Key_0), "ShortcutZoomReset")) {
    connect(ShortcutFullScreen, &QShortcut::activated, this,
            Guarded(this, &TProjectorView::ShortcutFullScreenActivated));
    for (QShortcut* zoomIn : {ShortcutZoomIn, ShortcutZoomInEquals}) {
        connect(zoomIn, &QShortcut::activated, this,
                Guarded(this, &TProjectorView::ShortcutZoomInActivated));
    }
    connect(ShortcutZoomOut, &QShortcut::activated, this,
            Guarded(this, &TProjectorView::ShortcutZoomOutActivated));
    connect(ShortcutZoomReset, &QShortcut::activated, this,
            Guarded(this, &TProjectorView::ShortcutZoomResetActivated));
}

void TProjectorView::Apply() {
    constexpr qreal FitStep = 0.05; // of the scale, tried down to fit
    const bool fullScreen = window_->isFullScreen();
    qreal scale = ProjectorScale(zoom_, fullScreen, window_->width(), window_->height(),
                                 design_.width(), design_.height());
    const QSize room = fullScreen ? window_->screen()->geometry().size()
                                  : window_->screen()->availableGeometry().size();
    for (;;) {
        scaleControls_(scale);
        window_->layout()->invalidate();
        const QSize least = window_->layout()->totalMinimumSize();
        if (scale <= MinProjectorScale ||
            (least.width() <= room.width() && least.height() <= room.height())) {
            return;
        }
        scale = std::max(qreal(MinProjectorScale), scale - FitStep);
    }
}

bool TProjectorView::LeaveFullScreen() {
    if (!window_->isFullScreen()) {
        return false;
    }
    window_->showNormal();
    return true;
}

void TProjectorView::ShortcutFullScreenActivated() {
    if (!LeaveFullScreen()) {
        window_->showFullScreen();
    }
}

void TProjectorView::ShortcutZoomInActivated() {
    zoom_ = ZoomedIn(zoom_);
    Apply();
}

void TProjectorView::ShortcutZoomOutActivated() {
    zoom_ = ZoomedOut(zoom_);
    Apply();
}

void TProjectorView::ShortcutZoomResetActivated() {
    zoom_ = MinProjectorScale;
    Apply();
}

} // namespace velitra
