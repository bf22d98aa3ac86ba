// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Version 2's tasks solved again, apart from the generator: every answer
// worked out from the givens by their symbols, and a chart task's also
// from the points of its lines, in doubles with the units' sizes written
// out here; the topics in their order, every kind met, the speeds to find
// none of the table's, and no animal running longer than it keeps up.

#include "AnimalTable.h"
#include "race/tests/RaceFixtures.h"
#include "tasks/Tasks.h"
#include "tasks/tests/TaskFixtures.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace velitra;
using velitra::testing::ManyCodes;
using velitra::testing::Text;
using velitra::testing::UnitSize;

namespace {

constexpr int SecondVersion = 2;

bool Near(double a, double b) {
    return std::fabs(a - b) <= 1e-7 * std::max(1.0, std::fabs(b));
}

// The topic of each kind, 1..10, and the kinds version 2 draws.
const std::map<TTaskKind, int>& Topics() {
    static const std::map<TTaskKind, int> topics{
        {TTaskKind::Distance, 1},
        {TTaskKind::Time, 2},
        {TTaskKind::Speed, 3},
        {TTaskKind::Conversion, 4},
        {TTaskKind::DistanceMixed, 4},
        {TTaskKind::WhoFurther, 5},
        {TTaskKind::WhichFaster, 5},
        {TTaskKind::CoordinateVsPath, 6},
        {TTaskKind::GraphSpeed, 7},
        {TTaskKind::GraphStop, 7},
        {TTaskKind::AreaUnderVt, 7},
        {TTaskKind::AverageSpeed, 8},
        {TTaskKind::RelayEqualDistances, 8},
        {TTaskKind::AverageWithRest, 8},
        {TTaskKind::Toward, 9},
        {TTaskKind::MeetingOnChart, 9},
        {TTaskKind::CatchUp, 10},
        {TTaskKind::LateStart, 10},
    };
    return topics;
}

// How long each animal keeps up its table speed, seconds: the sprinters
// (the ostrich, the hare) five minutes, the bee and the elephant ten, the
// butterfly a quarter of an hour, the walkers and the pigeon an hour.
double LongestRun(int animal) {
    static const std::map<std::string, double> longest{
        {"Метелик", 900}, {"Бджілка", 600}, {"Черепаха", 3600}, {"Голуб", 3600},
        {"Страус", 300},  {"Зайчик", 300},  {"Вовк", 3600},     {"Слон", 600},
    };
    return longest.at(std::string(Animal(animal).Name));
}

// The animal whose table speed this is (metres per second), or 0.
int AnimalOfSpeed(double metresPerSecond) {
    for (int animal = 1; animal <= AnimalCount; ++animal) {
        if (Near(Animal(animal).Speed / 60.0, std::fabs(metresPerSecond))) {
            return animal;
        }
    }
    return 0;
}

struct TSolved {
    double Answer = 0.0;  // metres, seconds or metres per second
    int RightOption = -1; // for a task with options
};

// A task's givens by symbol, in metres, seconds or metres per second.
class TGivens {
  public:
    explicit TGivens(const TTask& task) {
        for (const TGiven& given : task.Givens) {
            values_[given.Symbol] = given.Value.Number.Value() * UnitSize(given.Value.Unit);
        }
    }
    double operator[](const std::string& symbol) const {
        const auto found = values_.find(symbol);
        if (found == values_.end()) {
            throw std::logic_error("no given " + symbol);
        }
        return found->second;
    }
    bool Has(const std::string& symbol) const { return values_.count(symbol) > 0; }

