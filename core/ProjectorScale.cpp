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

double FittedScale(double wanted, const std::function<bool(double)>& fits) {
    // Counted in whole steps down from `wanted`, so that no sum of twentieths
    // drifts past the limit; the last try is the limit itself.
    const double within = WithinLimits(wanted);
    for (int step = 0;; ++step) {
        double scale = within - step * ProjectorFitStep;
        if (scale < MinProjectorScale + ProjectorFitStep / 2) {
            scale = MinProjectorScale;
        }
        if (fits(scale) || scale == MinProjectorScale) {
            return scale;
        }
    }
}

} // namespace velitra
