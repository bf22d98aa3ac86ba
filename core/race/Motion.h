// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

namespace velitra {

// The race: animals running along one straight track, the x axis, each at
// its constant speed from the animal table. Times are in seconds from the
// start, places in metres on the axis.

// How far from zero, in metres, a runner may start: 100 km either way.
inline constexpr double MaxStartDistance = 100000.0;

// At most this many runners share the track; an animal may run more than
// once (two hares at one speed keep their gap, which the lesson shows).
inline constexpr std::size_t MaxRunners = 8;

enum class TDirection : std::int8_t {
    Right = 1, // →, towards growing x
    Left = -1, // ←, towards falling x
};

// One piece of a runner's motion, for a time of its own.
enum class TLegKind : std::uint8_t {
    Run,     // at its speed, its way
    Rest,    // standing where it is
    RunBack, // at its speed, turned back
};

struct TLeg {
    TLegKind Kind = TLegKind::Run;
    // How long, above 0; the last leg may last to the end (infinity).
    double Seconds = 0.0;
    bool operator==(const TLeg&) const = default;
};

// At most this many legs a runner: a late start, a stop and a turn back
// with the runs between them.
inline constexpr std::size_t MaxLegs = 6;

struct TRunner {
    int Animal = 1;     // index 1..AnimalCount into the animal table
    double Start = 0.0; // x₀, metres
    TDirection Direction = TDirection::Right;
    // The motion in pieces from t = 0, one after another; after the last
    // one the runner runs on as in its last run (its way when it has
    // none). None: it runs its way all along. A runner turns back at most
    // once: no Run comes after a RunBack.
    std::vector<TLeg> Legs = {};
};

// The runner's velocity along the axis: its animal's speed with the sign of
// its direction.
int VelocityPerMinute(const TRunner& runner);    // metres per minute
double VelocityPerSecond(const TRunner& runner); // metres per second

// x(t), metres, at `seconds` after the start (before it, x₀ ± v·t as if it
// had run all along): x₀ plus each leg's v·Δt up to t. It is worked out
// afresh from t on every call, never by adding frames, so a place an hour
// into the race is as close as one a second in: the legs' v·Δt, metres per
// minute times seconds, are exact for whole seconds and their sum is divided
// by 60 once. From a start in whole metres, x is exact whenever the runner
// has run a whole number of metres (at every whole minute, for one).
double Position(const TRunner& runner, double seconds);

// s(t), metres: the path run by `seconds` (from 0 on), which grows while x
// may fall, worked out the same way.
double Path(const TRunner& runner, double seconds);

// v(t) in metres per minute, signed: the leg's that runs from `seconds` on
// (at a leg's boundary, the next one's).
int VelocityPerMinuteAt(const TRunner& runner, double seconds);

// The moments, in seconds, where one leg ends and the next begins, in time
// order: where x(t) may bend and v(t) jumps.
std::vector<double> LegBoundaries(const TRunner& runner);

// Whether the runner's legs are whole: each lasts above 0 s (the last may be
// endless), no more than MaxLegs, and no Run after a RunBack.
bool LegsAllowed(const std::vector<TLeg>& legs);

// The runners of one race, in the order they were added; a runner is known
// by its slot, its place in that order. Every runner here has an animal of
// the table and a start within ±MaxStartDistance, and there are never more
// than MaxRunners of them: a call that would break this throws
// std::invalid_argument and changes nothing.
class TRace {
  public:
    TRace() = default;
    TRace(std::initializer_list<TRunner> runners);

    std::size_t Add(const TRunner& runner); // the new runner's slot
    void Replace(std::size_t slot, const TRunner& runner);
    void Remove(std::size_t slot); // later runners move up one slot
    void Clear() { runners_.clear(); }

    const std::vector<TRunner>& Runners() const { return runners_; }
    // std::out_of_range for a slot no runner holds.
    const TRunner& operator[](std::size_t slot) const { return runners_.at(slot); }
    std::size_t Size() const { return runners_.size(); }
    bool Empty() const { return runners_.empty(); }

  private:
    std::vector<TRunner> runners_;
};

// Reading a start typed by the pupil, in metres, as ReadTypedNumber
// (NumberText.h) reads a number: spaces anywhere, an optional sign "+", "-"
// or "−", digits with at most one decimal comma or dot; no exponent and no
// unit, and the same under every locale.
enum class TStartProblem : std::uint8_t {
    None,       // read
    Empty,      // nothing but spaces
    NotANumber, // any other character, or a sign or separator too many
    TooFar,     // a number beyond ±MaxStartDistance, judged on all its digits
};

struct TStartReading {
    TStartProblem Problem = TStartProblem::None;
    double Metres = 0.0; // the start, when Problem is None; never -0
};

TStartReading ReadStartCoordinate(std::string_view text);

// What the window shows beside a start it refused, in Ukrainian; empty for
// TStartProblem::None.
std::string_view StartProblemText(TStartProblem problem);

// Two runners at one place at one moment after the start.
enum class TMeetingKind : std::uint8_t {
    Toward,  // opposite directions: they met head-on ("назустріч")
    CatchUp, // one direction: the faster came from behind ("наздогнав")
};

struct TMeeting {
    double Time = 0.0;  // seconds after the start, above 0
    double Place = 0.0; // metres
    TMeetingKind Kind = TMeetingKind::Toward;
    std::size_t First = 0;  // slot: the faster runner when catching up, else the earlier slot
    std::size_t Second = 0; // slot: the runner caught up with, else the later slot
};

// Every moment two runners come to one place, from the equations of motion
// leg by leg: between two moments where neither changes its leg,
// xa + va·τ = xb + vb·τ gives τ = (xb − xa) / (va − vb). Ordered by time;
// meetings at one moment keep the order of their slots. Meeting a runner
// that rests counts (the one moving reaches it), and so does meeting at a
// leg's boundary, once.
//
// Only moments after the start count, up to `untilSeconds`: runners that
// start at one place part at once, which is no meeting. Runners with the
// same velocity keep their gap; when they are together they go (or rest)
// side by side, which is no single moment either: neither is reported,
// nor their parting after it. Head-on is `Toward`; one runner reaching
// another that goes its way more slowly, or rests, is `CatchUp`.
std::vector<TMeeting> FindMeetings(const TRace& race,
                                   double untilSeconds = std::numeric_limits<double>::infinity());

} // namespace velitra