  private:
    std::map<std::string, double> values_;
};

// The answer worked out from the givens alone.
TSolved FromGivens(const TTask& task) {
    const TGivens g(task);
    const std::string& asked = task.Asked;
    switch (task.Kind) {
    case TTaskKind::Distance:
    case TTaskKind::DistanceMixed:
        return {g["v"] * g["t"]};
    case TTaskKind::Time:
        return {g["s"] / g["v"]};
    case TTaskKind::Speed:
        return {g["s"] / g["t"]};
    case TTaskKind::Conversion:
        return {g["v"]};
    case TTaskKind::WhoFurther:
        return {std::fabs(g["v₁"] - g["v₂"]) * g["t"], g["v₁"] > g["v₂"] ? 0 : 1};
    case TTaskKind::WhichFaster:
        return {std::fabs(g["s₁"] - g["s₂"]) / g["t"], g["s₁"] > g["s₂"] ? 0 : 1};
    case TTaskKind::CoordinateVsPath:
        if (g.Has("t")) { // against the axis
            return {asked == "s" ? g["v"] * g["t"] : g["x₀"] - g["v"] * g["t"]};
        }
        return {asked == "s" ? g["v"] * (g["t₁"] + g["t₂"])
                             : g["x₀"] + g["v"] * g["t₁"] - g["v"] * g["t₂"]};
    case TTaskKind::GraphSpeed:
        return {std::fabs(g["x"] - g["x₀"]) / g["t"]};
    case TTaskKind::GraphStop:
        if (asked == "v₁") {
            return {g["x₁"] / g["t₁"]};
        }
        if (asked == "v₂") {
            return {(g["x"] - g["x₁"]) / (g["t"] - g["t₂"])};
        }
        return {asked == "tзуп" ? g["t₂"] - g["t₁"] : g["x"] / g["t"]};
    case TTaskKind::AreaUnderVt:
        return {g.Has("v") ? g["v"] * g["t"] : g["v₁"] * g["t₁"] + g["v₂"] * g["t₂"]};
    case TTaskKind::AverageSpeed:
        return {(g["v₁"] * g["t₁"] + g["v₂"] * g["t₂"]) / (g["t₁"] + g["t₂"])};
    case TTaskKind::RelayEqualDistances:
        return {(g["s₁"] + g["s₂"]) / (g["s₁"] / g["v₁"] + g["s₂"] / g["v₂"])};
    case TTaskKind::AverageWithRest:
        return {(g["v₁"] * g["t₁"] + g["v₂"] * g["t₂"]) / (g["t₁"] + g["tзуп"] + g["t₂"])};
    case TTaskKind::Toward:
    case TTaskKind::CatchUp: {
        const bool toward = task.Kind == TTaskKind::Toward;
        const double time = g["l"] / (toward ? g["v₁"] + g["v₂"] : g["v₁"] - g["v₂"]);
        return {asked == "t" ? time : g["v₁"] * time};
    }
    case TTaskKind::MeetingOnChart: {
        const double time = (g["x₀₂"] - g["x₀₁"]) / (g["v₁"] + g["v₂"]);
        return {asked == "t" ? time : g["x₀₁"] + g["v₁"] * time};
    }
    case TTaskKind::LateStart:
        break;
    }
    const double gap = (g.Has("l") ? g["l"] : 0.0) + g["v₂"] * g["Δt"];
    const double time = gap / (g["v₁"] - g["v₂"]);
    return {asked == "t" ? time : g["v₁"] * time};
}

double Slope(const TChartPoint& a, const TChartPoint& b) {
    return (b.Value - a.Value) / (b.Seconds - a.Seconds);
}

// The area under a line from t = 0 to `until`, seconds: metres under v(t).
double AreaUntil(const TChartLine& line, double until) {
    double area = 0.0;
    for (std::size_t i = 1; i < line.Points.size(); ++i) {
        const TChartPoint& a = line.Points[i - 1];
        const TChartPoint& b = line.Points[i];
        const double to = std::min(b.Seconds, until);
        if (to > a.Seconds) {
            const double valueThere = a.Value + Slope(a, b) * (to - a.Seconds);
            area += (a.Value + valueThere) / 2 * (to - a.Seconds);
        }
    }
    return area;
}

// The answer read off the chart's lines, for the kinds drawn on one.
TSolved FromChart(const TTask& task) {
    const TTaskChart& chart = *task.Chart;
    const std::vector<TChartPoint>& first = chart.Lines.at(0).Points;
    switch (task.Kind) {
    case TTaskKind::GraphSpeed:
        return {std::fabs(Slope(first.front(), first.back()))};
    case TTaskKind::GraphStop: {
        // The line: moving, standing (level), moving again.
        if (first.size() != 4 || first[1].Value != first[2].Value) {
            throw std::logic_error("not a line with one stop");
        }
        if (task.Asked == "v₁") {
            return {Slope(first[0], first[1])};
        }
        if (task.Asked == "v₂") {
            return {Slope(first[2], first[3])};
        }
        return {task.Asked == "tзуп" ? first[2].Seconds - first[1].Seconds
                                     : Slope(first.front(), first.back())};
    }
    case TTaskKind::AreaUnderVt:
        return {AreaUntil(chart.Lines.at(0), chart.ShadedUntil)};
    case TTaskKind::WhichFaster: {
        const std::vector<TChartPoint>& second = chart.Lines.at(1).Points;
        const double v1 = Slope(first.front(), first.back());
        const double v2 = Slope(second.front(), second.back());
        return {std::fabs(v1 - v2), v1 > v2 ? 0 : 1};
    }
    case TTaskKind::MeetingOnChart: {
        const std::vector<TChartPoint>& second = chart.Lines.at(1).Points;
        const double v1 = Slope(first.front(), first.back());
        const double v2 = Slope(second.front(), second.back());
        const double time = (second.front().Value - first.front().Value) / (v1 - v2);
        return {task.Asked == "t" ? time : first.front().Value + v1 * time};
    }
    default:
        break;
    }
    throw std::logic_error("a kind not read off a chart");
}

bool OnTick(const TAxisScale& axis, double value) {
    return std::any_of(axis.Ticks.begin(), axis.Ticks.end(),
                       [value](double tick) { return Near(tick, value); });
}

// How long each animal of the task moves, seconds: the animals are told
// by their table speeds, which no mover of version 2 shares.
std::vector<std::pair<int, double>> AnimalRuns(const TTask& task) {
    std::vector<std::pair<int, double>> runs;
    if (task.Chart) {
        for (const TChartLine& line : task.Chart->Lines) {
            // Its first stretch: a mover that changes speed on the way
            // starts at its own.
            const double speed = task.Chart->Shows == TChartQuantity::Place
                                     ? Slope(line.Points[0], line.Points[1])
                                     : line.Points[0].Value;
            runs.push_back({AnimalOfSpeed(speed), task.Chart->SpanSeconds});
        }
        return runs;
    }
    const TGivens g(task);
    const auto add = [&runs](double speed, double seconds) {
        runs.push_back({AnimalOfSpeed(speed), seconds});
    };
    switch (task.Kind) {
    case TTaskKind::Distance:
    case TTaskKind::DistanceMixed:
    case TTaskKind::Speed:
        add(g.Has("v") ? g["v"] : g["s"] / g["t"], g["t"]);
        break;
    case TTaskKind::Time:
        add(g["v"], g["s"] / g["v"]);
        break;
    case TTaskKind::WhoFurther:
        add(g["v₁"], g["t"]);
        add(g["v₂"], g["t"]);
        break;
    case TTaskKind::CoordinateVsPath:
        add(g["v"], g.Has("t") ? g["t"] : g["t₁"] + g["t₂"]);
        break;
    case TTaskKind::AverageSpeed:
    case TTaskKind::AverageWithRest:
        add(g["v₁"], g["t₁"]);
        add(g["v₂"], g["t₂"]);
        break;
    case TTaskKind::RelayEqualDistances:
        add(g["v₁"], g["s₁"] / g["v₁"]);
        add(g["v₂"], g["s₂"] / g["v₂"]);
        break;
    case TTaskKind::Toward:
    case TTaskKind::CatchUp: {
        const double time = FromGivens(task).Answer;
        const double seconds = task.Asked == "t" ? time : time / g["v₁"];
        add(g["v₁"], seconds);
        add(g["v₂"], seconds);
        break;
    }
    case TTaskKind::LateStart: {
        const double after =
            task.Asked == "t" ? FromGivens(task).Answer : FromGivens(task).Answer / g["v₁"];
        add(g["v₁"], after);
        add(g["v₂"], after + g["Δt"]);
        break;
    }
    default:
        break;
    }
    return runs;
}

// A value in a unit written to `decimals` places with a decimal comma, as
// a pupil rounds it: a half away from zero.
std::string Typed(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    return QString::number(rounded, 'f', decimals).replace('.', ',').toStdString();
}

} // namespace

