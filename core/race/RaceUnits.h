// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "race/AxisScale.h"
#include "race/Motion.h"

#include <string>
#include <string_view>

namespace velitra {

// The units one race is shown in, the same on the chart's axes, beside its
// meetings, at the cursor and in the table: time in seconds up to a span of
// MinutesAbove and in minutes beyond it, places in metres up to
// KilometresAbove and in kilometres beyond it, and velocities in metres per
// the time's unit (м/с with seconds, м/хв with minutes), so the slope a
// pupil reads off x(t) is the number v(t) shows.
struct TRaceUnits {
    TAxisUnit Time;
    TAxisUnit Place;
    std::string_view Velocity; // "м/с" or "м/хв"
};

// The lowest and highest place any runner reaches within the span, with 0
// among them, in metres: what the track's ruler and the chart's place axis
// cover. A line bends only where a leg ends, so its places there, at the
// start and at the span are enough.
struct TPlaceRange {
    double Low = 0.0;
    double High = 0.0;
};
TPlaceRange PlaceRange(const TRace& race, double spanSeconds);

// From 0 to the longest path run within the span, metres: what the s(t)
// chart's axis covers.
TPlaceRange PathRange(const TRace& race, double spanSeconds);

TRaceUnits RaceUnits(const TRace& race, double spanSeconds);

// The velocity's unit that goes with a time axis's: "м/с" with seconds,
// "м/хв" with minutes.
std::string_view VelocityUnitName(const TAxisUnit& time);

// A runner's velocity `seconds` after the start in metres per `units.Time`,
// signed by its direction.
double VelocityIn(const TRunner& runner, double seconds, const TRaceUnits& units);

// The lowest and highest velocity of the runners, with 0 among them, in
// metres per `units.Time`: what the v(t) chart's axis covers.
TPlaceRange VelocityRange(const TRace& race, const TRaceUnits& units);

// Numbers in the race's units, to the hundredth of the unit ("120 с",
// "1,16 хв", "12,35 км", "8,33 м/с"); a place in metres to the centimetre.
std::string TimeInUnits(double seconds, const TRaceUnits& units);
std::string PlaceInUnits(double metres, const TRaceUnits& units);
std::string VelocityInUnits(const TRunner& runner, double seconds, const TRaceUnits& units);

// How many decimals a place in the table has in `unit`: centimetres in
// metres, metres in kilometres.
int PlaceDecimals(const TAxisUnit& unit);

} // namespace velitra
