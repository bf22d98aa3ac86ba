// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "AnimalTable.h"
#include "tasks/TaskParts.h"

#include <functional>
#include <stdexcept>
#include <string>

// The ten tasks of a set, each drawn until its numbers come out friendly,
// and the draws the kinds share.

namespace velitra {

using namespace task_parts;

namespace {

// Friendly times, in hundredths of their unit.
std::span<const std::int64_t> FriendlyTimes(TUnit unit) {
    static constexpr std::int64_t seconds[] = {1000, 1500, 2000, 3000, 4000,
                                               4500, 5000, 6000, 9000, 12000};
    static constexpr std::int64_t minutes[] = {150, 200, 250, 300,  400,  500, 600,
                                               700, 800, 900, 1000, 1200, 1500};
    static constexpr std::int64_t hours[] = {50, 100, 150, 200, 250, 300, 400};
    if (unit == Second) {
        return seconds;
    }
    return unit == Minute ? std::span<const std::int64_t>(minutes) : hours;
}

// Draws until the numbers come out friendly. Every kind has many friendly
// draws, so a handful of tries is the rule; the bound only keeps a mistake
// from hanging the program.
template <typename Try> TTask Draw(Try attempt) {
    for (int tries = 0; tries < 10000; ++tries) {
        if (std::optional<TTask> task = attempt()) {
            task->Rounding = RoundingOf(task->Answer.Number);
            return std::move(*task);
        }
    }
    throw std::logic_error("no friendly numbers for a task");
}

} // namespace

namespace task_parts {

TMeasure FriendlyTime(TTaskRandom& random, TUnit unit) {
    return Measure(random.Pick(FriendlyTimes(unit)), unit);
}

TMeasure WholeMinutes(TTaskRandom& random, int low, int high) {
    return Measure(std::int64_t{random.Between(low, high)} * 100, Minute);
}

int OtherAnimal(TTaskRandom& random, int animal) {
    const int other = random.Between(1, AnimalCount - 1);
    return other >= animal ? other + 1 : other;
}

} // namespace task_parts

namespace {

// Version 1's ten kinds in their order, drawn as they always were.
std::vector<TTask> FirstVersionSet(TTaskRandom& random) {
    const TRuns runs = TRuns::Any;
    std::vector<TTask> tasks;
    tasks.push_back(
        Draw([&] { return TryDistance(random, MatchingUnits, TTaskKind::Distance, runs); }));
    tasks.push_back(Draw([&] { return TryTimeOrSpeed(random, TTaskKind::Time, runs); }));
    tasks.push_back(Draw([&] { return TryTimeOrSpeed(random, TTaskKind::Speed, runs); }));
    tasks.push_back(Draw([&] { return TryConversion(random); }));
    tasks.push_back(
        Draw([&] { return TryDistance(random, MixedUnits, TTaskKind::DistanceMixed, runs); }));
    tasks.push_back(Draw([&] { return TryWhoFurther(random, runs); }));
    tasks.push_back(Draw([&] { return TryAverageSpeed(random, runs); }));
    tasks.push_back(Draw([&] { return TryGraphSpeed(random); }));
    tasks.push_back(Draw([&] { return TryMeeting(random, TTaskKind::Toward, runs); }));
    tasks.push_back(Draw([&] { return TryMeeting(random, TTaskKind::CatchUp, runs); }));
    return tasks;
}

using TTry = std::function<std::optional<TTask>()>;

// One of a topic's kinds, each as likely, drawn until friendly.
TTask DrawOneOf(TTaskRandom& random, std::initializer_list<TTry> kinds) {
    return Draw(*(kinds.begin() + random.Below(kinds.size())));
}

// Version 2: ten topics, easy to hard, a kind of each drawn; the animals
// run no longer than they keep up, and a speed to find is a mover's own.
std::vector<TTask> SecondVersionSet(TTaskRandom& random) {
    const TRuns runs = TRuns::Kept;
    const auto meeting = [&random, runs](TTaskKind kind) {
        return [&random, runs, kind] { return TryMeeting(random, kind, runs); };
    };
    const auto one = [&random](std::optional<TTask> (*attempt)(TTaskRandom&)) {
        return [&random, attempt] { return attempt(random); };
    };
    std::vector<TTask> tasks;
    tasks.push_back(
        Draw([&] { return TryDistance(random, MatchingUnits, TTaskKind::Distance, runs); }));
    tasks.push_back(Draw([&] { return TryTimeOrSpeed(random, TTaskKind::Time, runs); }));
    tasks.push_back(Draw(one(TryMoverSpeed)));
    tasks.push_back(DrawOneOf(random, {one(TryConversion), [&] {
                                           return TryDistance(random, MixedUnits,
                                                              TTaskKind::DistanceMixed, runs);
                                       }}));
    tasks.push_back(
        DrawOneOf(random, {[&] { return TryWhoFurther(random, runs); }, one(TryWhichFaster)}));
    tasks.push_back(Draw(one(TryCoordinateVsPath)));
    tasks.push_back(
        DrawOneOf(random, {one(TryMoverGraphSpeed), one(TryGraphStop), one(TryAreaUnderVt)}));
    tasks.push_back(DrawOneOf(random, {[&] { return TryAverageSpeed(random, runs); },
                                       one(TryRelayEqualDistances), one(TryAverageWithRest)}));
    tasks.push_back(DrawOneOf(random, {meeting(TTaskKind::Toward), one(TryMeetingOnChart)}));
    tasks.push_back(DrawOneOf(random, {meeting(TTaskKind::CatchUp), one(TryLateStart)}));
    return tasks;
}

} // namespace

std::vector<TTask> MakeTaskSet(const TClassCode& code, int pupil, int attempt, int version) {
    if (attempt < 1) {
        throw std::invalid_argument("attempts are counted from 1");
    }
    if (version < FirstGeneratorVersion || version > GeneratorVersion) {
        throw std::invalid_argument("no task generator of version " + std::to_string(version));
    }
    TTaskRandom random(TaskSeed(code.Key, pupil, version, attempt));
    return version == 1 ? FirstVersionSet(random) : SecondVersionSet(random);
}

} // namespace velitra
