// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "AnimalTable.h"
#include "race/RaceUnits.h"
#include "tasks/TaskParts.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// The graph task: a speed read off a chart of x(t) whose grid crosses the
// line where it is read.

namespace velitra::task_parts {

bool IsTick(const TAxisScale& axis, double value) {
    for (const double tick : axis.Ticks) {
        if (std::fabs(tick - value) <= 1e-9 * std::max(1.0, std::fabs(value))) {
            return true;
        }
    }
    return false;
}

double ChartValue(TRatio base) {
    return static_cast<double>(base.Num) / static_cast<double>(base.Den);
}

TUnit ChartTimeUnit(const TTaskChart& chart) {
    return chart.TimeAxis.Unit.Size == 60 ? Minute : Second;
}

TUnit ChartSpeedUnit(const TTaskChart& chart) {
    return *SpeedUnit(Metre, ChartTimeUnit(chart));
}

std::optional<TTaskChart> LinesChart(TChartQuantity shows, double span,
                                     std::vector<TChartLine> lines) {
    TTaskChart chart;
    chart.SpanSeconds = span;
    chart.Shows = shows;
    chart.TimeAxis = ChooseAxis(TAxisQuantity::Time, 0.0, span, ChartTimeTicks);
    // A v(t) axis is numbered in metres per the time axis's unit, so that
    // an area under it is in metres; its ticks stay in metres per second.
    const bool velocity = shows == TChartQuantity::Velocity;
    const double scale = velocity ? chart.TimeAxis.Unit.Size : 1.0;
    double low = 0.0;
    double high = 0.0;
    for (const TChartLine& line : lines) {
        for (const TChartPoint& point : line.Points) {
            low = std::min(low, point.Value * scale);
            high = std::max(high, point.Value * scale);
        }
    }
    // Room above a v(t) line: at the axis's top it would lie on the chart's
    // edge, where a pupil does not see it as a line.
    const double room = velocity ? 1.2 : 1.0;
    TAxisScale upright = ChooseAxis(TAxisQuantity::Place, low, high * room, ChartPlaceTicks);
    if (!IsTick(chart.TimeAxis, span) || upright.Unit.Size != 1) {
        return std::nullopt;
    }
    for (const TChartLine& line : lines) {
        for (const TChartPoint& point : line.Points) {
            if (!IsTick(chart.TimeAxis, point.Seconds) || !IsTick(upright, point.Value * scale)) {
                return std::nullopt;
            }
        }
    }
    if (velocity) {
        upright.Unit.Name = VelocityUnitName(chart.TimeAxis.Unit);
        for (double& tick : upright.Ticks) {
            tick /= scale;
        }
        upright.Low = upright.Ticks.front();
        upright.High = upright.Ticks.back();
    }
    chart.PlaceAxis = std::move(upright);
    chart.Lines = std::move(lines);
    return chart;
}

namespace {

// The speed of a body read off its line of x(t) over `span` seconds, from
// `halves` half-runs up (rightwards from the start, leftwards towards it),
// in a unit drawn last.
std::optional<TTask> GraphSpeedOf(TTaskRandom& random, const TBody& body, int span, bool right,
                                  int halves) {
    const TRatio run = body.Speed * Ratio(span); // metres
    const TRatio start = run * Ratio(halves, 2);
    if (run.Den != 1 || start.Den != 1) {
        return std::nullopt;
    }
    const TRatio end = right ? start + run : start - run;
    const double x0 = static_cast<double>(start.Num);
    const double x1 = static_cast<double>(end.Num);
    std::optional<TTaskChart> chart = LinesChart(
        TChartQuantity::Place, span, {{body.Name, body.Animal, {{0.0, x0}, {double(span), x1}}}});
    if (!chart) {
        return std::nullopt;
    }
    chart->ReadTime = span;
    chart->ReadPlace = x1;
    const TUnit timeUnit = ChartTimeUnit(*chart);
    const std::optional<TMeasure> time = ExactIn(Ratio(span), timeUnit);
    const std::optional<TMeasure> working = ExactIn(body.Speed, ChartSpeedUnit(*chart));
    const TUnit asked = random.Pick(UnitsOf(TQuantity::Speed));
    const std::optional<TMeasure> answer = ExactIn(body.Speed, asked);
    if (!time || !working || !answer) {
        return std::nullopt;
    }
    const TMeasure startMeasure = Measure(start.Num * 100, Metre);
    const TMeasure endMeasure = Measure(end.Num * 100, Metre);
    TTask task;
    task.Kind = TTaskKind::GraphSpeed;
    task.Question = "На графіку показано, як змінювалася з часом координата " + body.Genitive +
                    ". За графіком визначте, з якою швидкістю " + Pronoun(body) + " " + body.Moved +
                    ". " + AnswerDemand(*answer);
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
    task.Chart = std::move(chart);
    return task;
}

} // namespace

TUnit SpeedUnitForSpan(int span) {
    return AxisUnit(TAxisQuantity::Time, span).Size == 60 ? MetrePerMinute : MetrePerSecond;
}

std::optional<TTask> TryGraphSpeed(TTaskRandom& random) {
    const int animal = random.Between(1, AnimalCount);
    const bool right = random.Below(2) == 0;
    const int span = random.Pick(ChartSpans);
    const int halves = right ? random.Between(0, 2) : random.Between(2, 4);
    std::optional<TTask> task = GraphSpeedOf(random, AnimalBody(animal), span, right, halves);
    if (task) {
        task->Race = TRace{{animal, task->Chart->Lines[0].Points[0].Value,
                            right ? TDirection::Right : TDirection::Left}};
    }
    return task;
}

std::optional<TTask> TryMoverGraphSpeed(TTaskRandom& random) {
    const int span = random.Pick(ChartSpans);
    const TBody body = DrawMover(random, SpeedUnitForSpan(span));
    const bool right = random.Below(2) == 0;
    const int halves = right ? random.Between(0, 2) : random.Between(2, 4);
    if (!Keeps(body, Ratio(span))) {
        return std::nullopt;
    }
    return GraphSpeedOf(random, body, span, right, halves);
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
    if (chart.ShadedUntil > 0.0) {
        description += "Зафарбовано площу під лінією від t = " + TickText(chart.TimeAxis, 0.0) +
                       " до t = " + TickText(chart.TimeAxis, chart.ShadedUntil) + ". ";
    }
    return TTaskChartPicture{chart, description + "Лінії сітки — через кожні " +
                                        StepText(chart.TimeAxis) + " і " +
                                        StepText(chart.PlaceAxis) + "."};
}

} // namespace velitra
