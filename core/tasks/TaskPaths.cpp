// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tasks/TaskParts.h"

// The coordinate against the path: a body moving against the axis, whose
// coordinate falls while its path grows, or one that turns back once,
// whose path is both legs and not the change of its coordinate.

namespace velitra::task_parts {

namespace {

// A friendly starting coordinate: tens of metres, or halves of a kilometre.
TMeasure StartCoordinate(TTaskRandom& random, TUnit distance) {
    return Measure(std::int64_t{random.Between(1, 20)} * (distance == Metre ? 1000 : 50), distance);
}

} // namespace

std::optional<TTask> TryCoordinateVsPath(TTaskRandom& random) {
    const TMotionUnits units = random.Pick(MatchingUnits);
    const TBody body = DrawBody(random, units.Speed);
    const bool turns = random.Below(2) == 0;
    const bool askPath = random.Below(2) == 0;
    const TMeasure start = StartCoordinate(random, units.Distance);
    const TMeasure t1 = FriendlyTime(random, units.Time);
    const TMeasure t2 = FriendlyTime(random, units.Time);
    const std::optional<TMeasure> speed = ExactIn(body.Speed, units.Speed);
    const TRatio run1 = body.Speed * ToBase(t1);
    const TRatio run2 = turns ? body.Speed * ToBase(t2) : Ratio(0);
    const TRatio path = run1 + run2;
    // Against the axis from the start; or along it, then back.
    const TRatio end = turns ? ToBase(start) + run1 - run2 : ToBase(start) - run1;
    const std::optional<TMeasure> s1 = ExactIn(run1, units.Distance);
    const std::optional<TMeasure> s2 = ExactIn(run2, units.Distance);
    const std::optional<TMeasure> s = ExactIn(path, units.Distance);
    const std::optional<TMeasure> x = ExactIn(end, units.Distance);
    if (!speed || !s1 || !s2 || !s || !x || !(Ratio(0) < end) || (turns && t1 == t2) ||
        !Keeps(body, ToBase(t1) + (turns ? ToBase(t2) : Ratio(0)))) {
        return std::nullopt;
    }
    const std::string pronoun = Pronoun(body);
    TTask task;
    task.Kind = TTaskKind::CoordinateVsPath;
    task.Question = body.Name + " рухається " +
                    (turns ? std::string("вздовж осі Ox") : std::string("проти напрямку осі Ox")) +
                    " зі швидкістю " + Text(*speed) + ". На початку руху " +
                    (body.Feminine ? "її" : "його") + " координата x₀ = " + Text(start) + ". ";
    if (turns) {
        task.Question += "Через " + Text(t1) + " " + pronoun + " повертає назад і рухається ще " +
                         Text(t2) + " з тією самою швидкістю. ";
        task.Question += askPath
                             ? "Який шлях " + pronoun + " " + body.Covered + " за весь час руху? "
                             : "Яка " + std::string(body.Feminine ? "її" : "його") +
                                   " координата в кінці руху? ";
        task.Givens = {{"x₀", start}, {"v", *speed}, {"t₁", t1}, {"t₂", t2}};
    } else {
        task.Question +=
            askPath ? "Який шлях " + pronoun + " " + body.WillCover + " за " + Text(t1) + "? "
                    : "Якою буде " + std::string(body.Feminine ? "її" : "його") +
                          " координата через " + Text(t1) + "? ";
        task.Givens = {{"x₀", start}, {"v", *speed}, {"t", t1}};
    }
    task.Asked = askPath ? "s" : "x";
    task.Answer = askPath ? *s : *x;
    task.Question += AnswerDemand(task.Answer);
    if (turns) {
        task.Solution = SolutionStart(task.Givens, task.Asked,
                                      askPath ? "s = s₁ + s₂, s₁ = v · t₁, s₂ = v · t₂"
                                              : "x = x₀ + s₁ − s₂, s₁ = v · t₁, s₂ = v · t₂");
        task.Solution.push_back("s₁ = " + Text(*speed) + " · " + Text(t1) + " = " + Text(*s1));
        task.Solution.push_back("s₂ = " + Text(*speed) + " · " + Text(t2) + " = " + Text(*s2));
        task.Solution.push_back(askPath ? "s = " + Text(*s1) + " + " + Text(*s2) + " = " + Text(*s)
                                        : "x = " + Text(start) + " + " + Text(*s1) + " − " +
                                              Text(*s2) + " = " + Text(*x));
    } else {
        task.Solution =
            SolutionStart(task.Givens, task.Asked, askPath ? "s = v · t" : "x = x₀ − v · t");
        task.Solution.push_back(askPath
                                    ? "s = " + Text(*speed) + " · " + Text(t1) + " = " + Text(*s)
                                    : "x = " + Text(start) + " − " + Text(*speed) + " · " +
                                          Text(t1) + " = " + Text(*x));
    }
    task.Solution.push_back(AnswerLine(task.Asked, task.Answer));
    return task;
}

} // namespace velitra::task_parts
