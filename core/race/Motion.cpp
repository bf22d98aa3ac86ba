// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/Motion.h"

#include "AnimalTable.h"
#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace velitra {

namespace {

void CheckRunner(const TRunner& runner) {
    if (runner.Animal < 1 || runner.Animal > AnimalCount) {
        throw std::invalid_argument("runner's animal " + std::to_string(runner.Animal) +
                                    " is not 1.." + std::to_string(AnimalCount));
    }
    if (!(std::fabs(runner.Start) <= MaxStartDistance)) { // also refuses NaN
        throw std::invalid_argument("runner's start is not within 100 km of zero");
    }
    if (runner.Direction != TDirection::Right && runner.Direction != TDirection::Left) {
        throw std::invalid_argument("runner's direction is neither right nor left");
    }
}

// Whether the decimal digits `whole`.`fraction` (no sign) name more than
// MaxStartDistance metres, judged on the digits themselves, so that
// 100000,0000000000001 is beyond and no rounding lets it in.
bool BeyondMaxStart(std::string_view whole, std::string_view fraction) {
    const std::size_t firstSignificant = whole.find_first_not_of('0');
    whole = firstSignificant == std::string_view::npos ? std::string_view{}
                                                       : whole.substr(firstSignificant);
    static const std::string limit = std::to_string(static_cast<long long>(MaxStartDistance));
    if (whole.size() != limit.size()) {
        return whole.size() > limit.size();
    }
    if (whole != limit) {
        return whole > limit; // same length: digits compare as numbers
    }
    return fraction.find_first_not_of('0') != std::string_view::npos;
}

} // namespace

int VelocityPerMinute(const TRunner& runner) {
    return static_cast<int>(runner.Direction) * Animal(runner.Animal).Speed;
}

double VelocityPerSecond(const TRunner& runner) {
    return VelocityPerMinute(runner) / 60.0;
}

double Position(const TRunner& runner, double seconds) {
    return runner.Start + VelocityPerMinute(runner) * seconds / 60.0;
}

TRace::TRace(std::initializer_list<TRunner> runners) {
    if (runners.size() > MaxRunners) {
        throw std::invalid_argument("more than " + std::to_string(MaxRunners) + " runners");
    }
    for (const TRunner& runner : runners) {
        CheckRunner(runner);
    }
    runners_.assign(runners);
}

std::size_t TRace::Add(const TRunner& runner) {
    if (runners_.size() >= MaxRunners) {
        throw std::invalid_argument("the race already has " + std::to_string(MaxRunners) +
                                    " runners");
    }
    CheckRunner(runner);
    runners_.push_back(runner);
    return runners_.size() - 1;
}

void TRace::Replace(std::size_t slot, const TRunner& runner) {
    if (slot >= runners_.size()) {
        throw std::invalid_argument("no runner in slot " + std::to_string(slot));
    }
    CheckRunner(runner);
    runners_[slot] = runner;
}

void TRace::Remove(std::size_t slot) {
    if (slot >= runners_.size()) {
        throw std::invalid_argument("no runner in slot " + std::to_string(slot));
    }
    runners_.erase(runners_.begin() + static_cast<std::ptrdiff_t>(slot));
}

TStartReading ReadStartCoordinate(std::string_view text) {
    const TTypedNumber typed = ReadTypedNumber(text);
    switch (typed.Problem) {
    case TTypedNumberProblem::None:
        break;
    case TTypedNumberProblem::Empty:
        return {TStartProblem::Empty};
    case TTypedNumberProblem::NotANumber:
        return {TStartProblem::NotANumber};
    }
    const std::string& whole = typed.Whole;
    const std::string& fraction = typed.Fraction;
    const bool negative = typed.Negative;
    if (BeyondMaxStart(whole, fraction)) {
        return {TStartProblem::TooFar};
    }
    // Plain ASCII digits with a dot: from_chars reads them the same under
    // every locale, correctly rounded.
    const std::string digits = (whole.empty() ? "0" : whole) + "." + fraction + "0";
    double magnitude = 0.0;
    std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // Adding 0 turns a typed "-0" into 0, which the window shows without a sign.
    return {TStartProblem::None, (negative ? -magnitude : magnitude) + 0.0};
}

std::string_view StartProblemText(TStartProblem problem) {
    switch (problem) {
    case TStartProblem::None:
        break;
    case TStartProblem::Empty:
        return "Введіть число";
    case TStartProblem::NotANumber:
        return "Це не число";
    case TStartProblem::TooFar:
        // The limit is a whole number of kilometres, and said so.
        static_assert(static_cast<long long>(MaxStartDistance) % 1000 == 0);
        static const std::string tooFar =
            "Не далі ніж " + std::to_string(static_cast<long long>(MaxStartDistance) / 1000) +
            " км від нуля";
        return tooFar;
    }
    return {};
}

std::vector<TMeeting> FindMeetings(const TRace& race, double untilSeconds) {
    std::vector<TMeeting> meetings;
    const std::vector<TRunner>& runners = race.Runners();
    for (std::size_t a = 0; a < runners.size(); ++a) {
        for (std::size_t b = a + 1; b < runners.size(); ++b) {
            const int va = VelocityPerMinute(runners[a]); // metres per minute
            const int vb = VelocityPerMinute(runners[b]);
            if (va == vb) {
                continue;
            }
            const double xa = runners[a].Start;
            const double xb = runners[b].Start;
            const int closing = va - vb; // metres per minute
            // Seconds: the gap in metres over the closing speed in metres per second.
            const double time = (xb - xa) * 60.0 / closing;
            if (!(time > 0.0) || time > untilSeconds) {
                continue;
            }
            TMeeting meeting;
            meeting.Time = time;
            // x = xa + va·t, with t put in: the same for either runner, and
            // exact for whole-metre starts whenever the place is whole; adding
            // 0 makes a meeting at zero +0, whatever the signs.
            meeting.Place = (va * xb - vb * xa) / closing + 0.0;
            if (runners[a].Direction != runners[b].Direction) {
                meeting.Kind = TMeetingKind::Toward;
                meeting.First = a;
                meeting.Second = b;
            } else {
                meeting.Kind = TMeetingKind::CatchUp;
                const bool aFaster = std::abs(va) > std::abs(vb);
                meeting.First = aFaster ? a : b;
                meeting.Second = aFaster ? b : a;
            }
            meetings.push_back(meeting);
        }
    }
    std::stable_sort(meetings.begin(), meetings.end(),
                     [](const TMeeting& x, const TMeeting& y) { return x.Time < y.Time; });
    return meetings;
}

} // namespace velitra