class TestTaskSolver : public QObject {
    Q_OBJECT

  private slots:
    // Every set of 200 codes × 40 pupils, solved again.
    void everyAnswerSolvedAgain() {
        int checked = 0;
        for (const TClassCode& code : ManyCodes()) {
            for (int pupil = 1; pupil <= MaxPupils; ++pupil) {
                const std::vector<TTask> tasks = MakeTaskSet(code, pupil, 1, SecondVersion);
                QCOMPARE(int(tasks.size()), TasksPerSet);
                for (std::size_t i = 0; i < tasks.size(); ++i) {
                    CheckTask(tasks[i], int(i) + 1,
                              Text(code.Shown) + " № " + QString::number(pupil) + ", " +
                                  QString::number(i + 1) + ": " + Text(tasks[i].Question) + " → " +
                                  Text(AnswerText(tasks[i])));
                    if (QTest::currentTestFailed()) {
                        return;
                    }
                    ++checked;
                }
            }
        }
        QCOMPARE(checked, 200 * MaxPupils * TasksPerSet);
    }

    // Among the 30 pupils of one class's key, every kind of version 2.
    void everyKindInOneKey() {
        std::set<TTaskKind> seen;
        for (int pupil = 1; pupil <= 30; ++pupil) {
            for (const TTask& task : MakeTaskSet(ReadClassCode("7-Б").Code, pupil, 1, 2)) {
                seen.insert(task.Kind);
            }
        }
        for (const auto& [kind, topic] : Topics()) {
            QVERIFY2(seen.count(kind) == 1, TaskKindText(kind).data());
        }
    }

