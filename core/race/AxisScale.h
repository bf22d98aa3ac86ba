// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velitra {

// A round step: 1, 2 or 5 times a power of ten. Multiples of it are worked
// out from whole numbers, so neither their values nor their texts pick up
// binary noise such as 0.30000000000000004.
struct TRoundStep {
    int Mantissa = 1; // 1, 2 or 5
    int Exponent = 0; // the power of ten

    bool operator==(const TRoundStep&) const = default;

    double Value() const { return Multiple(1); }
    // k steps times a whole `scale` (60 to give minutes in seconds): the
    // double nearest the exact product, for |k·Mantissa·scale| below 2^53
    // and |Exponent| up to 22.
    double Multiple(std::int64_t k, int scale = 1) const;
    // k steps as text, exact, with a decimal comma and as many decimals as
    // the step has: "0,3", "1,0", "-1500", "0,0002". The sign is the ASCII
    // "-", which every spreadsheet reads.
    std::string MultipleText(std::int64_t k) const;

    TRoundStep Next() const; // 1 → 2 → 5 → 10
    // The smallest round step not below `value`; `value` must be positive
    // and finite (std::invalid_argument otherwise).
    static TRoundStep AtLeast(double value);
};

enum class TAxisQuantity : std::uint8_t {
    Time,  // seconds
    Place, // metres
};

// The unit numbers are labelled in, and how many seconds or metres it holds.
struct TAxisUnit {
    std::string_view Name; // "с", "хв", "м" or "км"
    int Size = 1;          // 1, 60 or 1000
};

// Times reaching beyond 300 s (5 min) are labelled in minutes, and places
// reaching beyond 5000 m from zero in kilometres, so that labels stay short
// (a 5000 m axis still reads "5000", the next one "6" km).
inline constexpr double MinutesAbove = 300.0;     // seconds
inline constexpr double KilometresAbove = 5000.0; // metres

// The unit for numbers reaching `reach` (seconds or metres) from zero either way.
TAxisUnit AxisUnit(TAxisQuantity quantity, double reach);

// One axis of the race chart.
struct TAxisScale {
    TAxisUnit Unit;
    TRoundStep Step;                 // between ticks, in Unit
    double Low = 0.0;                // seconds or metres: the lowest tick
    double High = 0.0;               // seconds or metres: the highest tick
    std::vector<double> Ticks;       // seconds or metres, Low first and High last
    std::vector<std::string> Labels; // each tick's number in Unit, without the unit
};

// Data on both sides of zero needs three ticks whatever the step: two
// multiples of a step next to each other cannot hold zero between them.
inline constexpr int MinAxisTicks = 3;
inline constexpr int MaxAxisTicks = 50;
// Values beyond this, in seconds or metres, are refused: the ticks are
// counted in whole numbers of steps, which such values would overflow.
inline constexpr double MaxAxisValue = 1e300;

// Round ticks for data from `min` to `max` (seconds or metres): the unit by
// AxisUnit, then the smallest round step for which ticks from a multiple of
// it at or below `min` to one at or above `max` number no more than
// `wantedTicks` (MinAxisTicks..MaxAxisTicks). A value within a billionth of
// a step of a multiple counts as on it, so 0.3 m, a hair below three tenths
// in binary, ends the axis at the tick "0,3" instead of adding one. A range
// of one value, min == max, is drawn as [min, min + 1 unit]. Throws
// std::invalid_argument for a count outside MinAxisTicks..MaxAxisTicks, min
// above max, or a value not finite or beyond MaxAxisValue.
TAxisScale ChooseAxis(TAxisQuantity quantity, double min, double max, int wantedTicks);

} // namespace velitra
