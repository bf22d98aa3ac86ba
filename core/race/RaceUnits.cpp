// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/RaceUnits.h"

#include "race/QuantityText.h"

#include <algorithm>
#include <cmath>

namespace velitra {

namespace {

constexpr int UnitDecimals = 2; // hundredths of the unit

} // namespace

TPlaceRange PlaceRange(const TRace& race, double spanSeconds) {
    TPlaceRange range;
    for (const TRunner& runner : race.Runners()) {
        std::vector<double> moments = LegBoundaries(runner);
        moments.push_back(0.0);
        moments.push_back(spanSeconds);
        for (const double moment : moments) {
            if (moment <= spanSeconds) {
                const double place = Position(runner, moment);
                range.Low = std::min(range.Low, place);
                range.High = std::max(range.High, place);
            }
        }
    }
    return range;
}

TPlaceRange PathRange(const TRace& race, double spanSeconds) {
    TPlaceRange range;
    for (const TRunner& runner : race.Runners()) {
        range.High = std::max(range.High, Path(runner, spanSeconds));
    }
    return range;
}

TRaceUnits RaceUnits(const TRace& race, double spanSeconds) {
    const TPlaceRange places = PlaceRange(race, spanSeconds);
    TRaceUnits units;
    units.Time = AxisUnit(TAxisQuantity::Time, spanSeconds);
    units.Place =
        AxisUnit(TAxisQuantity::Place, std::max(std::fabs(places.Low), std::fabs(places.High)));
    units.Velocity = VelocityUnitName(units.Time);
    return units;
}

std::string_view VelocityUnitName(const TAxisUnit& time) {
    return time.Size == 1 ? "м/с" : "м/хв";
}

double VelocityIn(const TRunner& runner, double seconds, const TRaceUnits& units) {
    // Metres per minute are whole: one division keeps m/s as near as it goes.
    return VelocityPerMinuteAt(runner, seconds) * units.Time.Size / 60.0;
}

TPlaceRange VelocityRange(const TRace& race, const TRaceUnits& units) {
    TPlaceRange range;
    for (const TRunner& runner : race.Runners()) {
        std::vector<double> moments = LegBoundaries(runner);
        moments.push_back(0.0);
        for (const double moment : moments) {
            const double velocity = VelocityIn(runner, moment, units);
            range.Low = std::min(range.Low, velocity);
            range.High = std::max(range.High, velocity);
        }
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

std::string VelocityInUnits(const TRunner& runner, double seconds, const TRaceUnits& units) {
    return DecimalText(VelocityIn(runner, seconds, units), UnitDecimals) + ' ' +
           std::string(units.Velocity);
}

int PlaceDecimals(const TAxisUnit& unit) {
    return unit.Size == 1 ? 2 : 3;
}

} // namespace velitra