  private:
    void CheckTask(const TTask& task, int topic, const QString& what) {
        const auto found = Topics().find(task.Kind);
        QVERIFY2(found != Topics().end() && found->second == topic, qPrintable(what));
        // The answer: worked out again, exactly the stated one to its
        // precision.
        const TSolved solved = FromGivens(task);
        const int decimals = RoundingDecimals(task.Rounding);
        const double inUnit = solved.Answer / UnitSize(task.Answer.Unit);
        const double scaled = inUnit * std::pow(10.0, decimals);
        QVERIFY2(Near(scaled, std::round(scaled)), qPrintable(what));
        QVERIFY2(std::llround(scaled) * std::llround(std::pow(10.0, 2 - decimals)) ==
                     task.Answer.Number.Hundredths,
                 qPrintable(what));
        QVERIFY2(task.Answer.Number.Hundredths > 0, qPrintable(what));
        QCOMPARE(solved.RightOption, task.RightOption);
        QCOMPARE(task.Options.size(), std::size_t(task.RightOption < 0 ? 0 : 2));
        QVERIFY2(CheckAnswer(task, DecimalText(task.Answer.Number), task.Answer.Unit,
                             task.RightOption) == TVerdict::Right,
                 qPrintable(what));
        if (task.Chart) {
            CheckChart(task, solved, what);
        }
        // A speed to find in topics 3 and 7 is the mover's own.
        if ((topic == 3 || topic == 7) && QuantityOf(task.Answer.Unit) == TQuantity::Speed) {
            QVERIFY2(AnimalOfSpeed(solved.Answer) == 0, qPrintable(what));
        }
        for (const auto& [animal, seconds] : AnimalRuns(task)) {
            QVERIFY2(animal == 0 || seconds <= LongestRun(animal) + 1e-9, qPrintable(what));
        }
        CheckSlips(task, what);
    }

