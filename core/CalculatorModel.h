// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velitra {

enum TSpeedUnit : std::uint8_t {
    suMS = 0,    // metres per second
    suMHV = 1,   // metres per minute
    suKMGOD = 2, // kilometres per hour
};
inline constexpr TSpeedUnit InitialSpeedUnit = suMHV;

enum TWayUnit : std::uint8_t {
    wuKm = 0, // kilometres
    wuM = 1,  // metres
};

// Caption of the distance unit button, naming the unit a press switches to.
inline constexpr std::array<std::string_view, 2> WayButtonCaptions{
    "Перевести в метри",     // shown while the result is in kilometres
    "Перевести в кілометри", // shown while the result is in metres
};

enum TTimeField { tfHours, tfMinutes, tfSeconds };

enum TOutcomeKind { coDone, coNoAnimal, coInvalidField };

struct CalcOutcome {
    TOutcomeKind Kind;
    TTimeField TimeField; // the first unreadable field, when Kind is coInvalidField
};

// What the calculator window computes: the chosen animal, the units its
// speed and the distance are shown in, and the last distance computed.
class CalculatorState {
  public:
    CalculatorState() { ResetState(); }

    void ResetState();
    void SelectAnimal(int index); // 0 for none, 1..AnimalCount for an animal
    void SetSpeedUnit(TSpeedUnit unit) { speedUnit_ = unit; }

    // The animal's speed in the current unit, or nothing when no animal is chosen.
    std::optional<std::string> SpeedText() const;

    // s = v·t from the three typed time fields; an empty field counts as 0.
    // Only coDone changes Way.
    CalcOutcome CalculateWay(std::string_view hours, std::string_view minutes,
                             std::string_view seconds);

    void ToggleWayUnit() { wayUnit_ = wayUnit_ == wuKm ? wuM : wuKm; }
    std::string WayText() const;
    std::string_view WayButtonCaption() const { return WayButtonCaptions[wayUnit_]; }

    std::int32_t CurrentAnimal() const { return currentAnimal_; }
    TSpeedUnit SpeedUnit() const { return speedUnit_; }
    TWayUnit WayUnit() const { return wayUnit_; }
    double Way() const { return way_; } // metres

  private:
    std::int32_t currentAnimal_ = 0;
    TSpeedUnit speedUnit_ = InitialSpeedUnit;
    TWayUnit wayUnit_ = wuKm;
    double way_ = 0.0; // metres
};

} // namespace velitra
