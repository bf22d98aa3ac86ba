// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "CalculatorModel.h"

#include "AnimalTable.h"
#include "NumberText.h"

namespace velitra {

namespace {

constexpr int SpeedWidth = 6;
constexpr int SpeedDecimals = 2;
constexpr int WayWidth = 6;
constexpr int WayDecimals = 4;

// Whole numbers up to 2^53 convert to double exactly.
constexpr std::int64_t ExactInDouble = std::int64_t{1} << 53;

// Metres from metres per minute times seconds. Products of up to 2^53 are
// divided as doubles; larger ones (hours near the 32-bit limit) through the
// wider long double, so the quotient stays the nearest double.
double MetresFromSpeedTimesSeconds(std::int64_t product) {
    if (product <= ExactInDouble && product >= -ExactInDouble) {
        return static_cast<double>(product) / 60.0;
    }
    return static_cast<double>(static_cast<long double>(product) / 60.0L);
}

} // namespace

void CalculatorState::ResetState() {
    currentAnimal_ = 0;
    speedUnit_ = InitialSpeedUnit;
    wayUnit_ = wuKm;
    way_ = 0.0;
}

void CalculatorState::SelectAnimal(int index) {
    currentAnimal_ = index >= 0 && index <= AnimalCount ? index : 0;
}

std::optional<std::string> CalculatorState::SpeedText() const {
    if (currentAnimal_ <= 0) {
        return std::nullopt;
    }
    const std::int32_t metresPerMinute = Animal(currentAnimal_).Speed;
    double speed = metresPerMinute;
    switch (speedUnit_) {
    case suMS:
        speed = metresPerMinute / 60.0; // metres per second
        break;
    case suMHV:
        break;
    case suKMGOD:
        speed = (metresPerMinute * 60) / 1000.0; // kilometres per hour
        break;
    }
    return FormatFixed(speed, SpeedWidth, SpeedDecimals);
}

CalcOutcome CalculatorState::CalculateWay(std::string_view hours, std::string_view minutes,
                                          std::string_view seconds) {
    if (currentAnimal_ <= 0) {
        return {coNoAnimal, tfHours};
    }
    const std::array<std::string_view, 3> texts{hours, minutes, seconds};
    std::array<std::int64_t, 3> values{};
    for (std::size_t field = 0; field < texts.size(); ++field) {
        if (texts[field].empty()) {
            continue; // an empty field counts as 0
        }
        const std::optional<std::int32_t> value = ReadWholeNumber(texts[field]);
        if (!value) {
            return {coInvalidField, static_cast<TTimeField>(field)};
        }
        values[field] = *value;
    }
    // 64-bit, so that every readable time gives its true distance.
    const std::int64_t totalSeconds = values[0] * 3600 + values[1] * 60 + values[2];
    const std::int64_t product = totalSeconds * Animal(currentAnimal_).Speed;
    way_ = MetresFromSpeedTimesSeconds(product);
    return {coDone, tfHours};
}

std::string CalculatorState::WayText() const {
    const double shown = wayUnit_ == wuKm ? way_ / 1000.0 : way_;
    return FormatFixed(shown, WayWidth, WayDecimals);
}

} // namespace velitra
