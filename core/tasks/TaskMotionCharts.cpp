// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tasks/TaskParts.h"

#include <algorithm>

// The charts of one body that changes how it moves: x(t) with a stop, and
// v(t) whose area is the distance.

namespace velitra::task_parts {

namespace {

// How a mover's speed may change on the way: halved, kept, half again.
constexpr TRatio SpeedChanges[] = {{1, 2}, {1, 1}, {3, 2}};

// The ticks of the time axis a chart over `span` seconds gets.
std::vector<double> TimeTicks(int span) {
    return ChooseAxis(TAxisQuantity::Time, 0.0, span, ChartTimeTicks).Ticks;
}

TRatio Whole(double seconds) {
    return Ratio(static_cast<std::int64_t>(seconds));
}

} // namespace

std::optional<TTask> TryGraphStop(TTaskRandom& random) {
    const int span = random.Pick(ChartSpans);
    const TBody body = DrawMover(random, SpeedUnitForSpan(span));
    const std::vector<double> ticks = TimeTicks(span);
    const int last = static_cast<int>(ticks.size()) - 1;
    if (last < 3) {
        return std::nullopt;
    }
    const int stopTick = random.Between(1, last - 2);
    const int goTick = random.Between(stopTick + 1, last - 1);
    const TRatio after = body.Speed * random.Pick(SpeedChanges);
    const int asked = random.Between(0, 3); // the speed before, after, the stop, the average
    const TRatio t1 = Whole(ticks[stopTick]);
    const TRatio t2 = Whole(ticks[goTick]);
    const TRatio t = Ratio(span);
    const TRatio x1 = body.Speed * t1;
    const TRatio x = x1 + after * (t - t2);
    std::optional<TTaskChart> chart = LinesChart(TChartQuantity::Place, span,
                                                 {{body.Name,
                                                   body.Animal,
                                                   {{0.0, 0.0},
                                                    {ChartValue(t1), ChartValue(x1)},
                                                    {ChartValue(t2), ChartValue(x1)},
                                                    {ChartValue(t), ChartValue(x)}}}});
    if (!chart || !Keeps(body, t) || x1.Den != 1 || x.Den != 1 || IsTableSpeed(after)) {
        return std::nullopt;
    }
    const TUnit timeUnit = ChartTimeUnit(*chart);
    const TUnit speedUnit = ChartSpeedUnit(*chart);
    const TRatio answers[] = {body.Speed, after, t2 - t1, x / t};
    const std::optional<TMeasure> answer =
        ExactIn(answers[asked], asked == 2 ? timeUnit : speedUnit);
    // A speed to find is the mover's own, never one of the animal table.
    if (!answer || (asked != 2 && IsTableSpeed(answers[asked]))) {
        return std::nullopt;
    }
    const TMeasure t1Measure = *ExactIn(t1, timeUnit);
    const TMeasure t2Measure = *ExactIn(t2, timeUnit);
    const TMeasure tMeasure = *ExactIn(t, timeUnit);
    const TMeasure x1Measure = *ExactIn(x1, Metre);
    const TMeasure xMeasure = *ExactIn(x, Metre);
    const std::string moved = body.Feminine ? "вона рухалася" : "він рухався";
    const std::string questions[] = {
        ", з якою швидкістю " + moved + " до зупинки",
        ", з якою швидкістю " + moved + " після зупинки",
        ", скільки часу тривала зупинка",
        " середню швидкість на всьому шляху разом із зупинкою",
    };
    static const char* const symbols[] = {"v₁", "v₂", "tзуп", "vсер"};
    static const char* const formulas[] = {"v₁ = x₁ / t₁", "v₂ = (x − x₁) / (t − t₂)",
                                           "tзуп = t₂ − t₁", "vсер = x / t"};
    std::string put;
    switch (asked) {
    case 0:
        put = Text(x1Measure) + " / " + Text(t1Measure);
        break;
    case 1:
        put = "(" + Text(xMeasure) + " − " + Text(x1Measure) + ") / (" + Text(tMeasure) + " − " +
              Text(t2Measure) + ")";
        break;
    case 2:
        put = Text(t2Measure) + " − " + Text(t1Measure);
        break;
    default:
        put = Text(xMeasure) + " / " + Text(tMeasure);
        break;
    }
    TTask task;
    task.Kind = TTaskKind::GraphStop;
    task.Question = "На графіку показано, як змінювалася з часом координата " + body.Genitive +
                    ", що дорогою " + (body.Feminine ? "зупинялася" : "зупинявся") +
                    ". За графіком визначте" + questions[asked] + ". " + AnswerDemand(*answer);
    task.Givens = {
        {"t₁", t1Measure}, {"x₁", x1Measure}, {"t₂", t2Measure}, {"t", tMeasure}, {"x", xMeasure}};
    task.Asked = symbols[asked];
    task.Answer = *answer;
    task.Solution = SolutionStart(task.Givens, task.Asked, formulas[asked]);
    task.Solution.push_back(task.Asked + " = " + put + " = " + Text(*answer));
    task.Solution.push_back(AnswerLine(task.Asked, task.Answer));
    chart->ReadTime = ChartValue(t2);
    chart->ReadPlace = ChartValue(x1);
    task.Chart = std::move(chart);
    return task;
}

std::optional<TTask> TryAreaUnderVt(TTaskRandom& random) {
    const int span = random.Pick(ChartSpans);
    const TBody body = DrawMover(random, SpeedUnitForSpan(span));
    const std::vector<double> ticks = TimeTicks(span);
    const int last = static_cast<int>(ticks.size()) - 1;
    const bool changes = random.Below(2) == 0;
    const int changeTick = changes ? random.Between(1, last - 1) : last;
    const int shadedTick = random.Between(changes ? changeTick + 1 : 1, last);
    const TRatio after = changes ? body.Speed * random.Pick(SpeedChanges) : body.Speed;
    const TRatio change = Whole(ticks[changeTick]);
    const TRatio shaded = Whole(ticks[shadedTick]);
    std::vector<TChartPoint> points{{0.0, ChartValue(body.Speed)},
                                    {ChartValue(change), ChartValue(body.Speed)}};
    if (changes) {
        points.push_back({ChartValue(change), ChartValue(after)});
        points.push_back({static_cast<double>(span), ChartValue(after)});
    }
    std::optional<TTaskChart> chart =
        LinesChart(TChartQuantity::Velocity, span, {{body.Name, body.Animal, points}});
    if (!chart || !Keeps(body, Ratio(span)) || (changes && after == body.Speed) ||
        IsTableSpeed(after)) {
        return std::nullopt;
    }
    const TUnit timeUnit = ChartTimeUnit(*chart);
    const TUnit speedUnit = ChartSpeedUnit(*chart);
    const TRatio firstTime = changes ? change : shaded;
    const TRatio distance = body.Speed * firstTime + after * (shaded - firstTime);
    const std::optional<TMeasure> answer = ExactIn(distance, Metre);
    const std::optional<TMeasure> v1 = ExactIn(body.Speed, speedUnit);
    const std::optional<TMeasure> v2 = ExactIn(after, speedUnit);
    if (!answer || !v1 || !v2) {
        return std::nullopt;
    }
    const TMeasure t1 = *ExactIn(firstTime, timeUnit);
    const TMeasure until = *ExactIn(shaded, timeUnit);
    TTask task;
    task.Kind = TTaskKind::AreaUnderVt;
    task.Question = "На графіку показано, як змінювалася з часом швидкість " + body.Genitive +
                    ". За графіком визначте шлях, який " + Pronoun(body) + " " + body.Covered +
                    " за перші " + Text(until) +
                    " руху: його показує площа зафарбованої фігури під графіком. " +
                    AnswerDemand(*answer);
    task.Asked = "s";
    task.Answer = *answer;
    if (changes) {
        const TMeasure t2 = *ExactIn(shaded - firstTime, timeUnit);
        const TMeasure s1 = *ExactIn(body.Speed * firstTime, Metre);
        const TMeasure s2 = *ExactIn(after * (shaded - firstTime), Metre);
        task.Givens = {{"v₁", *v1}, {"t₁", t1}, {"v₂", *v2}, {"t₂", t2}};
        task.Solution = SolutionStart(task.Givens, "s", "s = v₁ · t₁ + v₂ · t₂");
        task.Solution.push_back("s₁ = " + Text(*v1) + " · " + Text(t1) + " = " + Text(s1));
        task.Solution.push_back("s₂ = " + Text(*v2) + " · " + Text(t2) + " = " + Text(s2));
        task.Solution.push_back("s = " + Text(s1) + " + " + Text(s2) + " = " + Text(*answer));
    } else {
        task.Givens = {{"v", *v1}, {"t", t1}};
        task.Solution = SolutionStart(task.Givens, "s", "s = v · t");
        task.Solution.push_back("s = " + Text(*v1) + " · " + Text(t1) + " = " + Text(*answer));
    }
    task.Solution.push_back(AnswerLine("s", *answer));
    chart->ShadedUntil = ChartValue(shaded);
    chart->ReadTime = ChartValue(shaded);
    chart->ReadPlace = ChartValue(after);
    task.Chart = std::move(chart);
    return task;
}

} // namespace velitra::task_parts
