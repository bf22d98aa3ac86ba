// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tasks/Tasks.h"

#include "AnimalTable.h"
#include "NumberText.h"
#include "race/RaceText.h"
#include "tasks/TaskRandom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <tuple>

namespace velitra {

namespace {

// Exact arithmetic for building tasks: a fraction of 64-bit whole numbers,
// kept in lowest terms with a positive denominator. The tasks' numbers stay
// far below where it could overflow (metres and seconds of an hour's run).
struct TRatio {
    std::int64_t Num = 0;
    std::int64_t Den = 1;
};

TRatio Ratio(std::int64_t num, std::int64_t den = 1) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const std::int64_t divisor = std::gcd(num, den);
    return divisor == 0 ? TRatio{0, 1} : TRatio{num / divisor, den / divisor};
}

TRatio operator+(TRatio a, TRatio b) {
    return Ratio(a.Num * b.Den + b.Num * a.Den, a.Den * b.Den);
}
TRatio operator-(TRatio a, TRatio b) {
    return Ratio(a.Num * b.Den - b.Num * a.Den, a.Den * b.Den);
}
TRatio operator*(TRatio a, TRatio b) {
    const TRatio left = Ratio(a.Num, b.Den);
    const TRatio right = Ratio(b.Num, a.Den);
    return Ratio(left.Num * right.Num, left.Den * right.Den);
}
TRatio operator/(TRatio a, TRatio b) {
    return a * Ratio(b.Den, b.Num);
}
bool operator<(TRatio a, TRatio b) {
    return a.Num * b.Den < b.Num * a.Den;
}

// Speeds are kept in metres per second, distances in metres, times in seconds.
struct TUnitInfo {
    TQuantity Quantity;
    std::string_view Name;
    std::string_view InUnit; // "в метрах": how a question names the unit of its answer
    TRatio Size;             // metres, seconds, or metres per second
    TUnit Distance;          // a speed's units: the distance over the time
    TUnit Time;
};

constexpr TUnit Metre = TUnit::Metre;
constexpr TUnit Kilometre = TUnit::Kilometre;
constexpr TUnit Second = TUnit::Second;
constexpr TUnit Minute = TUnit::Minute;
constexpr TUnit Hour = TUnit::Hour;
constexpr TUnit MetrePerSecond = TUnit::MetrePerSecond;
constexpr TUnit MetrePerMinute = TUnit::MetrePerMinute;
constexpr TUnit KilometrePerHour = TUnit::KilometrePerHour;

const TUnitInfo& Info(TUnit unit) {
    static const std::array<TUnitInfo, 8> table{{
        {TQuantity::Distance, "м", "в метрах", {1, 1}, Metre, Second},
        {TQuantity::Distance, "км", "в кілометрах", {1000, 1}, Kilometre, Second},
        {TQuantity::Time, "с", "в секундах", {1, 1}, Metre, Second},
        {TQuantity::Time, "хв", "у хвилинах", {60, 1}, Metre, Minute},
        {TQuantity::Time, "год", "в годинах", {3600, 1}, Metre, Hour},
        {TQuantity::Speed, "м/с", "в м/с", {1, 1}, Metre, Second},
        {TQuantity::Speed, "м/хв", "в м/хв", {1, 60}, Metre, Minute},
        {TQuantity::Speed, "км/год", "в км/год", {5, 18}, Kilometre, Hour},
    }};
    return table.at(static_cast<std::size_t>(unit));
}

// The speed whose units are this distance over this time, where there is one.
std::optional<TUnit> SpeedUnit(TUnit distance, TUnit time) {
    for (const TUnit unit : UnitsOf(TQuantity::Speed)) {
        if (Info(unit).Distance == distance && Info(unit).Time == time) {
            return unit;
        }
    }
    return std::nullopt;
}

TRatio ToBase(const TMeasure& measure) {
    return Ratio(measure.Number.Hundredths, 100) * Info(measure.Unit).Size;
}

TRatio InUnit(TRatio base, TUnit unit) {
    return base / Info(unit).Size;
}

// The value in the unit, when it has at most two decimals there.
std::optional<TMeasure> ExactIn(TRatio base, TUnit unit) {
    const TRatio hundredths = InUnit(base, unit) * Ratio(100);
    if (hundredths.Den != 1) {
        return std::nullopt;
    }
    return TMeasure{{hundredths.Num}, unit};
}

TMeasure Measure(std::int64_t hundredths, TUnit unit) {
    return {{hundredths}, unit};
}

// An animal's table speed, metres per second.
TRatio AnimalSpeed(int animal) {
    return Ratio(Animal(animal).Speed, 60);
}

std::optional<TMeasure> SpeedIn(int animal, TUnit unit) {
    return ExactIn(AnimalSpeed(animal), unit);
}

TRounding RoundingOf(TDecimal number) {
    if (number.Hundredths % 100 == 0) {
        return TRounding::Whole;
    }
    return number.Hundredths % 10 == 0 ? TRounding::Tenths : TRounding::Hundredths;
}

std::string Name(int animal) {
    return std::string(Animal(animal).Name);
}

std::string Pronoun(int animal) {
    return AnimalWords(animal).Feminine ? "вона" : "він";
}

std::string Text(const TMeasure& measure) {
    return MeasureText(measure);
}

std::string GivenText(const TGiven& given) {
    return given.Symbol + " = " + MeasureText(given.Value);
}

// "Відповідь дайте в метрах з точністю до цілих."
std::string AnswerDemand(const TMeasure& answer) {
    return "Відповідь дайте " + std::string(Info(answer.Unit).InUnit) + " " +
           std::string(RoundingText(RoundingOf(answer.Number))) + ".";
}

// "v = 79,2 км/год = 79,2 · 1000 / 60 м/хв = 1320 м/хв": a measure in
// another unit, its factors written out. Only for a conversion that is exact.
std::string ConversionText(const std::string& symbol, const TMeasure& from, const TMeasure& to) {
    std::string factors;
    const auto factor = [&factors](TRatio ratio) {
        if (ratio.Num == ratio.Den) {
            return;
        }
        factors += ratio.Den == 1 ? " · " + std::to_string(ratio.Num)
                   : ratio.Num == 1
                       ? " / " + std::to_string(ratio.Den)
                       : " · " + std::to_string(ratio.Num) + " / " + std::to_string(ratio.Den);
    };
    const TUnitInfo& a = Info(from.Unit);
    const TUnitInfo& b = Info(to.Unit);
    if (a.Quantity == TQuantity::Speed) {
        factor(Info(a.Distance).Size / Info(b.Distance).Size);
        factor(Info(b.Time).Size / Info(a.Time).Size);
    } else {
        factor(a.Size / b.Size);
    }
    return symbol + " = " + Text(from) + " = " + DecimalText(from.Number) + factors + " " +
           std::string(b.Name) + " = " + Text(to);
}

std::string AnswerLine(const std::string& symbol, const TMeasure& answer) {
    return "Відповідь: " + symbol + " = " + Text(answer) + ".";
}

// The solution's opening: the givens, what is asked, the formula.
std::vector<std::string> SolutionStart(const std::vector<TGiven>& givens, const std::string& asked,
                                       const std::string& formula) {
    std::string given = "Дано: ";
    for (std::size_t i = 0; i < givens.size(); ++i) {
        given += (i == 0 ? "" : ", ") + GivenText(givens[i]);
    }
    return {given, "Знайти: " + asked, "Розв’язання: " + formula};
}

} // namespace

