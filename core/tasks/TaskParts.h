// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// Inside the tasks library only: the exact fractions, the units' table and
// the wording the generators, the checking and the sheets share. Nothing
// outside core/tasks includes it.

#include "tasks/TaskRandom.h"
#include "tasks/Tasks.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velitra::task_parts {

// Exact arithmetic for building tasks: a fraction of 64-bit whole numbers,
// kept in lowest terms with a positive denominator. The tasks' numbers stay
// far below where it could overflow (metres and seconds of an hour's run).
struct TRatio {
    std::int64_t Num = 0;
    std::int64_t Den = 1;
    bool operator==(const TRatio&) const = default; // both in lowest terms
};

TRatio Ratio(std::int64_t num, std::int64_t den = 1);
TRatio operator+(TRatio a, TRatio b);
TRatio operator-(TRatio a, TRatio b);
TRatio operator*(TRatio a, TRatio b);
TRatio operator/(TRatio a, TRatio b);
bool operator<(TRatio a, TRatio b);

// Speeds are kept in metres per second, distances in metres, times in seconds.
struct TUnitInfo {
    TQuantity Quantity;
    std::string_view Name;
    std::string_view InUnit; // "в метрах": how a question names the unit of its answer
    std::string_view Spoken; // "метри": how a screen reader says the unit picked
    TRatio Size;             // metres, seconds, or metres per second
    TUnit Distance;          // a speed's units: the distance over the time
    TUnit Time;
};

inline constexpr TUnit Metre = TUnit::Metre;
inline constexpr TUnit Kilometre = TUnit::Kilometre;
inline constexpr TUnit Second = TUnit::Second;
inline constexpr TUnit Minute = TUnit::Minute;
inline constexpr TUnit Hour = TUnit::Hour;
inline constexpr TUnit MetrePerSecond = TUnit::MetrePerSecond;
inline constexpr TUnit MetrePerMinute = TUnit::MetrePerMinute;
inline constexpr TUnit KilometrePerHour = TUnit::KilometrePerHour;

const TUnitInfo& Info(TUnit unit);
// The speed whose units are this distance over this time, where there is one.
std::optional<TUnit> SpeedUnit(TUnit distance, TUnit time);
TRatio ToBase(const TMeasure& measure);
TRatio InUnit(TRatio base, TUnit unit);
// The value in the unit, when it has at most two decimals there.
std::optional<TMeasure> ExactIn(TRatio base, TUnit unit);
TMeasure Measure(std::int64_t hundredths, TUnit unit);
// An animal's table speed, metres per second.
TRatio AnimalSpeed(int animal);
std::optional<TMeasure> SpeedIn(int animal, TUnit unit);
// The rounding a number's own decimals ask for.
TRounding RoundingOf(TDecimal number);

// The wording of tasks and their solutions.
std::string Name(int animal);
std::string Pronoun(int animal);
std::string Text(const TMeasure& measure);
// "Відповідь дайте в метрах з точністю до цілих."
std::string AnswerDemand(const TMeasure& answer);
// "v = 79,2 км/год = 79,2 · 1000 / 60 м/хв = 1320 м/хв": a measure in
// another unit, its factors written out. Only for a conversion that is exact.
std::string ConversionText(const std::string& symbol, const TMeasure& from, const TMeasure& to);
// "Відповідь: s = 1500 м."
std::string AnswerLine(const std::string& symbol, const TMeasure& answer);
// "1 км = 1000 м": how the larger of two units of one quantity holds the smaller.
std::string RelationText(TUnit a, TUnit b);
// The solution's opening: the givens (as GivensText writes them), what is
// asked, the formula.
std::vector<std::string> SolutionStart(const std::vector<TGiven>& givens, const std::string& asked,
                                       const std::string& formula);

// The generators' shared draws.

// Whether a draw keeps each animal's run within what it keeps up (from
// version 2 on), or takes any friendly time, as version 1 drew and keeps
// drawing.
enum class TRuns : std::uint8_t { Any, Kept };
// The longest an animal keeps up its table speed in a task, seconds: a few
// minutes for the sprinters (the ostrich, the hare), an hour for the
// walkers and the pigeon.
int LongestRun(int animal);
// Whether moving `seconds` at its speed is within what `animal` keeps up,
// or `runs` asks no bound.
bool RunKept(TRuns runs, int animal, TRatio seconds);

// Who moves in a task of version 2: an animal of the table at its speed,
// or a mover with a speed of its own (a cyclist, a tram, a tired hare).
struct TBody {
    std::string Name; // "Велосипедист", "Зайчик": as a sentence begins, or a list names it
    std::string Inside;     // "велосипедист", "Зайчик": inside a sentence
    std::string Genitive;   // "велосипедиста": of whom
    std::string Accusative; // "велосипедиста": whom one catches up with
    bool Feminine = false;
    std::string Moves;       // "їде"
    std::string WillCover;   // "проїде"
    std::string Moved;       // "їхав"
    std::string Covered;     // "проїхав"
    int Animal = 0;          // the animal it is, for its colour on a chart; 0 for none
    bool TableSpeed = false; // whether it moves at its animal's table speed
    TRatio Speed;            // metres per second
    int LongestRun = 0;      // seconds it keeps moving so
};
TBody AnimalBody(int animal);
// A mover at a realistic speed of its own, a friendly number in `unit`
// (halves of м/с, tens of м/хв, whole км/год), never an animal's table
// speed.
TBody DrawMover(TTaskRandom& random, TUnit unit);
// An animal of the table or a mover, each as likely.
TBody DrawBody(TTaskRandom& random, TUnit unit);
// Whether the body keeps moving for `seconds`.
bool Keeps(const TBody& body, TRatio seconds);
std::string Pronoun(const TBody& body);
// Whether two bodies would be taken for one: the same name, or the same
// animal (the pigeon and the pigeon with the wind behind it).
bool SameOne(const TBody& a, const TBody& b);
// Whether a speed, metres per second, is one of the animal table's.
bool IsTableSpeed(TRatio speed);

