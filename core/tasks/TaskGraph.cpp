// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "AnimalTable.h"
#include "tasks/TaskParts.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// The graph task: a speed read off a chart of x(t) whose grid crosses the
// line where it is read.

namespace velitra::task_parts {

namespace {

bool IsTick(const TAxisScale& axis, double value) {
    for (const double tick : axis.Ticks) {
        if (std::fabs(tick - value) <= 1e-9 * std::max(1.0, std::fabs(value))) {
            return true;
        }
    }
    return false;
}

// Grid lines the pupil reads from: at most this many on each axis.
constexpr int ChartTimeTicks = 7;
constexpr int ChartPlaceTicks = 9;

} // namespace

std::optional<TTask> TryGraphSpeed(TTaskRandom& random) {
    static constexpr int spans[] = {20,  30,  40,  50,  60,  100, 120, 150, 180, 200,
                                    240, 300, 360, 420, 480, 540, 600, 900, 1200}; // seconds
    const int animal = random.Between(1, AnimalCount);
    const bool right = random.Below(2) == 0;
    const int span = random.Pick(spans);
    const TRatio run = AnimalSpeed(animal) * Ratio(span); // metres
    const int halves = right ? random.Between(0, 2) : random.Between(2, 4);
    const TRatio start = run * Ratio(halves, 2);
    if (run.Den != 1 || start.Den != 1) {
        return std::nullopt;
    }
    const TRatio end = right ? start + run : start - run;
    const double x0 = static_cast<double>(start.Num);
    const double x1 = static_cast<double>(end.Num);
    TTaskChart chart;
    chart.SpanSeconds = span;
    chart.TimeAxis = ChooseAxis(TAxisQuantity::Time, 0.0, span, ChartTimeTicks);
    chart.PlaceAxis = ChooseAxis(TAxisQuantity::Place, 0.0, std::max(x0, x1), ChartPlaceTicks);
    chart.ReadTime = span;
    chart.ReadPlace = x1;
    if (!IsTick(chart.TimeAxis, span) || !IsTick(chart.PlaceAxis, x0) ||
        !IsTick(chart.PlaceAxis, x1) || chart.PlaceAxis.Unit.Size != 1) {
        return std::nullopt;
    }
    const TUnit timeUnit = chart.TimeAxis.Unit.Size == 60 ? Minute : Second;
    const std::optional<TMeasure> time = ExactIn(Ratio(span), timeUnit);
    const TUnit workingUnit = *SpeedUnit(Metre, timeUnit);
    const std::optional<TMeasure> working = SpeedIn(animal, workingUnit);
    const TUnit asked = random.Pick(UnitsOf(TQuantity::Speed));
    const std::optional<TMeasure> answer = SpeedIn(animal, asked);
    if (!time || !working || !answer) {
        return std::nullopt;
    }
    const TMeasure startMeasure = Measure(start.Num * 100, Metre);
    const TMeasure endMeasure = Measure(end.Num * 100, Metre);
    TTask task;
    task.Kind = TTaskKind::GraphSpeed;
    task.Question = "На графіку показано, як змінювалася з часом координата " +
                    std::string(AnimalWords(animal).Genitive) +
                    ". За графіком визначте, з якою швидкістю " + Pronoun(animal) + " " +
                    std::string(AnimalWords(animal).Moved) + ". " + AnswerDemand(*answer);
    task.Givens = {{"x₀", startMeasure}, {"x", endMeasure}, {"t", *time}};
    task.Asked = "v";
    task.Answer = *answer;
    const std::string difference = right ? "x − x₀" : "x₀ − x";
    task.Solution = SolutionStart(task.Givens, "v", "v = (" + difference + ") / t");
    const std::string put = right ? Text(endMeasure) + " − " + Text(startMeasure)
                                  : Text(startMeasure) + " − " + Text(endMeasure);
    task.Solution.push_back("v = (" + put + ") / " + Text(*time) + " = " + Text(*working));
    if (working->Unit != answer->Unit) {
        task.Solution.push_back(ConversionText("v", *working, *answer));
    }
    task.Solution.push_back(AnswerLine("v", *answer));
    task.Race = TRace{{animal, x0, right ? TDirection::Right : TDirection::Left}};
    chart.Lines = {{Name(animal), animal, {{0.0, x0}, {chart.SpanSeconds, x1}}}};
    task.Chart = chart;
    return task;
}

} // namespace velitra::task_parts

namespace velitra {

namespace {

// The tick's number with the axis's unit: "2 хв", "600 м". The chart's
// values lie on ticks, so the text is the axis's own, exact.
std::string TickText(const TAxisScale& axis, double value) {
    return axis.Labels.at(NearestTick(axis, value)) + " " + std::string(axis.Unit.Name);
}

// One grid step with its unit: "20 с".
std::string StepText(const TAxisScale& axis) {
    return axis.Step.MultipleText(1) + " " + std::string(axis.Unit.Name);
}

} // namespace

std::size_t NearestTick(const TAxisScale& axis, double value) {
    if (axis.Ticks.empty()) {
        throw std::invalid_argument("an axis without ticks");
    }
    const auto nearest =
        std::min_element(axis.Ticks.begin(), axis.Ticks.end(), [value](double a, double b) {
            return std::abs(a - value) < std::abs(b - value);
        });
    return static_cast<std::size_t>(nearest - axis.Ticks.begin());
}

std::optional<TTaskChartPicture> TaskChartPicture(const TTask& task) {
    if (!task.Chart || task.Chart->Lines.empty()) {
        return std::nullopt;
    }
    const TTaskChart& chart = *task.Chart;
    const std::string symbol = chart.Shows == TChartQuantity::Place ? "x" : "v";
    std::string description;
    for (const TChartLine& line : chart.Lines) {
        const bool named = chart.Lines.size() > 1;
        const bool straight = line.Points.size() == 2;
        description += named ? line.Name + ": " + (straight ? "пряма" : "лінія")
                             : (straight ? "Пряма" : "Лінія");
        for (std::size_t i = 0; i < line.Points.size(); ++i) {
            const TChartPoint& point = line.Points[i];
            description += std::string(i == 0   ? " від "
                                       : i == 1 ? " до "
                                                : ", далі до ") +
                           symbol + " = " + TickText(chart.PlaceAxis, point.Value) +
                           " при t = " + TickText(chart.TimeAxis, point.Seconds);
        }
        description += ". ";
    }
    return TTaskChartPicture{chart, description + "Лінії сітки — через кожні " +
                                        StepText(chart.TimeAxis) + " і " +
                                        StepText(chart.PlaceAxis) + "."};
}

} // namespace velitra