TQuantity QuantityOf(TUnit unit) {
    return Info(unit).Quantity;
}

std::string_view UnitName(TUnit unit) {
    return Info(unit).Name;
}

std::span<const TUnit> UnitsOf(TQuantity quantity) {
    static constexpr TUnit distances[] = {Metre, Kilometre};
    static constexpr TUnit times[] = {Second, Minute, Hour};
    static constexpr TUnit speeds[] = {MetrePerSecond, MetrePerMinute, KilometrePerHour};
    switch (quantity) {
    case TQuantity::Distance:
        return distances;
    case TQuantity::Time:
        return times;
    case TQuantity::Speed:
        break;
    }
    return speeds;
}

std::string DecimalText(TDecimal number) {
    return DecimalText(number.Value(), 2);
}

std::string MeasureText(const TMeasure& measure) {
    return DecimalText(measure.Number) + " " + std::string(UnitName(measure.Unit));
}

int RoundingDecimals(TRounding rounding) {
    return static_cast<int>(rounding);
}

std::string_view RoundingText(TRounding rounding) {
    switch (rounding) {
    case TRounding::Whole:
        return "з точністю до цілих";
    case TRounding::Tenths:
        return "з точністю до десятих";
    case TRounding::Hundredths:
        break;
    }
    return "з точністю до сотих";
}

