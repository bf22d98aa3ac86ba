// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/AxisScale.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velitra {

namespace {

// 10^n, exact up to 10^22.
double PowerOfTen(int n) {
    double power = 1.0;
    for (int i = 0; i < n; ++i) {
        power *= 10.0;
    }
    return power;
}

// Steps are counted as whole numbers that stay far within 2^63 once they
// are multiplied by a mantissa and a unit size of up to 1000.
constexpr double MaxStepCount = 1125899906842624.0; // 2^50

// The whole number of steps nearest to `value` / `step` when it is that
// number within rounding, else the number below (`up` false) or above it.
std::int64_t CountSteps(double value, const TRoundStep& step, bool up) {
    const double steps = value / step.Value();
    const double nearest = std::nearbyint(steps);
    if (std::fabs(steps - nearest) <= 1e-9 * std::max(1.0, std::fabs(nearest))) {
        return static_cast<std::int64_t>(nearest);
    }
    return static_cast<std::int64_t>(up ? std::ceil(steps) : std::floor(steps));
}

} // namespace

double TRoundStep::Multiple(std::int64_t k, int scale) const {
    const double whole = static_cast<double>(k * Mantissa * scale);
    return Exponent >= 0 ? whole * PowerOfTen(Exponent) : whole / PowerOfTen(-Exponent);
}

std::string TRoundStep::MultipleText(std::int64_t k) const {
    const std::int64_t whole = k * Mantissa;
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    if (Exponent >= 0) {
        if (whole != 0) {
            digits.append(static_cast<std::size_t>(Exponent), '0');
        }
    } else {
        const std::size_t decimals = static_cast<std::size_t>(-Exponent);
        if (digits.size() <= decimals) {
            digits.insert(0, decimals + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - decimals, 1, ',');
    }
    return whole < 0 ? "-" + digits : digits;
}

TRoundStep TRoundStep::Next() const {
    switch (Mantissa) {
    case 1:
        return {2, Exponent};
    case 2:
        return {5, Exponent};
    default:
        return {1, Exponent + 1};
    }
}

TRoundStep TRoundStep::AtLeast(double value) {
    if (!(value > 0.0) || !std::isfinite(value)) {
        throw std::invalid_argument("a round step needs a positive finite size");
    }
    // Begin a decade low, so that a logarithm rounded up cannot skip the answer.
    TRoundStep step{1, static_cast<int>(std::floor(std::log10(value))) - 1};
    while (step.Value() < value) {
        step = step.Next();
    }
    return step;
}

TAxisUnit AxisUnit(TAxisQuantity quantity, double reach) {
    reach = std::fabs(reach);
    if (quantity == TAxisQuantity::Time) {
        return reach > MinutesAbove ? TAxisUnit{"хв", 60} : TAxisUnit{"с", 1};
    }
    return reach > KilometresAbove ? TAxisUnit{"км", 1000} : TAxisUnit{"м", 1};
}

TAxisScale ChooseAxis(TAxisQuantity quantity, double min, double max, int wantedTicks) {
    if (wantedTicks < MinAxisTicks || wantedTicks > MaxAxisTicks) {
        throw std::invalid_argument("an axis needs " + std::to_string(MinAxisTicks) + ".." +
                                    std::to_string(MaxAxisTicks) + " ticks, not " +
                                    std::to_string(wantedTicks));
    }
    if (!(std::fabs(min) <= MaxAxisValue) || !(std::fabs(max) <= MaxAxisValue)) {
        throw std::invalid_argument("an axis range must be finite and within 1e300");
    }
    if (min > max) {
        throw std::invalid_argument("an axis range must not end below its start");
    }
    TAxisScale scale;
    scale.Unit = AxisUnit(quantity, std::max(std::fabs(min), std::fabs(max)));
    const double low = min / scale.Unit.Size; // in the label unit
    double high = max / scale.Unit.Size;
    if (high == low) {
        high = low + 1.0;
    }
    const double reach = std::max(std::fabs(low), std::fabs(high));
    // The finest step whose ticks could span the range, but never so fine
    // that the count of steps from zero grows past MaxStepCount.
    scale.Step =
        TRoundStep::AtLeast(std::max((high - low) / (wantedTicks - 1), reach / MaxStepCount));
    std::int64_t first = 0;
    std::int64_t last = 0;
    for (;; scale.Step = scale.Step.Next()) {
        first = CountSteps(low, scale.Step, false);
        last = CountSteps(high, scale.Step, true);
        if (last - first + 1 <= wantedTicks) {
            break;
        }
    }
    for (std::int64_t k = first; k <= last; ++k) {
        scale.Ticks.push_back(scale.Step.Multiple(k, scale.Unit.Size));
        scale.Labels.push_back(scale.Step.MultipleText(k));
    }
    scale.Low = scale.Ticks.front();
    scale.High = scale.Ticks.back();
    return scale;
}

} // namespace velitra
