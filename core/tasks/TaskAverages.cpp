// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "AnimalTable.h"
#include "tasks/TaskParts.h"

// The average speeds where averaging the two speeds is the slip: two legs
// of one distance, and a run with a rest in it.

namespace velitra::task_parts {

namespace {

// Distances of one leg, hundredths: metres with speeds in м/хв, kilometres
// with km/h.
constexpr std::int64_t LegMetres[] = {30000,  60000,  90000,  120000, 150000, 180000,
                                      240000, 300000, 360000, 450000, 600000};
constexpr std::int64_t LegKilometres[] = {100, 150,  200,  300,  400,  500,  600,
                                          900, 1000, 1200, 1500, 1800, 2000, 2400};

// How a mover's second leg may go: half as fast, two thirds, half again, twice.
constexpr TRatio LegChanges[] = {{1, 2}, {2, 3}, {3, 2}, {2, 1}};

} // namespace

std::optional<TTask> TryRelayEqualDistances(TTaskRandom& random) {
    const bool relay = random.Below(2) == 0; // two animals, or one mover at two speeds
    const TMotionUnits units = relay || random.Below(2) == 0 ? MatchingUnits[0] : MatchingUnits[2];
    TBody first =
        relay ? AnimalBody(random.Between(1, AnimalCount)) : DrawMover(random, units.Speed);
    TBody second = first;
    if (relay) {
        second = AnimalBody(OtherAnimal(random, first.Animal));
    } else {
        second.Speed = first.Speed * random.Pick(LegChanges);
    }
    const TMeasure leg = units.Distance == Metre ? Measure(random.Pick(LegMetres), Metre)
                                                 : Measure(random.Pick(LegKilometres), Kilometre);
    const TRatio d = ToBase(leg);
    const TRatio time1 = d / first.Speed;
    const TRatio time2 = d / second.Speed;
    const std::optional<TMeasure> v1 = ExactIn(first.Speed, units.Speed);
    const std::optional<TMeasure> v2 = ExactIn(second.Speed, units.Speed);
    const std::optional<TMeasure> t1 = ExactIn(time1, units.Time);
    const std::optional<TMeasure> t2 = ExactIn(time2, units.Time);
    const std::optional<TMeasure> average = ExactIn((d + d) / (time1 + time2), units.Speed);
    const bool kept =
        relay ? Keeps(first, time1) && Keeps(second, time2) : Keeps(first, time1 + time2);
    // A mover's second speed is its own too, never one of the table's.
    if (!v1 || !v2 || !t1 || !t2 || !average || !kept || (!relay && IsTableSpeed(second.Speed))) {
        return std::nullopt;
    }
    TTask task;
    task.Kind = TTaskKind::RelayEqualDistances;
    if (relay) {
        task.Question = "Естафету з двох етапів по " + Text(leg) + " подолали двоє: перший етап " +
                        first.Name + " " + first.Covered + " зі швидкістю " + Text(*v1) +
                        ", другий — " + second.Name + " зі швидкістю " + Text(*v2) +
                        ". Яка середня швидкість руху на всій дистанції естафети? ";
    } else {
        task.Question = first.Name + " " + first.Covered + " перші " + Text(leg) +
                        " шляху зі швидкістю " + Text(*v1) + ", а наступні " + Text(leg) +
                        " — зі швидкістю " + Text(*v2) + ". Яка " +
                        (first.Feminine ? "її" : "його") + " середня швидкість на всьому шляху? ";
    }
    task.Question += AnswerDemand(*average);
    task.Givens = {{"s₁", leg}, {"v₁", *v1}, {"s₂", leg}, {"v₂", *v2}};
    task.Asked = "vсер";
    task.Answer = *average;
    task.Solution = SolutionStart(task.Givens, "vсер", "vсер = (s₁ + s₂) / (t₁ + t₂), t = s / v");
    task.Solution.push_back("t₁ = " + Text(leg) + " / " + Text(*v1) + " = " + Text(*t1));
    task.Solution.push_back("t₂ = " + Text(leg) + " / " + Text(*v2) + " = " + Text(*t2));
    task.Solution.push_back("vсер = (" + Text(leg) + " + " + Text(leg) + ") / (" + Text(*t1) +
                            " + " + Text(*t2) + ") = " + Text(*average));
    task.Solution.push_back(AnswerLine("vсер", *average));
    return task;
}

std::optional<TTask> TryAverageWithRest(TTaskRandom& random) {
    const TBody body = DrawBody(random, MetrePerMinute);
    const TRatio after = body.TableSpeed ? body.Speed : body.Speed * random.Pick(LegChanges);
    const TMeasure t1 = WholeMinutes(random, 1, 10);
    const TMeasure rest = WholeMinutes(random, 1, 10);
    const TMeasure t2 = WholeMinutes(random, 1, 10);
    const TRatio s1 = body.Speed * ToBase(t1);
    const TRatio s2 = after * ToBase(t2);
    const TRatio whole = ToBase(t1) + ToBase(rest) + ToBase(t2);
    const std::optional<TMeasure> v1 = ExactIn(body.Speed, MetrePerMinute);
    const std::optional<TMeasure> v2 = ExactIn(after, MetrePerMinute);
    const std::optional<TMeasure> d1 = ExactIn(s1, Metre);
    const std::optional<TMeasure> d2 = ExactIn(s2, Metre);
    const std::optional<TMeasure> average = ExactIn((s1 + s2) / whole, MetrePerMinute);
    // A rest between lets an animal run each leg as long as it keeps up.
    if (!v1 || !v2 || !d1 || !d2 || !average || !Keeps(body, ToBase(t1)) ||
        !Keeps(body, ToBase(t2)) || (!body.TableSpeed && IsTableSpeed(after))) {
        return std::nullopt;
    }
    const TMeasure total = *ExactIn(whole, Minute);
    const TMeasure distance = *ExactIn(s1 + s2, Metre);
    TTask task;
    task.Kind = TTaskKind::AverageWithRest;
    task.Question = body.Name + " " + body.Moved + " " + Text(t1) + " зі швидкістю " + Text(*v1) +
                    ", потім " + (body.Feminine ? "зупинилася" : "зупинився") + " на " +
                    Text(rest) + ", а далі " + body.Moved + " ще " + Text(t2) + " зі швидкістю " +
                    Text(*v2) + ". Яка середня швидкість за весь час руху разом із зупинкою? " +
                    AnswerDemand(*average);
    task.Givens = {{"v₁", *v1}, {"t₁", t1}, {"tзуп", rest}, {"v₂", *v2}, {"t₂", t2}};
    task.Asked = "vсер";
    task.Answer = *average;
    task.Solution =
        SolutionStart(task.Givens, "vсер", "vсер = (s₁ + s₂) / (t₁ + tзуп + t₂), s = v · t");
    task.Solution.push_back("s₁ = " + Text(*v1) + " · " + Text(t1) + " = " + Text(*d1));
    task.Solution.push_back("s₂ = " + Text(*v2) + " · " + Text(t2) + " = " + Text(*d2));
    task.Solution.push_back("vсер = (" + Text(*d1) + " + " + Text(*d2) + ") / (" + Text(t1) +
                            " + " + Text(rest) + " + " + Text(t2) + ") = " + Text(distance) +
                            " / " + Text(total) + " = " + Text(*average));
    task.Solution.push_back(AnswerLine("vсер", *average));
    return task;
}

} // namespace velitra::task_parts
