// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "AnimalTable.h"
#include "tasks/TaskParts.h"

// The tasks about one animal: its distance, time or speed, a speed in
// other units, a distance with units to bring together.

namespace velitra::task_parts {

std::optional<TTask> TryDistance(TTaskRandom& random, std::span<const TMotionUnits> choices,
                                 TTaskKind kind, TRuns runs) {
    const int animal = random.Between(1, AnimalCount);
    const TMotionUnits units = random.Pick(choices);
    const TMeasure time = FriendlyTime(random, units.Time);
    const std::optional<TMeasure> speed = SpeedIn(animal, units.Speed);
    const std::optional<TUnit> working = SpeedUnit(units.Distance, units.Time);
    const std::optional<TMeasure> workingSpeed = working ? SpeedIn(animal, *working) : std::nullopt;
    const std::optional<TMeasure> distance =
        ExactIn(AnimalSpeed(animal) * ToBase(time), units.Distance);
    if (!speed || !workingSpeed || !distance || !RunKept(runs, animal, ToBase(time))) {
        return std::nullopt;
    }
    TTask task;
    task.Kind = kind;
    task.Question = Name(animal) + " " + std::string(AnimalWords(animal).Moves) + " зі швидкістю " +
                    Text(*speed) + ". Який шлях " + Pronoun(animal) + " " +
                    std::string(AnimalWords(animal).WillCover) + " за " + Text(time) + "? " +
                    AnswerDemand(*distance);
    task.Givens = {{"v", *speed}, {"t", time}};
    task.Asked = "s";
    task.Answer = *distance;
    task.Solution = SolutionStart(task.Givens, "s", "s = v · t");
    if (workingSpeed->Unit != speed->Unit) {
        task.Solution.push_back(ConversionText("v", *speed, *workingSpeed));
    }
    task.Solution.push_back("s = " + Text(*workingSpeed) + " · " + Text(time) + " = " +
                            Text(*distance));
    task.Solution.push_back(AnswerLine("s", *distance));
    return task;
}

std::optional<TTask> TryTimeOrSpeed(TTaskRandom& random, TTaskKind kind, TRuns runs) {
    const int animal = random.Between(1, AnimalCount);
    const TMotionUnits units = random.Pick(MatchingUnits);
    const TMeasure time = FriendlyTime(random, units.Time);
    const std::optional<TMeasure> speed = SpeedIn(animal, units.Speed);
    const std::optional<TMeasure> distance =
        ExactIn(AnimalSpeed(animal) * ToBase(time), units.Distance);
    if (!speed || !distance || !RunKept(runs, animal, ToBase(time))) {
        return std::nullopt;
    }
    const TAnimalWords& words = AnimalWords(animal);
    TTask task;
    task.Kind = kind;
    if (kind == TTaskKind::Time) {
        task.Question = Name(animal) + " " + std::string(words.Moves) + " зі швидкістю " +
                        Text(*speed) + ". За який час " + Pronoun(animal) + " подолає " +
                        Text(*distance) + "? " + AnswerDemand(time);
        task.Givens = {{"s", *distance}, {"v", *speed}};
        task.Asked = "t";
        task.Answer = time;
        task.Solution = SolutionStart(task.Givens, "t", "t = s / v");
        task.Solution.push_back("t = " + Text(*distance) + " / " + Text(*speed) + " = " +
                                Text(time));
    } else {
        return SpeedTask(AnimalBody(animal), *distance, time, *speed);
    }
    task.Solution.push_back(AnswerLine(task.Asked, task.Answer));
    return task;
}

TTask SpeedTask(const TBody& body, const TMeasure& distance, const TMeasure& time,
                const TMeasure& speed) {
    TTask task;
    task.Kind = TTaskKind::Speed;
    task.Question = body.Name + " за " + Text(time) + " " + body.Covered + " " + Text(distance) +
                    ". З якою швидкістю " + Pronoun(body) + " " + body.Moved + "? " +
                    AnswerDemand(speed);
    task.Givens = {{"s", distance}, {"t", time}};
    task.Asked = "v";
    task.Answer = speed;
    task.Solution = SolutionStart(task.Givens, "v", "v = s / t");
    task.Solution.push_back("v = " + Text(distance) + " / " + Text(time) + " = " + Text(speed));
    task.Solution.push_back(AnswerLine(task.Asked, task.Answer));
    return task;
}

std::optional<TTask> TryMoverSpeed(TTaskRandom& random) {
    const TMotionUnits units = random.Pick(MatchingUnits);
    const TBody body = DrawMover(random, units.Speed);
    const TMeasure time = FriendlyTime(random, units.Time);
    const std::optional<TMeasure> speed = ExactIn(body.Speed, units.Speed);
    const std::optional<TMeasure> distance = ExactIn(body.Speed * ToBase(time), units.Distance);
    if (!speed || !distance || !Keeps(body, ToBase(time))) {
        return std::nullopt;
    }
    return SpeedTask(body, *distance, time, *speed);
}

std::optional<TTask> TryConversion(TTaskRandom& random) {
    const int animal = random.Between(1, AnimalCount);
    const std::span<const TUnit> units = UnitsOf(TQuantity::Speed);
    const TUnit from = random.Pick(units);
    TUnit to = random.Pick(units);
    const std::optional<TMeasure> given = SpeedIn(animal, from);
    const std::optional<TMeasure> answer = SpeedIn(animal, to);
    if (from == to || !given || !answer) {
        return std::nullopt;
    }
    TTask task;
    task.Kind = TTaskKind::Conversion;
    task.Question = Name(animal) + " " + std::string(AnimalWords(animal).Moves) + " зі швидкістю " +
                    Text(*given) + ". Виразіть цю швидкість в інших одиницях. " +
                    AnswerDemand(*answer);
    task.Givens = {{"v", *given}};
    task.Asked = "v";
    task.Answer = *answer;
    std::string relations;
    const TUnitInfo& a = Info(from);
    const TUnitInfo& b = Info(to);
    if (a.Distance != b.Distance) {
        relations = RelationText(a.Distance, b.Distance);
    }
    if (a.Time != b.Time) {
        relations += (relations.empty() ? "" : ", ") + RelationText(a.Time, b.Time);
    }
    task.Solution = SolutionStart(task.Givens, "v " + std::string(b.InUnit), relations);
    task.Solution.push_back(ConversionText("v", *given, *answer));
    task.Solution.push_back(AnswerLine("v", *answer));
    return task;
}

} // namespace velitra::task_parts
