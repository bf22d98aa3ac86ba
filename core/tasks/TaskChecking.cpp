// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "NumberText.h"
#include "tasks/TaskParts.h"

#include <cstdlib>

// A pupil's answer checked: the typed digits rounded as the task asks and
// compared with the answer as whole numbers, never through the locale.

namespace velitra {

using namespace task_parts;

namespace {

// A typed number rounded half away from zero to `decimals` places, as a
// whole count of those places; nothing when it is too large to matter (more
// than 15 digits before the point).
std::optional<std::int64_t> TypedInSteps(const TTypedNumber& typed, int decimals) {
    const std::size_t significant = typed.Whole.find_first_not_of('0');
    const std::string whole =
        significant == std::string::npos ? std::string() : typed.Whole.substr(significant);
    if (whole.size() > 15) {
        return std::nullopt;
    }
    std::int64_t steps = 0;
    for (const char c : whole) {
        steps = steps * 10 + (c - '0');
    }
    std::string fraction = typed.Fraction;
    fraction.resize(static_cast<std::size_t>(decimals) + 1, '0');
    for (int i = 0; i < decimals; ++i) {
        steps = steps * 10 + (fraction[static_cast<std::size_t>(i)] - '0');
    }
    if (fraction.back() >= '5') {
        ++steps;
    }
    return typed.Negative ? -steps : steps;
}

std::int64_t PowerOfTen(int exponent) {
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= 10;
    }
    return power;
}

// The answer in a unit of its quantity, rounded half away from zero to
// `decimals` places, as a whole count of those places.
std::int64_t AnswerInSteps(const TTask& task, TUnit unit, int decimals) {
    const TRatio steps = InUnit(ToBase(task.Answer), unit) * Ratio(PowerOfTen(decimals));
    const std::int64_t magnitude = (2 * std::abs(steps.Num) + steps.Den) / (2 * steps.Den);
    return steps.Num < 0 ? -magnitude : magnitude;
}

} // namespace

TVerdict CheckAnswer(const TTask& task, std::string_view text, std::optional<TUnit> picked,
                     int option) {
    // What the pupil typed is told first, then what is left to pick.
    const TTypedNumber typed = ReadTypedNumber(text);
    if (typed.Problem == TTypedNumberProblem::Empty) {
        return TVerdict::Empty;
    }
    if (typed.Problem != TTypedNumberProblem::None) {
        return TVerdict::NotANumber;
    }
    if (!picked) {
        return TVerdict::NoUnit;
    }
    const TUnit unit = *picked;
    if (!task.Options.empty() && (option < 0 || option >= std::ssize(task.Options))) {
        return TVerdict::NoChoice;
    }
    const int decimals = RoundingDecimals(task.Rounding);
    const std::optional<std::int64_t> steps = TypedInSteps(typed, decimals);
    if (!steps) {
        return TVerdict::Wrong;
    }
    const TUnit asked = task.Answer.Unit;
    const bool rightForAsked = *steps == AnswerInSteps(task, asked, decimals);
    if (unit == asked) {
        return rightForAsked && option == task.RightOption ? TVerdict::Right : TVerdict::Wrong;
    }
    // The number asked for with another unit picked, or the answer in the
    // unit picked (but not a number that only rounds to nothing there).
    const bool sameQuantity = QuantityOf(unit) == QuantityOf(asked);
    const std::int64_t inPicked = sameQuantity ? AnswerInSteps(task, unit, decimals) : 0;
    const bool rightForPicked = sameQuantity && inPicked != 0 && *steps == inPicked;
    return rightForAsked || rightForPicked ? TVerdict::WrongUnit : TVerdict::Wrong;
}

bool SpendsTry(TVerdict verdict) {
    return verdict == TVerdict::Right || verdict == TVerdict::Wrong ||
           verdict == TVerdict::WrongUnit;
}

std::string VerdictText(const TTask& task, TVerdict verdict) {
    switch (verdict) {
    case TVerdict::Right:
        return "Правильно!";
    case TVerdict::Wrong:
        return "Неправильно.";
    case TVerdict::WrongUnit:
        return "Одиниця не та: відповідь потрібна " + std::string(Info(task.Answer.Unit).InUnit) +
               ".";
    case TVerdict::NotANumber:
        return "Це не число";
    case TVerdict::Empty:
        return "Введіть відповідь";
    case TVerdict::NoUnit:
        return "Виберіть одиницю відповіді";
    case TVerdict::NoChoice:
        break;
    }
    return "Виберіть, хто з них";
}

} // namespace velitra
