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
    if (!LegsAllowed(runner.Legs)) {
        throw std::invalid_argument("runner's legs are not whole");
    }
}

// The leg's velocity in metres per minute for a runner whose own is `velocity`.
int LegVelocity(TLegKind kind, int velocity) {
    switch (kind) {
    case TLegKind::Run:
        break;
    case TLegKind::Rest:
        return 0;
    case TLegKind::RunBack:
        return -velocity;
    }
    return velocity;
}

// The velocity after the last leg: the last run's, or its own way.
int VelocityAfterLegs(const TRunner& runner) {
    const int velocity = VelocityPerMinute(runner);
    for (auto leg = runner.Legs.rbegin(); leg != runner.Legs.rend(); ++leg) {
        if (leg->Kind != TLegKind::Rest) {
            return LegVelocity(leg->Kind, velocity);
        }
    }
    return velocity;
}

// Σ v·Δt over the legs up to `seconds`, metres per minute times seconds;
// `absolute` sums |v|·Δt, the path.
double MetreSixtieths(const TRunner& runner, double seconds, bool absolute) {
    const auto counted = [absolute](int velocity) {
        return absolute ? std::abs(velocity) : velocity;
    };
    if (seconds <= 0.0) {
        return absolute ? 0.0 : VelocityPerMinute(runner) * seconds;
    }
    const int velocity = VelocityPerMinute(runner);
    double sum = 0.0;
    double from = 0.0;
    for (const TLeg& leg : runner.Legs) {
        const double lasting = std::min(leg.Seconds, seconds - from);
        sum += counted(LegVelocity(leg.Kind, velocity)) * lasting;
        from += leg.Seconds;
        if (from >= seconds) {
            return sum;
        }
    }
    return sum + counted(VelocityAfterLegs(runner)) * (seconds - from);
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
    return runner.Start + MetreSixtieths(runner, seconds, false) / 60.0;
}

double Path(const TRunner& runner, double seconds) {
    return MetreSixtieths(runner, seconds, true) / 60.0;
}

int VelocityPerMinuteAt(const TRunner& runner, double seconds) {
    double from = 0.0;
    for (const TLeg& leg : runner.Legs) {
        from += leg.Seconds;
        if (seconds < from) {
            return LegVelocity(leg.Kind, VelocityPerMinute(runner));
        }
    }
    return VelocityAfterLegs(runner);
}

std::vector<double> LegBoundaries(const TRunner& runner) {
    std::vector<double> boundaries;
    double from = 0.0;
    for (const TLeg& leg : runner.Legs) {
        from += leg.Seconds;
        if (std::isfinite(from)) {
            boundaries.push_back(from);
        }
    }
    return boundaries;
}

bool LegsAllowed(const std::vector<TLeg>& legs) {
    if (legs.size() > MaxLegs) {
        return false;
    }
    bool turned = false;
    for (std::size_t index = 0; index < legs.size(); ++index) {
        const TLeg& leg = legs[index];
        const bool last = index + 1 == legs.size();
        if (!(leg.Seconds > 0.0) || (!last && !std::isfinite(leg.Seconds)) ||
            (turned && leg.Kind == TLegKind::Run)) {
            return false;
        }
        turned = turned || leg.Kind == TLegKind::RunBack;
    }
    return true;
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

namespace {

// Within a millionth of a second, or a millionth of a metre, two moments or
// places found in floating point are one.
constexpr double Tolerance = 1e-6;

// The meetings of runners `a` and `b` (slots `slotA` < `slotB`) up to
// `until`, interval by interval between the moments either changes its leg.
void FindPairMeetings(const TRunner& a, const TRunner& b, std::size_t slotA, std::size_t slotB,
                      double until, std::vector<TMeeting>& meetings) {
    std::vector<double> moments{0.0};
    for (const TRunner* runner : {&a, &b}) {
        const std::vector<double> boundaries = LegBoundaries(*runner);
        moments.insert(moments.end(), boundaries.begin(), boundaries.end());
    }
    std::sort(moments.begin(), moments.end());
    moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
    // Whether they have just been together over a stretch, or met at its
    // end: then being at one place at the next moment is no new meeting.
    bool together = false;
    double lastMet = -1.0;
    for (std::size_t index = 0; index < moments.size() && moments[index] <= until; ++index) {
        const double from = moments[index];
        const double to = index + 1 < moments.size() ? moments[index + 1]
                                                     : std::numeric_limits<double>::infinity();
        const int va = VelocityPerMinuteAt(a, from); // metres per minute
        const int vb = VelocityPerMinuteAt(b, from);
        const double xa = Position(a, from);
        const double xb = Position(b, from);
        if (va == vb) {
            together = std::fabs(xa - xb) <= Tolerance;
            continue;
        }
        const int closing = va - vb; // metres per minute
        // Seconds: the gap in metres over the closing speed in metres per second.
        const double time = from + (xb - xa) * 60.0 / closing;
        const bool atTheStart = time <= from + Tolerance;
        const bool wasTogether =
            atTheStart && (together || from == 0.0 || std::fabs(lastMet - from) <= Tolerance);
        together = false;
        if (time < from - Tolerance || time > to + Tolerance || time > until || !(time > 0.0) ||
            wasTogether) {
            continue;
        }
        TMeeting meeting;
        meeting.Time = std::max(time, from);
        // x = xa + va·τ, with τ put in: the same for either runner, and
        // exact for whole-metre places whenever the meeting's is whole;
        // adding 0 makes a meeting at zero +0, whatever the signs.
        meeting.Place = (va * xb - vb * xa) / closing + 0.0;
        if ((va > 0 && vb < 0) || (va < 0 && vb > 0)) {
            meeting.Kind = TMeetingKind::Toward;
            meeting.First = slotA;
            meeting.Second = slotB;
        } else {
            meeting.Kind = TMeetingKind::CatchUp;
            const bool aFaster = std::abs(va) > std::abs(vb);
            meeting.First = aFaster ? slotA : slotB;
            meeting.Second = aFaster ? slotB : slotA;
        }
        meetings.push_back(meeting);
        lastMet = meeting.Time;
    }
}

} // namespace

std::vector<TMeeting> FindMeetings(const TRace& race, double untilSeconds) {
    std::vector<TMeeting> meetings;
    const std::vector<TRunner>& runners = race.Runners();
    for (std::size_t a = 0; a < runners.size(); ++a) {
        for (std::size_t b = a + 1; b < runners.size(); ++b) {
            FindPairMeetings(runners[a], runners[b], a, b, untilSeconds, meetings);
        }
    }
    std::stable_sort(meetings.begin(), meetings.end(),
                     [](const TMeeting& x, const TMeeting& y) { return x.Time < y.Time; });
    return meetings;
}

} // namespace velitra