std::string GivensText(const TTask& task) {
    std::string text = "Дано: ";
    for (std::size_t i = 0; i < task.Givens.size(); ++i) {
        text += (i == 0 ? "" : ", ") + GivenText(task.Givens[i]);
    }
    return text;
}

std::string AnswerText(const TTask& task) {
    const std::string value = task.Asked + " = " + MeasureText(task.Answer);
    if (task.RightOption < 0) {
        return value;
    }
    return task.Options.at(static_cast<std::size_t>(task.RightOption)) + "; " + value;
}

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

TMeasure FriendlyTime(TTaskRandom& random, TUnit unit) {
    return Measure(random.Pick(FriendlyTimes(unit)), unit);
}

// Whole minutes, for the tasks with two animals.
TMeasure WholeMinutes(TTaskRandom& random, int low, int high) {
    return Measure(std::int64_t{random.Between(low, high)} * 100, Minute);
}

int OtherAnimal(TTaskRandom& random, int animal) {
    const int other = random.Between(1, AnimalCount - 1);
    return other >= animal ? other + 1 : other;
}

// The units of s = v·t: the speed's, the time's and the distance's.
struct TMotionUnits {
    TUnit Speed;
    TUnit Time;
    TUnit Distance;
};

// Units that go together: the speed's distance over the time's unit.
constexpr TMotionUnits MatchingUnits[] = {
    {MetrePerMinute, Minute, Metre},
    {MetrePerSecond, Second, Metre},
    {KilometrePerHour, Hour, Kilometre},
};

// Units a pupil first has to bring together.
constexpr TMotionUnits MixedUnits[] = {
    {KilometrePerHour, Minute, Metre}, {MetrePerSecond, Minute, Metre},
    {MetrePerMinute, Hour, Kilometre}, {MetrePerMinute, Second, Metre},
    {KilometrePerHour, Second, Metre}, {MetrePerSecond, Hour, Kilometre},
};

// "1 км = 1000 м": how the larger of two units of one quantity holds the smaller.
std::string RelationText(TUnit a, TUnit b) {
    if (Info(b).Size < Info(a).Size) {
        std::swap(a, b);
    }
    const TRatio times = Info(b).Size / Info(a).Size;
    return "1 " + std::string(UnitName(b)) + " = " + std::to_string(times.Num) + " " +
           std::string(UnitName(a));
}

