// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <functional>

namespace velitra {

// How much larger than designed a window's texts, lines and controls are
// drawn, for the back of a classroom: Ctrl+plus and Ctrl+minus zoom by
// steps, full screen (F11) fits the screen on top of that; the scale stays
// within MinProjectorScale..MaxProjectorScale.
inline constexpr double MinProjectorScale = 1.0;
inline constexpr double MaxProjectorScale = 2.5;
inline constexpr double ProjectorZoomStep = 0.25;

// In full screen, how much more than the screen's ratio to the design the
// window grows: enough that on a 1920 × 1080 projector the charts' axis
// numbers, 13 px as designed, are 24 px high, in the race window (designed
// 1000 × 700) and in the tasks window (960 × 660) alike.
inline constexpr double FullScreenBoost = 1.25;

// The zoom one step in or out, kept within the limits.
double ZoomedIn(double zoom);
double ZoomedOut(double zoom);

// The scale for `zoom`, in a window `width` × `height` pixels designed at
// `designWidth` × `designHeight`: the zoom alone in a window, and in full
// screen also the screen's smaller ratio to the design, boosted.
double ProjectorScale(double zoom, bool fullScreen, double width, double height, double designWidth,
                      double designHeight);

// How far below the wanted scale each next try goes when the window would
// not fit its screen at it.
inline constexpr double ProjectorFitStep = 0.05;

// The largest scale from `wanted` (kept within the limits) down, by
// ProjectorFitStep, at which `fits(scale)` says the window, laid out at that
// scale, fits its screen; MinProjectorScale when none above it does. `fits`
// is asked from the top down, the last time at the scale given, so the
// window is left laid out at it.
double FittedScale(double wanted, const std::function<bool(double)>& fits);

} // namespace velitra
