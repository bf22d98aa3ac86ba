// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "AnimalTable.h"
#include "race/RaceText.h"
#include "tasks/TaskParts.h"

#include <array>
#include <numeric>

// Exact fractions and the units: their names, sizes and how a question
// names them; the numbers' texts.

namespace velitra {

namespace task_parts {

TRatio Ratio(std::int64_t num, std::int64_t den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const std::int64_t divisor = std::gcd(num, den);
    return divisor == 0 ? TRatio{0, 1} : TRatio{num / divisor, den / divisor};
}

TRatio operator+(TRatio a, TRatio b) {
    return Ratio(a.Num * b.Den + b.Num * a.Den, a.Den * b.Den);
}
TRatio operator-(TRatio a, TRatio b) {
    return Ratio(a.Num * b.Den - b.Num * a.Den, a.Den * b.Den);
}
TRatio operator*(TRatio a, TRatio b) {
    const TRatio left = Ratio(a.Num, b.Den);
    const TRatio right = Ratio(b.Num, a.Den);
    return Ratio(left.Num * right.Num, left.Den * right.Den);
}
TRatio operator/(TRatio a, TRatio b) {
    return a * Ratio(b.Den, b.Num);
}
bool operator<(TRatio a, TRatio b) {
    return a.Num * b.Den < b.Num * a.Den;
}

const TUnitInfo& Info(TUnit unit) {
    static const std::array<TUnitInfo, 8> table{{
        {TQuantity::Distance, "м", "в метрах", "метри", {1, 1}, Metre, Second},
        {TQuantity::Distance, "км", "в кілометрах", "кілометри", {1000, 1}, Kilometre, Second},
        {TQuantity::Time, "с", "в секундах", "секунди", {1, 1}, Metre, Second},
        {TQuantity::Time, "хв", "у хвилинах", "хвилини", {60, 1}, Metre, Minute},
        {TQuantity::Time, "год", "в годинах", "години", {3600, 1}, Metre, Hour},
        {TQuantity::Speed, "м/с", "в м/с", "метри за секунду", {1, 1}, Metre, Second},
        {TQuantity::Speed, "м/хв", "в м/хв", "метри за хвилину", {1, 60}, Metre, Minute},
        {TQuantity::Speed, "км/год", "в км/год", "кілометри за годину", {5, 18}, Kilometre, Hour},
    }};
    return table.at(static_cast<std::size_t>(unit));
}

std::optional<TUnit> SpeedUnit(TUnit distance, TUnit time) {
    for (const TUnit unit : UnitsOf(TQuantity::Speed)) {
        if (Info(unit).Distance == distance && Info(unit).Time == time) {
            return unit;
        }
    }
    return std::nullopt;
}

TRatio ToBase(const TMeasure& measure) {
    return Ratio(measure.Number.Hundredths, 100) * Info(measure.Unit).Size;
}

TRatio InUnit(TRatio base, TUnit unit) {
    return base / Info(unit).Size;
}

std::optional<TMeasure> ExactIn(TRatio base, TUnit unit) {
    const TRatio hundredths = InUnit(base, unit) * Ratio(100);
    if (hundredths.Den != 1) {
        return std::nullopt;
    }
    return TMeasure{{hundredths.Num}, unit};
}

TMeasure Measure(std::int64_t hundredths, TUnit unit) {
    return {{hundredths}, unit};
}

TRatio AnimalSpeed(int animal) {
    return Ratio(Animal(animal).Speed, 60);
}

std::optional<TMeasure> SpeedIn(int animal, TUnit unit) {
    return ExactIn(AnimalSpeed(animal), unit);
}

TRounding RoundingOf(TDecimal number) {
    if (number.Hundredths % 100 == 0) {
        return TRounding::Whole;
    }
    return number.Hundredths % 10 == 0 ? TRounding::Tenths : TRounding::Hundredths;
}

} // namespace task_parts

using namespace task_parts;

TQuantity QuantityOf(TUnit unit) {
    return Info(unit).Quantity;
}

std::string_view UnitName(TUnit unit) {
    return Info(unit).Name;
}

std::string UnitPickedText(TUnit unit) {
    return "Одиниця: " + std::string(Info(unit).Spoken);
}

std::span<const TUnit> UnitsOf(TQuantity quantity) {
    static constexpr TUnit distances[] = {Metre, Kilometre};
    static constexpr TUnit times[] = {Second, Minute, Hour};
    static constexpr TUnit speeds[] = {MetrePerSecond, MetrePerMinute, KilometrePerHour};
    switch (quantity) {
    case TQuantity::Distance:
        return distances;
    case TQuantity::Time:
        return times;
    case TQuantity::Speed:
        break;
    }
    return speeds;
}

std::string DecimalText(TDecimal number) {
    return DecimalText(number.Value(), 2);
}

std::string MeasureText(const TMeasure& measure) {
    return DecimalText(measure.Number) + " " + std::string(UnitName(measure.Unit));
}

int RoundingDecimals(TRounding rounding) {
    return static_cast<int>(rounding);
}

std::string_view RoundingText(TRounding rounding) {
    switch (rounding) {
    case TRounding::Whole:
        return "з точністю до цілих";
    case TRounding::Tenths:
        return "з точністю до десятих";
    case TRounding::Hundredths:
        break;
    }
    return "з точністю до сотих";
}

} // namespace velitra
