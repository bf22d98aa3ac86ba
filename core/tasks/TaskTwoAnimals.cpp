// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "AnimalTable.h"
#include "tasks/TaskParts.h"

#include <tuple>
#include <utility>

// The tasks about two animals: who gets further, a relay's average speed,
// toward each other and catching up.

namespace velitra::task_parts {

std::optional<TTask> TryWhoFurther(TTaskRandom& random, TRuns runs) {
    const int first = random.Between(1, AnimalCount);
    const int second = OtherAnimal(random, first);
    const std::span<const TUnit> units = UnitsOf(TQuantity::Speed);
    const TUnit firstUnit = random.Pick(units);
    const TUnit secondUnit = random.Pick(units);
    const TMeasure time = WholeMinutes(random, 2, 10);
    const std::optional<TMeasure> v1 = SpeedIn(first, firstUnit);
    const std::optional<TMeasure> v2 = SpeedIn(second, secondUnit);
    const TRatio s1 = AnimalSpeed(first) * ToBase(time);
    const TRatio s2 = AnimalSpeed(second) * ToBase(time);
    const bool firstFurther = s2 < s1;
    const std::optional<TMeasure> gap = ExactIn(firstFurther ? s1 - s2 : s2 - s1, Metre);
    if (firstUnit == secondUnit || !v1 || !v2 || !gap || !RunKept(runs, first, ToBase(time)) ||
        !RunKept(runs, second, ToBase(time))) {
        return std::nullopt;
    }
    // In metres per minute every table speed is whole: the pupil's way too.
    const TMeasure w1 = *SpeedIn(first, MetrePerMinute);
    const TMeasure w2 = *SpeedIn(second, MetrePerMinute);
    const TMeasure d1 = *ExactIn(s1, Metre);
    const TMeasure d2 = *ExactIn(s2, Metre);
    TTask task;
    task.Kind = TTaskKind::WhoFurther;
    task.Question = Name(first) + " " + std::string(AnimalWords(first).Moves) + " зі швидкістю " +
                    Text(*v1) + ", а " + Name(second) + " " +
                    std::string(AnimalWords(second).Moves) + " зі швидкістю " + Text(*v2) +
                    ". Хто з них подолає більший шлях за " + Text(time) + " і на скільки? " +
                    AnswerDemand(*gap);
    task.Givens = {{"v₁", *v1}, {"v₂", *v2}, {"t", time}};
    task.Asked = "Δs";
    task.Answer = *gap;
    task.Options = {Name(first), Name(second)};
    task.RightOption = firstFurther ? 0 : 1;
    task.Solution = SolutionStart(task.Givens, "хто далі, Δs", "s = v · t");
    for (const auto& [symbol, given, working] :
         {std::tuple{std::string("v₁"), *v1, w1}, std::tuple{std::string("v₂"), *v2, w2}}) {
        if (given.Unit != working.Unit) {
            task.Solution.push_back(ConversionText(symbol, given, working));
        }
    }
    task.Solution.push_back("s₁ = " + Text(w1) + " · " + Text(time) + " = " + Text(d1));
    task.Solution.push_back("s₂ = " + Text(w2) + " · " + Text(time) + " = " + Text(d2));
    task.Solution.push_back(
        firstFurther ? "Δs = s₁ − s₂ = " + Text(d1) + " − " + Text(d2) + " = " + Text(*gap)
                     : "Δs = s₂ − s₁ = " + Text(d2) + " − " + Text(d1) + " = " + Text(*gap));
    task.Solution.push_back("Відповідь: далі — " + task.Options[task.RightOption] + ", на " +
                            Text(*gap) + ".");
    return task;
}

std::optional<TTask> TryAverageSpeed(TTaskRandom& random, TRuns runs) {
    const int first = random.Between(1, AnimalCount);
    const int second = OtherAnimal(random, first);
    const TMeasure t1 = WholeMinutes(random, 1, 10);
    const TMeasure t2 = WholeMinutes(random, 1, 10);
    const TMeasure v1 = *SpeedIn(first, MetrePerMinute);
    const TMeasure v2 = *SpeedIn(second, MetrePerMinute);
    const TRatio s1 = AnimalSpeed(first) * ToBase(t1);
    const TRatio s2 = AnimalSpeed(second) * ToBase(t2);
    const std::optional<TMeasure> average =
        ExactIn((s1 + s2) / (ToBase(t1) + ToBase(t2)), MetrePerMinute);
    if (!average || !RunKept(runs, first, ToBase(t1)) || !RunKept(runs, second, ToBase(t2))) {
        return std::nullopt;
    }
    const TMeasure d1 = *ExactIn(s1, Metre);
    const TMeasure d2 = *ExactIn(s2, Metre);
    const TMeasure total = Measure(t1.Number.Hundredths + t2.Number.Hundredths, Minute);
    TTask task;
    task.Kind = TTaskKind::AverageSpeed;
    task.Question = "Естафету подолали двоє. Спочатку " + Name(first) + " " +
                    std::string(AnimalWords(first).Moved) + " " + Text(t1) + " зі швидкістю " +
                    Text(v1) + ", потім " + Name(second) + " " +
                    std::string(AnimalWords(second).Moved) + " " + Text(t2) + " зі швидкістю " +
                    Text(v2) + ". Яка середня швидкість руху на всій дистанції естафети? " +
                    AnswerDemand(*average);
    task.Givens = {{"v₁", v1}, {"t₁", t1}, {"v₂", v2}, {"t₂", t2}};
    task.Asked = "vсер";
    task.Answer = *average;
    task.Solution = SolutionStart(task.Givens, "vсер", "vсер = (s₁ + s₂) / (t₁ + t₂), s = v · t");
    task.Solution.push_back("s₁ = " + Text(v1) + " · " + Text(t1) + " = " + Text(d1));
    task.Solution.push_back("s₂ = " + Text(v2) + " · " + Text(t2) + " = " + Text(d2));
    task.Solution.push_back(
        "vсер = (" + Text(d1) + " + " + Text(d2) + ") / (" + Text(t1) + " + " + Text(t2) +
        ") = " + MeasureText(Measure(d1.Number.Hundredths + d2.Number.Hundredths, Metre)) + " / " +
        Text(total) + " = " + Text(*average));
    task.Solution.push_back(AnswerLine("vсер", *average));
    return task;
}

namespace {

// A distance in metres, in kilometres from 10 km where that is exact.
TMeasure DistanceMeasure(TRatio metres) {
    const std::optional<TMeasure> kilometres = ExactIn(metres, Kilometre);
    if (kilometres && !(metres < Ratio(10000))) {
        return *kilometres;
    }
    return *ExactIn(metres, Metre);
}

} // namespace

std::optional<TTask> TryMeeting(TTaskRandom& random, TTaskKind kind, TRuns runs) {
    const bool toward = kind == TTaskKind::Toward;
    int first = random.Between(1, AnimalCount);
    int second = OtherAnimal(random, first);
    if (!toward && Animal(first).Speed < Animal(second).Speed) {
        std::swap(first, second); // the first catches up
    }
    const TMeasure time = Measure(std::int64_t{random.Between(2, 20)} * 50, Minute);
    const bool askPlace = random.Below(2) == 0;
    const TRatio closing = toward ? AnimalSpeed(first) + AnimalSpeed(second)
                                  : AnimalSpeed(first) - AnimalSpeed(second);
    const TRatio gap = closing * ToBase(time);
    const TRatio run = AnimalSpeed(first) * ToBase(time);
    if (gap.Den != 1 || run.Den != 1 || !RunKept(runs, first, ToBase(time)) ||
        !RunKept(runs, second, ToBase(time))) {
        return std::nullopt;
    }
    const TMeasure v1 = *SpeedIn(first, MetrePerMinute);
    const TMeasure v2 = *SpeedIn(second, MetrePerMinute);
    const TMeasure distance = DistanceMeasure(gap);
    const TMeasure place = DistanceMeasure(run);
    const std::string firstName = Name(first);
    const std::string secondAccusative(AnimalWords(second).Accusative);
    TTask task;
    task.Kind = kind;
    if (toward) {
        task.Question = firstName + " і " + Name(second) +
                        " рухаються назустріч одне одному. Зараз відстань між ними " +
                        Text(distance) + ". ";
    } else {
        task.Question = firstName + " і " + Name(second) + " рухаються в один бік. " +
                        Name(second) + " — попереду, на відстані " + Text(distance) + " від " +
                        std::string(AnimalWords(first).Genitive) + ". ";
    }
    task.Question += firstName + " " + std::string(AnimalWords(first).Moves) + " зі швидкістю " +
                     Text(v1) + ", " + Name(second) + " — зі швидкістю " + Text(v2) + ". ";
    if (askPlace) {
        task.Question += toward
                             ? "На якій відстані від місця старту " +
                                   std::string(AnimalWords(first).Genitive) + " вони зустрінуться? "
                             : "На якій відстані від свого місця старту " + firstName +
                                   " наздожене " + secondAccusative + "? ";
    } else {
        task.Question +=
            toward ? "Через скільки часу вони зустрінуться? "
                   : "Через скільки часу " + firstName + " наздожене " + secondAccusative + "? ";
    }
    task.Answer = askPlace ? place : time;
    task.Question += AnswerDemand(task.Answer);
    task.Givens = {{"v₁", v1}, {"v₂", v2}, {"l", distance}};
    task.Asked = askPlace ? "s₁" : "t";
    const std::string closingText = toward ? "v₁ + v₂" : "v₁ − v₂";
    task.Solution =
        SolutionStart(task.Givens, task.Asked,
                      "t = l / (" + closingText + ")" + (askPlace ? ", s₁ = v₁ · t" : ""));
    if (distance.Unit != Metre) {
        task.Solution.push_back(ConversionText("l", distance, *ExactIn(gap, Metre)));
    }
    task.Solution.push_back("t = " + Text(*ExactIn(gap, Metre)) + " / (" + Text(v1) +
                            (toward ? " + " : " − ") + Text(v2) + ") = " + Text(time));
    if (askPlace) {
        task.Solution.push_back("s₁ = " + Text(v1) + " · " + Text(time) + " = " +
                                Text(*ExactIn(run, Metre)) +
                                (place.Unit == Metre ? "" : " = " + Text(place)));
    }
    task.Solution.push_back(AnswerLine(task.Asked, task.Answer));
    task.Race = TRace{
        {first, 0.0, TDirection::Right},
        {second, static_cast<double>(gap.Num), toward ? TDirection::Left : TDirection::Right}};
    return task;
}

std::optional<TTask> TryLateStart(TTaskRandom& random) {
    TBody faster = DrawBody(random, MetrePerMinute);
    TBody slower = DrawBody(random, MetrePerMinute);
    if (faster.Speed < slower.Speed) {
        std::swap(faster, slower);
    }
    const TMeasure delay = WholeMinutes(random, 1, 10);
    const bool behind = random.Below(2) == 0;
    const TMeasure back = Measure(behind ? std::int64_t{random.Between(1, 10)} * 10000 : 0, Metre);
    const bool askPlace = random.Below(2) == 0;
    if (SameOne(faster, slower) || !(slower.Speed < faster.Speed)) {
        return std::nullopt;
    }
    // The gap when the faster sets off, and the time it then takes.
    const TRatio gap = ToBase(back) + slower.Speed * ToBase(delay);
    const TRatio time = gap / (faster.Speed - slower.Speed);
    const std::optional<TMeasure> v1 = ExactIn(faster.Speed, MetrePerMinute);
    const std::optional<TMeasure> v2 = ExactIn(slower.Speed, MetrePerMinute);
    const std::optional<TMeasure> when = ExactIn(time, Minute);
    const std::optional<TMeasure> where = ExactIn(faster.Speed * time, Metre);
    const std::optional<TMeasure> ahead = ExactIn(gap, Metre);
    if (!v1 || !v2 || !when || !where || !ahead || !Keeps(faster, time) ||
        !Keeps(slower, ToBase(delay) + time)) {
        return std::nullopt;
    }
    TTask task;
    task.Kind = TTaskKind::LateStart;
    task.Question = slower.Name + " " + (slower.Feminine ? "вирушила" : "вирушив") +
                    " з місця старту зі швидкістю " + Text(*v2) + ". Через " + Text(delay) +
                    (behind ? " з місця на " + Text(back) + " позаду" : " з того самого місця") +
                    " за " + (slower.Feminine ? "нею" : "ним") + " " +
                    (faster.Feminine ? "вирушила" : "вирушив") + " " + faster.Inside +
                    " зі швидкістю " + Text(*v1) + ". " +
                    (askPlace ? "На якій відстані від свого місця старту "
                              : "Через скільки часу після свого старту ") +
                    faster.Inside + " наздожене " + slower.Accusative + "? ";
    task.Answer = askPlace ? *where : *when;
    task.Question += AnswerDemand(task.Answer);
    task.Givens = {{"v₁", *v1}, {"v₂", *v2}, {"Δt", delay}};
    if (behind) {
        task.Givens.push_back({"l", back});
    }
    task.Asked = askPlace ? "s₁" : "t";
    const std::string gapFormula = behind ? "l + v₂ · Δt" : "v₂ · Δt";
    task.Solution =
        SolutionStart(task.Givens, task.Asked,
                      "t = (" + gapFormula + ") / (v₁ − v₂)" + (askPlace ? ", s₁ = v₁ · t" : ""));
    task.Solution.push_back("Коли " + faster.Inside + " вирушає, між ними " + gapFormula + " = " +
                            (behind ? Text(back) + " + " : std::string()) + Text(*v2) + " · " +
                            Text(delay) + " = " + Text(*ahead));
    task.Solution.push_back("t = " + Text(*ahead) + " / (" + Text(*v1) + " − " + Text(*v2) +
                            ") = " + Text(*when));
    if (askPlace) {
        task.Solution.push_back("s₁ = " + Text(*v1) + " · " + Text(*when) + " = " + Text(*where));
    }
    task.Solution.push_back(AnswerLine(task.Asked, task.Answer));
    return task;
}

} // namespace velitra::task_parts
