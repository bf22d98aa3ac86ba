// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tasks/TaskParts.h"

// The charts of two bodies on one x(t): which is faster, and where their
// lines cross as they meet.

namespace velitra::task_parts {

namespace {

// Two bodies that move for `span` seconds and can be told apart, with
// their speeds in the unit the chart's slopes are read in.
struct TTwoBodies {
    TBody First;
    TBody Second;
};

std::optional<TTwoBodies> DrawTwo(TTaskRandom& random, int span) {
    const TUnit unit = SpeedUnitForSpan(span);
    TTwoBodies two{DrawBody(random, unit), DrawBody(random, unit)};
    if (SameOne(two.First, two.Second) || two.First.Speed == two.Second.Speed ||
        !Keeps(two.First, Ratio(span)) || !Keeps(two.Second, Ratio(span))) {
        return std::nullopt;
    }
    return two;
}

TChartLine StraightLine(const TBody& body, TRatio start, TRatio end, int span) {
    return {body.Name, body.Animal, {{0.0, ChartValue(start)}, {double(span), ChartValue(end)}}};
}

} // namespace

std::optional<TTask> TryWhichFaster(TTaskRandom& random) {
    const int span = random.Pick(ChartSpans);
    const std::optional<TTwoBodies> two = DrawTwo(random, span);
    if (!two) {
        return std::nullopt;
    }
    const TRatio t = Ratio(span);
    const TRatio s1 = two->First.Speed * t;
    const TRatio s2 = two->Second.Speed * t;
    std::optional<TTaskChart> chart = LinesChart(TChartQuantity::Place, span,
                                                 {StraightLine(two->First, Ratio(0), s1, span),
                                                  StraightLine(two->Second, Ratio(0), s2, span)});
    if (!chart || s1.Den != 1 || s2.Den != 1) {
        return std::nullopt;
    }
    const TUnit speedUnit = ChartSpeedUnit(*chart);
    const bool firstFaster = two->Second.Speed < two->First.Speed;
    const TRatio gap =
        firstFaster ? two->First.Speed - two->Second.Speed : two->Second.Speed - two->First.Speed;
    const std::optional<TMeasure> answer = ExactIn(gap, speedUnit);
    const std::optional<TMeasure> v1 = ExactIn(two->First.Speed, speedUnit);
    const std::optional<TMeasure> v2 = ExactIn(two->Second.Speed, speedUnit);
    if (!answer || !v1 || !v2) {
        return std::nullopt;
    }
    const TMeasure time = *ExactIn(t, ChartTimeUnit(*chart));
    const TMeasure d1 = *ExactIn(s1, Metre);
    const TMeasure d2 = *ExactIn(s2, Metre);
    TTask task;
    task.Kind = TTaskKind::WhichFaster;
    task.Question =
        "На графіку показано, як змінювалися з часом координати двох тіл: " + two->First.Inside +
        " і " + two->Second.Inside + ". Хто з них рухався швидше і на скільки? " +
        AnswerDemand(*answer);
    task.Givens = {{"s₁", d1}, {"s₂", d2}, {"t", time}};
    task.Asked = "Δv";
    task.Answer = *answer;
    task.Options = {two->First.Name, two->Second.Name};
    task.RightOption = firstFaster ? 0 : 1;
    task.Solution = SolutionStart(task.Givens, "хто швидше, Δv", "v = s / t");
    task.Solution.push_back("v₁ = " + Text(d1) + " / " + Text(time) + " = " + Text(*v1));
    task.Solution.push_back("v₂ = " + Text(d2) + " / " + Text(time) + " = " + Text(*v2));
    task.Solution.push_back(
        firstFaster ? "Δv = v₁ − v₂ = " + Text(*v1) + " − " + Text(*v2) + " = " + Text(*answer)
                    : "Δv = v₂ − v₁ = " + Text(*v2) + " − " + Text(*v1) + " = " + Text(*answer));
    task.Solution.push_back("Відповідь: швидше — " + task.Options[task.RightOption] + ", на " +
                            Text(*answer) + ".");
    chart->ReadTime = span;
    chart->ReadPlace = ChartValue(firstFaster ? s1 : s2);
    task.Chart = std::move(chart);
    return task;
}

std::optional<TTask> TryMeetingOnChart(TTaskRandom& random) {
    const int span = random.Pick(ChartSpans);
    const std::optional<TTwoBodies> two = DrawTwo(random, span);
    if (!two) {
        return std::nullopt;
    }
    const std::vector<double> ticks =
        ChooseAxis(TAxisQuantity::Time, 0.0, span, ChartTimeTicks).Ticks;
    // Inside the chart, never at its end: the lines run on past the meeting.
    const int meetTick = random.Between(1, static_cast<int>(ticks.size()) - 2);
    const bool askPlace = random.Below(2) == 0;
    const TRatio meet = Ratio(static_cast<std::int64_t>(ticks[meetTick]));
    const TRatio place = two->First.Speed * meet;
    const TRatio gap = (two->First.Speed + two->Second.Speed) * meet;
    const TRatio t = Ratio(span);
    const TRatio secondEnd = gap - two->Second.Speed * t;
    std::optional<TTaskChart> chart =
        LinesChart(TChartQuantity::Place, span,
                   {StraightLine(two->First, Ratio(0), two->First.Speed * t, span),
                    StraightLine(two->Second, gap, secondEnd, span)});
    if (!chart || place.Den != 1 || gap.Den != 1 || secondEnd < Ratio(0) ||
        !IsTick(chart->PlaceAxis, ChartValue(place))) {
        return std::nullopt;
    }
    const TUnit timeUnit = ChartTimeUnit(*chart);
    const TUnit speedUnit = ChartSpeedUnit(*chart);
    const std::optional<TMeasure> v1 = ExactIn(two->First.Speed, speedUnit);
    const std::optional<TMeasure> v2 = ExactIn(two->Second.Speed, speedUnit);
    const std::optional<TMeasure> when = ExactIn(meet, timeUnit);
    if (!v1 || !v2 || !when) {
        return std::nullopt;
    }
    const TMeasure where = *ExactIn(place, Metre);
    const TMeasure distance = *ExactIn(gap, Metre);
    TTask task;
    task.Kind = TTaskKind::MeetingOnChart;
    task.Question =
        "На графіку показано, як рухалися назустріч одне одному " + two->First.Inside + " і " +
        two->Second.Inside + ". За графіком визначте, " +
        (askPlace ? "на якій відстані від місця старту " + two->First.Genitive + " вони зустрілися"
                  : std::string("через скільки часу від початку руху вони "
                                "зустрілися")) +
        ". ";
    task.Answer = askPlace ? where : *when;
    task.Question += AnswerDemand(task.Answer);
    task.Givens = {{"x₀₁", Measure(0, Metre)}, {"x₀₂", distance}, {"v₁", *v1}, {"v₂", *v2}};
    task.Asked = askPlace ? "x" : "t";
    task.Solution = SolutionStart(task.Givens, task.Asked,
                                  "зустріч — де лінії перетинаються; t = (x₀₂ − x₀₁) / (v₁ + v₂)" +
                                      std::string(askPlace ? ", x = x₀₁ + v₁ · t" : ""));
    task.Solution.push_back("Лінії перетинаються в точці t = " + Text(*when) +
                            ", x = " + Text(where) + ".");
    task.Solution.push_back("Перевірка: t = " + Text(distance) + " / (" + Text(*v1) + " + " +
                            Text(*v2) + ") = " + Text(*when));
    task.Solution.push_back(AnswerLine(task.Asked, task.Answer));
    chart->ReadTime = ChartValue(meet);
    chart->ReadPlace = ChartValue(place);
    task.Chart = std::move(chart);
    return task;
}

} // namespace velitra::task_parts
