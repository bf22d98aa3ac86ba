// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/RaceUnits.h"

#include "race/RaceText.h"

#include <algorithm>
#include <cmath>

namespace velitra {

namespace {

constexpr int UnitDecimals = 2; // hundredths of the unit

} // namespace

TPlaceRange PlaceRange(const TRace& race, double spanSeconds) {
    TPlaceRange range;
    for (const TRunner& runner : race.Runners()) {
        for (const double place : {runner.Start, Position(runner, spanSeconds)}) {
            range.Low = std::min(range.Low, place);
            range.High = std::max(range.High, place);
        }
    }
    return range;
}

TRaceUnits RaceUnits(const TRace& race, double spanSeconds) {
    const TPlaceRange places = PlaceRange(race, spanSeconds);
    TRaceUnits units;
    units.Time = AxisUnit(TAxisQuantity::Time, spanSeconds);
    units.Place =
        AxisUnit(TAxisQuantity::Place, std::max(std::fabs(places.Low), std::fabs(places.High)));
    units.Velocity = units.Time.Size == 1 ? "м/с" : "м/хв";
    return units;
}

double VelocityIn(const TRunner& runner, const TRaceUnits& units) {
    // Metres per minute are whole: one division keeps m/s as near as it goes.
    return VelocityPerMinute(runner) * units.Time.Size / 60.0;
}

TPlaceRange VelocityRange(const TRace& race, const TRaceUnits& units) {
    TPlaceRange range;
    for (const TRunner& runner : race.Runners()) {
        range.Low = std::min(range.Low, VelocityIn(runner, units));
        range.High = std::max(range.High, VelocityIn(runner, units));
    }
    return range;
}

std::string TimeInUnits(double seconds, const TRaceUnits& units) {
    return DecimalText(seconds / units.Time.Size, UnitDecimals) + ' ' +
           std::string(units.Time.Name);
}

std::string PlaceInUnits(double metres, const TRaceUnits& units) {
    return DecimalText(metres / units.Place.Size, PlaceDecimals(units.Place)) + ' ' +
           std::string(units.Place.Name);
}

std::string VelocityInUnits(const TRunner& runner, const TRaceUnits& units) {
    return DecimalText(VelocityIn(runner, units), UnitDecimals) + ' ' + std::string(units.Velocity);
}

int PlaceDecimals(const TAxisUnit& unit) {
    return unit.Size == 1 ? 2 : 3;
}

} // namespace velitra
