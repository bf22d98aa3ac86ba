// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "ProjectorView.h"

#include "Application.h"
#include "ProjectorScale.h"

#include <QEvent>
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

// Forgets every size the layout and those below it, the controls' own
// layouts too, worked out before the fonts changed: Qt would work them out
// again only once the event loop is back, so the least size taken at once
// would be the last scale's.
void Invalidate(QLayout* layout) {
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem* item = layout->itemAt(index);
        if (item->layout() != nullptr) {
            Invalidate(item->layout());
        } else if (item->widget() != nullptr && item->widget()->layout() != nullptr) {
            Invalidate(item->widget()->layout());
        }
        item->invalidate();
    }
    layout->invalidate();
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
    window->installEventFilter(this);
}

bool TProjectorView::eventFilter(QObject* watched, QEvent* event) {
    // After the window's layout has taken the new size, before the window.
    if (watched == window_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)) {
        Apply();
    }
    return QObject::eventFilter(watched, event);
}

void TProjectorView::Apply() {
    const bool fullScreen = window_->isFullScreen();
    const qreal wanted = ProjectorScale(zoom_, fullScreen, window_->width(), window_->height(),
                                        design_.width(), design_.height());
    const QRect area =
        fullScreen ? window_->screen()->geometry() : window_->screen()->availableGeometry();
    // Around a window, the window manager's title bar and borders.
    const QSize frame = fullScreen ? QSize() : window_->frameGeometry().size() - window_->size();
    const QSize room = area.size() - frame;
    QLayout* layout = window_->layout();
    QSize least;
    FittedScale(wanted, [&](double scale) {
        scaleControls_(scale);
        Invalidate(layout);
        // The least size, and the height that wrapped texts take at the
        // width the window will have.
        least = layout->totalMinimumSize();
        if (layout->hasHeightForWidth()) {
            const int width = std::min(std::max(window_->width(), least.width()), room.width());
            // A pixel more: the layout's own rounding may lay the wrapped
            // texts out a pixel taller than it worked out.
            least.setHeight(std::max(least.height(), layout->totalHeightForWidth(width) + 1));
        }
        return least.width() <= room.width() && least.height() <= room.height();
    });
    if (fullScreen || window_->isMaximized()) {
        return; // the window manager gives the size
    }
    // Grown, the window stays whole on its screen: as large as its controls
    // need, moved back from the screen's edges it would reach past.
    const QSize size = window_->size().expandedTo(least).boundedTo(room);
    if (size != window_->size()) {
        window_->resize(size);
    }
    const QSize whole = size + frame;
    const QPoint at(std::clamp(window_->x(), area.left(),
                               std::max(area.left(), area.right() + 1 - whole.width())),
                    std::clamp(window_->y(), area.top(),
                               std::max(area.top(), area.bottom() + 1 - whole.height())));
    if (at != window_->pos()) {
        window_->move(at);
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
