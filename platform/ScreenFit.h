// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QSize>
#include <QtGlobal>

class QWidget;

// How a window laid out in design pixels meets its screen: centred on it,
// and shrunk where the desktop's scale factor would make it too large.
namespace velitra {

// Places a window of the given client size in the middle of its screen.
void CentreOnScreen(QWidget* window);

// Gives a window whose layout stretches its designed client size where its
// screen has room for that and the window manager's frame, else as much as
// the screen leaves, never less than its layout needs; then centres it.
void SizeToScreen(QWidget* window, QSize designed);

// Shrinks a window laid out in design pixels, when it would not fit the
// available area of its screen (a high scale factor on a small screen), by
// the one factor that makes it fit: every control's place, size and font.
// Texts are fitted to their shrunk boxes again. Gives the factor, 1 when
// the window fits as designed. Call it once the window's controls exist.
qreal FitToScreen(QWidget* window);

// The factor by which FitToScreen shrank the widget's window; 1 if it did not.
qreal DesignScale(const QWidget* widget);

} // namespace velitra