    void CheckChart(const TTask& task, const TSolved& solved, const QString& what) {
        const TTaskChart& chart = *task.Chart;
        const bool velocity = chart.Shows == TChartQuantity::Velocity;
        QCOMPARE(velocity, task.Kind == TTaskKind::AreaUnderVt);
        QCOMPARE(chart.Lines.size(), std::size_t(task.Kind == TTaskKind::WhichFaster ||
                                                         task.Kind == TTaskKind::MeetingOnChart
                                                     ? 2
                                                     : 1));
        for (const TChartLine& line : chart.Lines) {
            QVERIFY(!line.Name.empty());
            QVERIFY(line.Points.size() >= 2);
            for (const TChartPoint& point : line.Points) {
                QVERIFY2(OnTick(chart.TimeAxis, point.Seconds), qPrintable(what));
                QVERIFY2(OnTick(chart.PlaceAxis, point.Value), qPrintable(what));
            }
            QCOMPARE(line.Points.front().Seconds, 0.0);
            QCOMPARE(line.Points.back().Seconds, chart.SpanSeconds);
        }
        QVERIFY2(OnTick(chart.TimeAxis, chart.ReadTime), qPrintable(what));
        QVERIFY2(OnTick(chart.PlaceAxis, chart.ReadPlace), qPrintable(what));
        if (velocity) {
            QVERIFY2(OnTick(chart.TimeAxis, chart.ShadedUntil), qPrintable(what));
            // Room above the lines: none lies on the chart's top edge.
            for (const TChartLine& line : chart.Lines) {
                for (const TChartPoint& point : line.Points) {
                    QVERIFY2(point.Value < chart.PlaceAxis.High, qPrintable(what));
                }
            }
            QCOMPARE(Text(chart.PlaceAxis.Unit.Name),
                     chart.TimeAxis.Unit.Size == 1 ? "м/с" : "м/хв");
        } else {
            QCOMPARE(chart.ShadedUntil, 0.0);
            QCOMPARE(Text(chart.PlaceAxis.Unit.Name), "м");
        }
        if (task.Kind == TTaskKind::MeetingOnChart) {
            // Where they meet is a grid crossing the pupil reads.
            const TGivens g(task);
            const double time = (g["x₀₂"] - g["x₀₁"]) / (g["v₁"] + g["v₂"]);
            QVERIFY2(OnTick(chart.TimeAxis, time), qPrintable(what));
            QVERIFY2(OnTick(chart.PlaceAxis, g["v₁"] * time), qPrintable(what));
            // Inside the chart, the lines going on past it: a meeting at the
            // chart's end would be where both lines stop, and their names meet.
            QVERIFY2(time < chart.SpanSeconds, qPrintable(what));
        }
        const TSolved read = FromChart(task);
        QVERIFY2(Near(read.Answer, solved.Answer), qPrintable(what));
        QCOMPARE(read.RightOption, solved.RightOption);
    }

    // The slips the kinds are about: averaging the two speeds is caught,
    // and the coordinate's change taken for the path is wrong.
    void CheckSlips(const TTask& task, const QString& what) {
        const int decimals = RoundingDecimals(task.Rounding);
        const TGivens g(task);
        if (task.Kind == TTaskKind::RelayEqualDistances ||
            task.Kind == TTaskKind::AverageWithRest) {
            // The two speeds are given in the answer's unit: their mean is
            // taken there, exactly, as the pupil takes it.
            double mean = 0.0;
            for (const TGiven& given : task.Givens) {
                if (given.Symbol == "v₁" || given.Symbol == "v₂") {
                    QCOMPARE(given.Value.Unit, task.Answer.Unit);
                    mean += given.Value.Number.Value() / 2;
                }
            }
            const std::string typed = Typed(mean, decimals);
            if (typed != Typed(task.Answer.Number.Value(), decimals)) {
                QVERIFY2(CheckAnswer(task, typed, task.Answer.Unit) == TVerdict::SpeedsAveraged,
                         qPrintable(what + " as " + Text(typed)));
            }
        }
        if (task.Kind == TTaskKind::CoordinateVsPath && task.Asked == "s") {
            // Against the axis the change is the path with a minus; there
            // and back it is the two legs' difference, either way round.
            const bool against = g.Has("t");
            const double change = against ? -g["v"] * g["t"] : g["v"] * (g["t₁"] - g["t₂"]);
            for (const double slip : {change, against ? change : -change}) {
                const std::string typed = Typed(slip / UnitSize(task.Answer.Unit), decimals);
                QVERIFY2(IsWrong(CheckAnswer(task, typed, task.Answer.Unit)),
                         qPrintable(what + " as " + Text(typed)));
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestTaskSolver)
#include "tst_tasksolver.moc"
