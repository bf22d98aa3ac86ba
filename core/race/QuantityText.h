// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <string>

namespace velitra {

// Numbers and quantities as the race's texts write them, in Ukrainian, with
// a decimal comma and an ASCII "-", never through the locale: the pieces
// that the units, the legs and the race's sentences all build on.

// `value` rounded half away from zero to at most `maxDecimals` places
// (0..MaxFixedDecimals), trailing zeros dropped: "581,4", "-3,67", "1000".
// A value that rounds to zero is "0", without a sign.
std::string DecimalText(double value, int maxDecimals);

// A duration, rounded to the hundredth of a second, in hours, minutes and
// seconds, leaving out the parts that are zero: "45 с", "2 хв",
// "1 хв 30 с", "1 год 5 хв", "1 хв 9,77 с"; no time at all is "0 с".
std::string DurationText(double seconds);

// A place on the axis, rounded to the centimetre, in metres below 10 km
// ("1000 м", "581,4 м") and in kilometres with at most 2 decimals from there
// on ("12,35 км"), where a pupil no longer counts metres.
inline constexpr double PlaceInKilometresFrom = 10000.0; // metres
std::string PlaceText(double metres);

} // namespace velitra