std::optional<TTask> TryDistance(TTaskRandom& random, std::span<const TMotionUnits> choices,
                                 TTaskKind kind) {
    const int animal = random.Between(1, AnimalCount);
    const TMotionUnits units = random.Pick(choices);
    const TMeasure time = FriendlyTime(random, units.Time);
    const std::optional<TMeasure> speed = SpeedIn(animal, units.Speed);
    const std::optional<TUnit> working = SpeedUnit(units.Distance, units.Time);
    const std::optional<TMeasure> workingSpeed = working ? SpeedIn(animal, *working) : std::nullopt;
    const std::optional<TMeasure> distance =
        ExactIn(AnimalSpeed(animal) * ToBase(time), units.Distance);
    if (!speed || !workingSpeed || !distance) {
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

// Time from distance and speed, or speed from distance and time, in
// matching units.
std::optional<TTask> TryTimeOrSpeed(TTaskRandom& random, TTaskKind kind) {
    const int animal = random.Between(1, AnimalCount);
    const TMotionUnits units = random.Pick(MatchingUnits);
    const TMeasure time = FriendlyTime(random, units.Time);
    const std::optional<TMeasure> speed = SpeedIn(animal, units.Speed);
    const std::optional<TMeasure> distance =
        ExactIn(AnimalSpeed(animal) * ToBase(time), units.Distance);
    if (!speed || !distance) {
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
        task.Question = Name(animal) + " за " + Text(time) + " " + std::string(words.Covered) +
                        " " + Text(*distance) + ". З якою швидкістю " + Pronoun(animal) + " " +
                        std::string(words.Moved) + "? " + AnswerDemand(*speed);
        task.Givens = {{"s", *distance}, {"t", time}};
        task.Asked = "v";
        task.Answer = *speed;
        task.Solution = SolutionStart(task.Givens, "v", "v = s / t");
        task.Solution.push_back("v = " + Text(*distance) + " / " + Text(time) + " = " +
                                Text(*speed));
    }
    task.Solution.push_back(AnswerLine(task.Asked, task.Answer));
    return task;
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

std::optional<TTask> TryWhoFurther(TTaskRandom& random) {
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
    if (firstUnit == secondUnit || !v1 || !v2 || !gap) {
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

std::optional<TTask> TryAverageSpeed(TTaskRandom& random) {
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
    if (!average) {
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
    task.Chart = chart;
    return task;
}

// A distance in metres, in kilometres from 10 km where that is exact.
TMeasure DistanceMeasure(TRatio metres) {
    const std::optional<TMeasure> kilometres = ExactIn(metres, Kilometre);
    if (kilometres && !(metres < Ratio(10000))) {
        return *kilometres;
    }
    return *ExactIn(metres, Metre);
}

std::optional<TTask> TryMeeting(TTaskRandom& random, TTaskKind kind) {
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
    if (gap.Den != 1 || run.Den != 1) {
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

std::vector<TTask> MakeTaskSet(const TClassCode& code, int pupil) {
    TTaskRandom random(TaskSeed(code.Key, pupil, GeneratorVersion));
    std::vector<TTask> tasks;
    tasks.push_back(Draw([&] { return TryDistance(random, MatchingUnits, TTaskKind::Distance); }));
    tasks.push_back(Draw([&] { return TryTimeOrSpeed(random, TTaskKind::Time); }));
    tasks.push_back(Draw([&] { return TryTimeOrSpeed(random, TTaskKind::Speed); }));
    tasks.push_back(Draw([&] { return TryConversion(random); }));
    tasks.push_back(
        Draw([&] { return TryDistance(random, MixedUnits, TTaskKind::DistanceMixed); }));
    tasks.push_back(Draw([&] { return TryWhoFurther(random); }));
    tasks.push_back(Draw([&] { return TryAverageSpeed(random); }));
    tasks.push_back(Draw([&] { return TryGraphSpeed(random); }));
    tasks.push_back(Draw([&] { return TryMeeting(random, TTaskKind::Toward); }));
    tasks.push_back(Draw([&] { return TryMeeting(random, TTaskKind::CatchUp); }));
    return tasks;
}

namespace {

// A typed number rounded half away from zero to `decimals` places, as a
// whole count of those places; nothing when it is too large to matter (more
// than 15 digits before the point).
std::optional<std::int64_t> TypedInSteps(const TTypedNumber& typed, int decimals) {
    const std::size_t significant = typed.Whole.find_first_not_of('0');
    const std::string whole =
        significant == std::string::npos ? std::string() : typed.Whole.substr(significant);
    if (whole.size() > 15) {
        return std::nullopt;
    }
    std::int64_t steps = 0;
    for (const char c : whole) {
        steps = steps * 10 + (c - '0');
    }
    std::string fraction = typed.Fraction;
    fraction.resize(static_cast<std::size_t>(decimals) + 1, '0');
    for (int i = 0; i < decimals; ++i) {
        steps = steps * 10 + (fraction[static_cast<std::size_t>(i)] - '0');
    }
    if (fraction.back() >= '5') {
        ++steps;
    }
    return typed.Negative ? -steps : steps;
}

std::int64_t PowerOfTen(int exponent) {
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= 10;
    }
    return power;
}

// The answer in a unit of its quantity, rounded half away from zero to
// `decimals` places, as a whole count of those places.
std::int64_t AnswerInSteps(const TTask& task, TUnit unit, int decimals) {
    const TRatio steps = InUnit(ToBase(task.Answer), unit) * Ratio(PowerOfTen(decimals));
    const std::int64_t magnitude = (2 * std::abs(steps.Num) + steps.Den) / (2 * steps.Den);
    return steps.Num < 0 ? -magnitude : magnitude;
}

} // namespace

TVerdict CheckAnswer(const TTask& task, std::string_view text, std::optional<TUnit> picked,
                     int option) {
    // What the pupil typed is told first, then what is left to pick.
    const TTypedNumber typed = ReadTypedNumber(text);
    if (typed.Problem == TTypedNumberProblem::Empty) {
        return TVerdict::Empty;
    }
    if (typed.Problem != TTypedNumberProblem::None) {
        return TVerdict::NotANumber;
    }
    if (!picked) {
        return TVerdict::NoUnit;
    }
    const TUnit unit = *picked;
    if (!task.Options.empty() && (option < 0 || option >= std::ssize(task.Options))) {
        return TVerdict::NoChoice;
    }
    const int decimals = RoundingDecimals(task.Rounding);
    const std::optional<std::int64_t> steps = TypedInSteps(typed, decimals);
    if (!steps) {
        return TVerdict::Wrong;
    }
    const TUnit asked = task.Answer.Unit;
    const bool rightForAsked = *steps == AnswerInSteps(task, asked, decimals);
    if (unit == asked) {
        return rightForAsked && option == task.RightOption ? TVerdict::Right : TVerdict::Wrong;
    }
    // The number asked for with another unit picked, or the answer in the
    // unit picked (but not a number that only rounds to nothing there).
    const bool sameQuantity = QuantityOf(unit) == QuantityOf(asked);
    const std::int64_t inPicked = sameQuantity ? AnswerInSteps(task, unit, decimals) : 0;
    const bool rightForPicked = sameQuantity && inPicked != 0 && *steps == inPicked;
    return rightForAsked || rightForPicked ? TVerdict::WrongUnit : TVerdict::Wrong;
}

bool SpendsTry(TVerdict verdict) {
    return verdict == TVerdict::Right || verdict == TVerdict::Wrong ||
           verdict == TVerdict::WrongUnit;
}

std::string VerdictText(const TTask& task, TVerdict verdict) {
    switch (verdict) {
    case TVerdict::Right:
        return "Правильно!";
    case TVerdict::Wrong:
        return "Неправильно.";
    case TVerdict::WrongUnit:
        return "Одиниця не та: відповідь потрібна " + std::string(Info(task.Answer.Unit).InUnit) +
               ".";
    case TVerdict::NotANumber:
        return "Це не число";
    case TVerdict::Empty:
        return "Введіть відповідь";
    case TVerdict::NoUnit:
        return "Виберіть одиницю відповіді";
    case TVerdict::NoChoice:
        break;
    }
    return "Виберіть, хто з них";
}

TTaskSession::TTaskSession(std::vector<TTask> tasks)
    : tasks_(std::move(tasks)), results_(tasks_.size(), false) {
    if (tasks_.empty()) {
        throw std::invalid_argument("a task session needs tasks");
    }
}

const TTask& TTaskSession::Current() const {
    if (stage_ == TStage::Finished) {
        throw std::logic_error("the tasks are finished");
    }
    return tasks_[current_];
}

TVerdict TTaskSession::Answer(std::string_view text, std::optional<TUnit> unit, int option) {
    if (stage_ != TStage::Answering) {
        throw std::logic_error("no task waits for an answer");
    }
    const TTask& task = tasks_[current_];
    const TVerdict verdict = CheckAnswer(task, text, unit, option);
    feedback_ = {VerdictText(task, verdict)};
    if (!SpendsTry(verdict)) {
        return verdict;
    }
    --triesLeft_;
    if (verdict == TVerdict::Right) {
        results_[current_] = true;
        stage_ = TStage::Solved;
    } else if (triesLeft_ > 0) {
        feedback_.push_back("Спробуйте ще раз.");
    } else {
        feedback_.insert(feedback_.end(), task.Solution.begin(), task.Solution.end());
        stage_ = TStage::Shown;
    }
    return verdict;
}

void TTaskSession::Next() {
    if (stage_ != TStage::Solved && stage_ != TStage::Shown) {
        throw std::logic_error("the current task is not done");
    }
    feedback_.clear();
    triesLeft_ = 2;
    ++current_;
    stage_ = current_ == tasks_.size() ? TStage::Finished : TStage::Answering;
}

void TTaskSession::Restart() {
    results_.assign(tasks_.size(), false);
    feedback_.clear();
    current_ = 0;
    stage_ = TStage::Answering;
    triesLeft_ = 2;
}

int TTaskSession::Score() const {
    return static_cast<int>(std::count(results_.begin(), results_.end(), true));
}

std::string TTaskSession::ScoreText() const {
    return std::to_string(Score()) + " з " + std::to_string(tasks_.size());
}

std::vector<std::string> TTaskSession::ResultLines() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < results_.size(); ++i) {
        lines.push_back(std::to_string(i + 1) + ". " + (results_[i] ? "Правильно" : "Неправильно"));
    }
    return lines;
}

namespace {

void CheckPupilCount(int pupils) {
    if (pupils < 1 || pupils > MaxPupils) {
        throw std::invalid_argument(std::string(
            PupilCountProblemText(pupils < 1 ? TPupilProblem::Empty : TPupilProblem::OutOfRange)));
    }
}

std::string Footer() {
    return "Генератор задач, версія " + std::to_string(GeneratorVersion);
}

std::string PupilHeading(int pupil) {
    return "№ " + std::to_string(pupil);
}

} // namespace

TSheet MakeAnswerKey(const TClassCode& code, int pupils) {
    CheckPupilCount(pupils);
    TSheet sheet{"Ключ відповідей. Клас " + code.Shown, {}, Footer()};
    for (int pupil = 1; pupil <= pupils; ++pupil) {
        TSheetBlock block{PupilHeading(pupil), {}};
        const std::vector<TTask> tasks = MakeTaskSet(code, pupil);
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            block.Items.push_back({std::to_string(i + 1) + ". " + GivensText(tasks[i]) +
                                       ". Відповідь: " + AnswerText(tasks[i]),
                                   std::nullopt,
                                   {}});
        }
        sheet.Blocks.push_back(std::move(block));
    }
    return sheet;
}

TSheet MakeWorksheet(const TClassCode& code, int pupils) {
    CheckPupilCount(pupils);
    TSheet sheet{"Задачі з фізики. Клас " + code.Shown, {}, Footer()};
    for (int pupil = 1; pupil <= pupils; ++pupil) {
        TSheetBlock block{PupilHeading(pupil), {}};
        std::vector<TTask> tasks = MakeTaskSet(code, pupil);
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            block.Items.push_back(
                {std::to_string(i + 1) + ". " + tasks[i].Question, tasks[i].Chart, tasks[i].Race});
        }
        sheet.Blocks.push_back(std::move(block));
    }
    return sheet;
}

std::string SheetText(const TSheet& sheet) {
    std::string text = sheet.Title + "\n";
    for (const TSheetBlock& block : sheet.Blocks) {
        text += "\n" + block.Heading + "\n";
        for (const TSheetItem& item : block.Items) {
            text += item.Text + "\n";
        }
    }
    return text + "\n" + sheet.Footer + "\n";
}

} // namespace velitra
