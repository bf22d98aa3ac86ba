// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "NumberText.h"
#include "tasks/TaskParts.h"

#include <cstdlib>

// A pupil's answer checked as a teacher checks it: the typed digits taken
// exactly as an exact fraction, compared with the answer written to the
// asked precision, and a wrong one looked at for the slip behind it. Never
// through floating point or the locale.

namespace velitra {

using namespace task_parts;

namespace {

// More digits than this in a typed number (its significant whole digits
// and its decimals) are no school answer: it is judged without its value,
// which keeps every product below far from overflowing 64 bits.
constexpr std::size_t MaxTypedDigits = 12;

std::int64_t PowerOfTen(std::size_t exponent) {
    std::int64_t power = 1;
    for (std::size_t i = 0; i < exponent; ++i) {
        power *= 10;
    }
    return power;
}

// What a pupil typed: its decimals (trailing zeros not counted) and its
// exact value, when it has few enough digits to hold.
struct TTypedValue {
    std::size_t Decimals = 0;
    std::optional<TRatio> Value;
};

TTypedValue ValueOf(const TTypedNumber& typed) {
    const std::size_t significant = typed.Whole.find_first_not_of('0');
    const std::string whole =
        significant == std::string::npos ? std::string() : typed.Whole.substr(significant);
    const std::size_t lastDecimal = typed.Fraction.find_last_not_of('0');
    const std::string fraction = lastDecimal == std::string::npos
                                     ? std::string()
                                     : typed.Fraction.substr(0, lastDecimal + 1);
    TTypedValue value{fraction.size(), std::nullopt};
    if (whole.size() + fraction.size() > MaxTypedDigits) {
        return value;
    }
    std::int64_t digits = 0;
    for (const char c : whole + fraction) {
        digits = digits * 10 + (c - '0');
    }
    value.Value = Ratio(typed.Negative ? -digits : digits, PowerOfTen(fraction.size()));
    return value;
}

// A value rounded half away from zero to `decimals` places, as an exact fraction.
TRatio Rounded(TRatio value, int decimals) {
    const std::int64_t scale = PowerOfTen(static_cast<std::size_t>(decimals));
    const TRatio steps = value * Ratio(scale);
    const std::int64_t magnitude = (2 * std::abs(steps.Num) + steps.Den) / (2 * steps.Den);
    return Ratio(steps.Num < 0 ? -magnitude : magnitude, scale);
}

// A given of the task, in metres, seconds or metres per second.
std::optional<TRatio> GivenBase(const TTask& task, std::string_view symbol) {
    for (const TGiven& given : task.Givens) {
        if (given.Symbol == symbol) {
            return ToBase(given.Value);
        }
    }
    return std::nullopt;
}

struct TSlip {
    TVerdict Verdict;
    TRatio Base; // what the slip gives, in metres, seconds or metres per second
};

// The answer the usual slip of the task's kind gives, where its kind has one.
std::optional<TSlip> SlipOf(const TTask& task) {
    if (task.Kind == TTaskKind::WhichFaster) {
        const auto s1 = GivenBase(task, "s₁");
        const auto s2 = GivenBase(task, "s₂");
        const auto time = GivenBase(task, "t");
        if (s1 && s2 && time) {
            return TSlip{TVerdict::SpeedsAdded, (*s1 + *s2) / *time};
        }
    }
    const auto v1 = GivenBase(task, "v₁");
    const auto v2 = GivenBase(task, "v₂");
    if (!v1 || !v2) {
        return std::nullopt;
    }
    if (task.Kind == TTaskKind::WhoFurther) {
        if (const auto time = GivenBase(task, "t")) {
            return TSlip{TVerdict::SpeedsAdded, (*v1 + *v2) * *time};
        }
    }
    if (task.Kind == TTaskKind::CatchUp) {
        if (const auto gap = GivenBase(task, "l")) {
            const TRatio time = *gap / (*v1 + *v2);
            return TSlip{TVerdict::SpeedsAdded, task.Asked == "t" ? time : *v1 * time};
        }
    }
    if (task.Kind == TTaskKind::LateStart) {
        if (const auto delay = GivenBase(task, "Δt")) {
            const TRatio gap = GivenBase(task, "l").value_or(Ratio(0)) + *v2 * *delay;
            const TRatio time = gap / (*v1 + *v2);
            return TSlip{TVerdict::SpeedsAdded, task.Asked == "t" ? time : *v1 * time};
        }
    }
    if (task.Kind == TTaskKind::AverageSpeed || task.Kind == TTaskKind::RelayEqualDistances ||
        task.Kind == TTaskKind::AverageWithRest) {
        return TSlip{TVerdict::SpeedsAveraged, (*v1 + *v2) / Ratio(2)};
    }
    return std::nullopt;
}

// The typed number judged against the answer, with the unit picked.
TVerdict Judge(const TTask& task, const TTypedValue& typed, TUnit picked, bool optionRight) {
    const TUnit asked = task.Answer.Unit;
    const int decimals = RoundingDecimals(task.Rounding);
    const TRatio answer = Ratio(task.Answer.Number.Hundredths, 100);
    const TRatio written = Rounded(answer, decimals);
    // The typed value in the unit asked for, where the unit picked measures the same.
    std::optional<TRatio> inAsked;
    if (typed.Value && QuantityOf(picked) == QuantityOf(asked)) {
        inAsked = InUnit(*typed.Value * Info(picked).Size, asked);
    }
    if (picked != asked && typed.Value &&
        ((inAsked && Rounded(*inAsked, decimals) == written) || *typed.Value == written)) {
        return TVerdict::WrongUnit;
    }
    if (inAsked && optionRight && answer.Num != 0) {
        for (std::int64_t power = 10; power <= 1000; power *= 10) {
            if (*inAsked == answer * Ratio(power) || *inAsked == answer / Ratio(power)) {
                return TVerdict::PowerOfTen;
            }
        }
    }
    if (typed.Decimals > static_cast<std::size_t>(decimals)) {
        return TVerdict::NotRounded;
    }
    if (picked != asked || !typed.Value || !optionRight) {
        return TVerdict::Wrong;
    }
    if (*typed.Value == written) {
        return TVerdict::Right;
    }
    if (const std::optional<TSlip> slip = SlipOf(task)) {
        const TRatio slipWritten = Rounded(InUnit(slip->Base, asked), decimals);
        if (slipWritten != written && *typed.Value == slipWritten) {
            return slip->Verdict;
        }
    }
    return TVerdict::Wrong;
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
    if (!task.Options.empty() && (option < 0 || option >= std::ssize(task.Options))) {
        return TVerdict::NoChoice;
    }
    return Judge(task, ValueOf(typed), *picked, option == task.RightOption);
}

bool IsWrong(TVerdict verdict) {
    return verdict == TVerdict::Wrong || verdict == TVerdict::PowerOfTen ||
           verdict == TVerdict::SpeedsAdded || verdict == TVerdict::SpeedsAveraged;
}

bool SpendsTry(TVerdict verdict) {
    return verdict == TVerdict::Right || IsWrong(verdict);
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
    case TVerdict::NotRounded:
        return "Округліть " + std::string(RoundingShortText(task.Rounding)) + ".";
    case TVerdict::NotANumber:
        return "Це не число";
    case TVerdict::Empty:
        return "Введіть відповідь";
    case TVerdict::NoUnit:
        return "Виберіть одиницю відповіді";
    case TVerdict::NoChoice:
        return "Виберіть, хто з них";
    case TVerdict::PowerOfTen:
        return "Неправильно: число в 10, 100 чи 1000 разів більше або менше за правильне. "
               "Перевірте, як переведено одиниці.";
    case TVerdict::SpeedsAdded:
        return "Неправильно: тут швидкості треба віднімати, а не додавати.";
    case TVerdict::SpeedsAveraged:
        break;
    }
    return "Неправильно: середня швидкість — це весь шлях, поділений на весь час, а не середнє "
           "двох швидкостей.";
}

} // namespace velitra
