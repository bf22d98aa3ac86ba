// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QObject>
#include <QSize>
#include <functional>

class QShortcut;
class QWidget;

namespace velitra {

// A window's projector view, for the back of a classroom: F11 fills the
// screen and back, Ctrl+plus (or Ctrl+=) and Ctrl+minus zoom by steps,
// Ctrl+0 back to the design's size. Every text, line and control of the
// window is drawn at one scale (ProjectorScale, core/), but no larger than
// the screen holds the window's least size, or its bottom would be cut off.
class TProjectorView : public QObject {
    Q_OBJECT

  public:
    // `design` is the window's size as designed, in pixels; `scaleControls`
    // sets its texts, lines and controls at a scale of the design's.
    TProjectorView(QWidget* window, QSize design, std::function<void(qreal)> scaleControls);

    // The scale for the zoom and the window's size and state now, applied;
    // done by itself whenever the window is resized or enters or leaves
    // full screen.
    void Apply();
    // Leaves full screen (Esc); false when the window was not in it.
    bool LeaveFullScreen();

    void ShortcutFullScreenActivated();
    void ShortcutZoomInActivated();
    void ShortcutZoomOutActivated();
    void ShortcutZoomResetActivated();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    QSize design_;
    std::function<void(qreal)> scaleControls_;
    double zoom_; // Ctrl+plus and Ctrl+minus, MinProjectorScale..MaxProjectorScale

    QShortcut* ShortcutFullScreen;
    QShortcut* ShortcutZoomIn;
    QShortcut* ShortcutZoomInEquals; // Ctrl+= as well, the plus key unshifted
    QShortcut* ShortcutZoomOut;
    QShortcut* ShortcutZoomReset;
};

} // namespace velitra