// A friendly time in the unit: 10 s, 2,5 хв, 1,5 год…
TMeasure FriendlyTime(TTaskRandom& random, TUnit unit);
// Whole minutes, for the tasks with two animals.
TMeasure WholeMinutes(TTaskRandom& random, int low, int high);
// An animal other than `animal`, each as likely.
int OtherAnimal(TTaskRandom& random, int animal);

// The units of s = v·t: the speed's, the time's and the distance's.
struct TMotionUnits {
    TUnit Speed;
    TUnit Time;
    TUnit Distance;
};

// Units that go together: the speed's distance over the time's unit.
inline constexpr TMotionUnits MatchingUnits[] = {
    {MetrePerMinute, Minute, Metre},
    {MetrePerSecond, Second, Metre},
    {KilometrePerHour, Hour, Kilometre},
};

// Units a pupil first has to bring together.
inline constexpr TMotionUnits MixedUnits[] = {
    {KilometrePerHour, Minute, Metre}, {MetrePerSecond, Minute, Metre},
    {MetrePerMinute, Hour, Kilometre}, {MetrePerMinute, Second, Metre},
    {KilometrePerHour, Second, Metre}, {MetrePerSecond, Hour, Kilometre},
};

// One draw of each kind: a task, or nothing when its numbers came out
// unfriendly and it is to be drawn again.
std::optional<TTask> TryDistance(TTaskRandom& random, std::span<const TMotionUnits> choices,
                                 TTaskKind kind, TRuns runs);
// Time from distance and speed, or speed from distance and time, in
// matching units.
std::optional<TTask> TryTimeOrSpeed(TTaskRandom& random, TTaskKind kind, TRuns runs);
std::optional<TTask> TryConversion(TTaskRandom& random);
std::optional<TTask> TryWhoFurther(TTaskRandom& random, TRuns runs);
std::optional<TTask> TryAverageSpeed(TTaskRandom& random, TRuns runs);
std::optional<TTask> TryGraphSpeed(TTaskRandom& random);
// Toward each other or catching up.
std::optional<TTask> TryMeeting(TTaskRandom& random, TTaskKind kind, TRuns runs);

// v = s / t of a body that covered `distance` in `time`.
TTask SpeedTask(const TBody& body, const TMeasure& distance, const TMeasure& time,
                const TMeasure& speed);

// Version 2's own draws.
std::optional<TTask> TryMoverSpeed(TTaskRandom& random);
std::optional<TTask> TryCoordinateVsPath(TTaskRandom& random);
std::optional<TTask> TryWhichFaster(TTaskRandom& random);
std::optional<TTask> TryMoverGraphSpeed(TTaskRandom& random);
std::optional<TTask> TryGraphStop(TTaskRandom& random);
std::optional<TTask> TryAreaUnderVt(TTaskRandom& random);
std::optional<TTask> TryRelayEqualDistances(TTaskRandom& random);
std::optional<TTask> TryAverageWithRest(TTaskRandom& random);
std::optional<TTask> TryMeetingOnChart(TTaskRandom& random);
std::optional<TTask> TryLateStart(TTaskRandom& random);

// The charts' grid: a value on a tick of the axis (seconds, metres or
// metres per second), within a billionth.
bool IsTick(const TAxisScale& axis, double value);
// The spans a chart's time axis may end at, seconds.
inline constexpr int ChartSpans[] = {20,  30,  40,  50,  60,  100, 120, 150, 180, 200,
                                     240, 300, 360, 420, 480, 540, 600, 900, 1200};
// Grid lines the pupil reads from: at most this many on each axis.
inline constexpr int ChartTimeTicks = 7;
inline constexpr int ChartPlaceTicks = 9;
// A chart of these lines over `span` seconds, x(t) with places in metres
// or v(t), whose every point lies on a grid crossing; nothing where one
// does not, or the span does not end on a tick.
std::optional<TTaskChart> LinesChart(TChartQuantity shows, double span,
                                     std::vector<TChartLine> lines);
// The unit a chart's time axis is labelled in (с or хв), and the speed
// that goes with it (м/с or м/хв), in which its slopes and areas are read.
TUnit ChartTimeUnit(const TTaskChart& chart);
TUnit ChartSpeedUnit(const TTaskChart& chart);
// The same speed unit for a chart over `span` seconds, before it is made.
TUnit SpeedUnitForSpan(int span);
// The whole metres, seconds or metres per second as a double for a chart.
double ChartValue(TRatio base);

} // namespace velitra::task_parts
