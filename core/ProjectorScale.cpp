// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "ProjectorScale.h"

#include <algorithm>
#include <cmath>

namespace velitra {

namespace {

double WithinLimits(double scale) {
    return std::clamp(scale, MinProjectorScale, MaxProjectorScale);
}

} // namespace

double ZoomedIn(double zoom) {
    return WithinLimits(zoom + ProjectorZoomStep);
}

double ZoomedOut(double zoom) {
    return WithinLimits(zoom - ProjectorZoomStep);
}

double ProjectorScale(double zoom, bool fullScreen, double width, double height, double designWidth,
                      double designHeight) {
    if (!fullScreen) {
        return WithinLimits(zoom);
    }
    const double fit =
        std::max(1.0, std::min(width / designWidth, height / designHeight)) * FullScreenBoost;
    return WithinLimits(zoom * fit);
}

} // namespace velitra
