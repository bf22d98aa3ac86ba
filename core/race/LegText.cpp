// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/LegText.h"

#include "NumberText.h"
#include "race/QuantityText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

namespace velitra {

namespace {

constexpr double Endless = std::numeric_limits<double>::infinity();

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t begin = text.find_first_not_of(" \t", at);
        if (begin == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(text.find_first_of(" \t", begin), text.size());
        words.push_back(text.substr(begin, end - begin));
        at = end;
    }
    return words;
}

// The phrases: split at ";" and at a "," followed by a word (a "," between
// digits is a decimal comma).
std::vector<std::string_view> Phrases(std::string_view text) {
    std::vector<std::string_view> phrases;
    std::size_t begin = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        bool split = at == text.size() || text[at] == ';';
        if (!split && text[at] == ',') {
            const std::size_t next = text.find_first_not_of(' ', at + 1);
            split = next == std::string_view::npos || !(text[next] >= '0' && text[next] <= '9');
        }
        if (split) {
            if (!Words(text.substr(begin, at - begin)).empty()) {
                phrases.push_back(text.substr(begin, at - begin));
            }
            begin = at + 1;
        }
    }
    return phrases;
}

std::optional<double> UnitSeconds(std::string_view unit) {
    if (unit == "с") {
        return 1.0;
    }
    if (unit == "хв") {
        return 60.0;
    }
    if (unit == "год") {
        return 3600.0;
    }
    return std::nullopt;
}

// A time of `words` (number, unit, number, unit…), in seconds above 0.
std::optional<double> ReadTime(std::span<const std::string_view> words) {
    if (words.empty() || words.size() % 2 != 0) {
        return std::nullopt;
    }
    double seconds = 0.0;
    for (std::size_t index = 0; index < words.size(); index += 2) {
        const TTypedNumber number = ReadTypedNumber(words[index]);
        const std::optional<double> unit = UnitSeconds(words[index + 1]);
        if (number.Problem != TTypedNumberProblem::None || number.Negative || !unit ||
            number.Whole.size() > 6) {
            return std::nullopt;
        }
        const std::string digits =
            (number.Whole.empty() ? "0" : number.Whole) + "." + number.Fraction + "0";
        double value = 0.0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        seconds += value * *unit;
    }
    if (!(seconds > 0.0)) {
        return std::nullopt;
    }
    return seconds;
}

bool Is(std::string_view word, std::string_view lower, std::string_view capital) {
    return word == lower || word == capital;
}

} // namespace

TLegsReading ReadLegs(std::string_view text) {
    TLegsReading reading;
    std::vector<TLeg>& legs = reading.Legs;
    double end = 0.0; // seconds the legs so far last
    bool turned = false;
    const auto problem = [&reading](TLegsProblem why) {
        reading.Problem = why;
        reading.Legs.clear();
        return reading;
    };
    const std::vector<std::string_view> phrases = Phrases(text);
    for (std::size_t index = 0; index < phrases.size(); ++index) {
        if (!std::isfinite(end)) {
            return problem(TLegsProblem::Unclear); // nothing comes after "to the end"
        }
        const std::vector<std::string_view> words = Words(phrases[index]);
        const std::span<const std::string_view> rest(words.begin() + 1, words.end());
        // "… після T": runs on until T first.
        const auto until =
            [&](std::span<const std::string_view> time) -> std::optional<TLegsProblem> {
            const std::optional<double> at = ReadTime(time);
            if (!at) {
                return TLegsProblem::Unclear;
            }
            if (*at < end) {
                return TLegsProblem::TooEarly;
            }
            if (*at > end) {
                legs.push_back({turned ? TLegKind::RunBack : TLegKind::Run, *at - end});
                end = *at;
            }
            return std::nullopt;
        };
        TLeg leg;
        const std::string_view first = words.front();
        std::size_t after = words.size();
        for (std::size_t word = 1; word < words.size(); ++word) {
            if (words[word] == "після") {
                after = word;
            }
        }
        const std::span<const std::string_view> lasting(words.begin() + 1, words.begin() + after);
        if (after < words.size()) {
            if (const auto why = until({words.begin() + after + 1, words.end()})) {
                return problem(*why);
            }
        }
        if (Is(first, "біжить", "Біжить")) {
            leg.Kind = turned ? TLegKind::RunBack : TLegKind::Run;
        } else if (Is(first, "стоїть", "Стоїть")) {
            leg.Kind = TLegKind::Rest;
        } else if (Is(first, "назад", "Назад")) {
            if (turned) {
                return problem(TLegsProblem::TurnsTwice);
            }
            leg.Kind = TLegKind::RunBack;
            turned = true;
        } else if (Is(first, "старт", "Старт") && index == 0 && rest.size() > 1 &&
                   rest.front() == "через") {
            const std::optional<double> late = ReadTime(rest.subspan(1));
            if (!late) {
                return problem(TLegsProblem::Unclear);
            }
            legs.push_back({TLegKind::Rest, *late});
            end = *late;
            continue;
        } else {
            return problem(TLegsProblem::Unclear);
        }
        if (lasting.empty()) {
            if (leg.Kind == TLegKind::Run) {
                return problem(TLegsProblem::Unclear);
            }
            leg.Seconds = Endless;
        } else if (const std::optional<double> seconds = ReadTime(lasting)) {
            leg.Seconds = *seconds;
        } else {
            return problem(TLegsProblem::Unclear);
        }
        legs.push_back(leg);
        end += leg.Seconds;
    }
    if (legs.size() > MaxLegs) {
        return problem(TLegsProblem::TooMany);
    }
    if (std::isfinite(end) && end > MaxLegsSeconds) {
        return problem(TLegsProblem::TooLong);
    }
    return reading;
}

std::string LegsText(const std::vector<TLeg>& legs) {
    std::string text;
    bool turned = false;
    for (const TLeg& leg : legs) {
        if (!text.empty()) {
            text += "; ";
        }
        switch (leg.Kind) {
        case TLegKind::Run:
            text += "біжить";
            break;
        case TLegKind::Rest:
            text += "стоїть";
            break;
        case TLegKind::RunBack:
            text += turned ? "біжить" : "назад";
            turned = true;
            break;
        }
        if (std::isfinite(leg.Seconds)) {
            text += ' ' + DurationText(leg.Seconds);
        }
    }
    return text;
}

std::string LegsProblemText(TLegsProblem problem) {
    switch (problem) {
    case TLegsProblem::None:
        break;
    case TLegsProblem::Unclear:
        return "Пишіть так: біжить 1 хв; стоїть 30 с; назад";
    case TLegsProblem::TurnsTwice:
        return "Назад — лише один раз";
    case TLegsProblem::TooEarly:
        return "Цей час уже минув";
    case TLegsProblem::TooMany:
        return "Не більше ніж " + std::to_string(MaxLegs) + " відрізків";
    case TLegsProblem::TooLong:
        return "Не довше ніж " + DurationText(MaxLegsSeconds);
    }
    return {};
}

} // namespace velitra
