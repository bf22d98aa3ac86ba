// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "AnimalTable.h"
#include "tasks/TaskParts.h"

#include <array>

// Who moves in the tasks: the table's animals for as long as each keeps up
// its speed, and movers with realistic speeds of their own.

namespace velitra::task_parts {

namespace {

constexpr int Minutes = 60; // seconds

// A mover of its own speed: its words, the animal it is (0 for none), the
// speeds it goes at, km/h, and how long it keeps going.
struct TMoverFacts {
    std::string_view Name;
    std::string_view Inside;
    std::string_view Genitive;
    std::string_view Accusative;
    bool Feminine;
    std::string_view Moves;
    std::string_view WillCover;
    std::string_view Moved;
    std::string_view Covered;
    int Animal;
    int SlowestKmh;
    int FastestKmh;
    int LongestRun; // seconds
};

// The hare is tired and slower than the table's, the pigeon has the wind
// behind it and is faster; the others are not in the table.
constexpr std::array<TMoverFacts, 8> Movers{{
    {"Втомлений Зайчик", "втомлений Зайчик", "втомленого Зайчика", "втомленого Зайчика", false,
     "біжить", "пробіжить", "біг", "пробіг", 6, 10, 20, 10 * Minutes},
    {"Голуб із попутним вітром", "голуб із попутним вітром", "голуба", "голуба", false, "летить",
     "пролетить", "летів", "пролетів", 4, 100, 120, 60 * Minutes},
    {"Велосипедист", "велосипедист", "велосипедиста", "велосипедиста", false, "їде", "проїде",
     "їхав", "проїхав", 0, 12, 30, 120 * Minutes},
    {"Трамвай", "трамвай", "трамвая", "трамвай", false, "їде", "проїде", "їхав", "проїхав", 0, 18,
     40, 60 * Minutes},
    {"Поїзд", "поїзд", "поїзда", "поїзд", false, "їде", "проїде", "їхав", "проїхав", 0, 60, 120,
     180 * Minutes},
    {"Хлопчик на самокаті", "хлопчик на самокаті", "хлопчика на самокаті", "хлопчика на самокаті",
     false, "їде", "проїде", "їхав", "проїхав", 0, 8, 15, 30 * Minutes},
    {"Пішохід", "пішохід", "пішохода", "пішохода", false, "іде", "пройде", "ішов", "пройшов", 0, 3,
     6, 120 * Minutes},
    {"Лижниця", "лижниця", "лижниці", "лижницю", true, "біжить", "пробіжить", "бігла", "пробігла",
     0, 10, 20, 60 * Minutes},
}};

// The friendly step of a mover's speed in each unit, hundredths of it.
std::int64_t SpeedStep(TUnit unit) {
    return unit == MetrePerSecond ? 50 : unit == MetrePerMinute ? 1000 : 100;
}

std::int64_t Ceiling(TRatio value) {
    return (value.Num + value.Den - 1) / value.Den;
}

std::int64_t Floor(TRatio value) {
    return value.Num / value.Den;
}

} // namespace

int LongestRun(int animal) {
    // Метелик, Бджілка, Черепаха, Голуб, Страус, Зайчик, Вовк, Слон.
    static constexpr std::array<int, AnimalCount> longest{15 * Minutes, 10 * Minutes, 60 * Minutes,
                                                          60 * Minutes, 5 * Minutes,  5 * Minutes,
                                                          60 * Minutes, 10 * Minutes};
    return longest.at(static_cast<std::size_t>(animal - 1));
}

bool RunKept(TRuns runs, int animal, TRatio seconds) {
    return runs == TRuns::Any || !(Ratio(LongestRun(animal)) < seconds);
}

bool IsTableSpeed(TRatio speed) {
    for (int animal = 1; animal <= AnimalCount; ++animal) {
        if (AnimalSpeed(animal) == speed) {
            return true;
        }
    }
    return false;
}

TBody AnimalBody(int animal) {
    const TAnimalWords& words = AnimalWords(animal);
    return {Name(animal),
            Name(animal),
            std::string(words.Genitive),
            std::string(words.Accusative),
            words.Feminine,
            std::string(words.Moves),
            std::string(words.WillCover),
            std::string(words.Moved),
            std::string(words.Covered),
            animal,
            true,
            AnimalSpeed(animal),
            LongestRun(animal)};
}

TBody DrawMover(TTaskRandom& random, TUnit unit) {
    const TMoverFacts& facts = random.Pick(Movers);
    const TRatio step = ToBase(Measure(SpeedStep(unit), unit));
    const TRatio kmh = Info(KilometrePerHour).Size;
    const std::int64_t low = Ceiling(Ratio(facts.SlowestKmh) * kmh / step);
    const std::int64_t high = Floor(Ratio(facts.FastestKmh) * kmh / step);
    TRatio speed = Ratio(random.Between(static_cast<int>(low), static_cast<int>(high))) * step;
    // A speed of the table is the table's animal's: one step up is not.
    if (IsTableSpeed(speed)) {
        speed = speed + step;
    }
    return {std::string(facts.Name),
            std::string(facts.Inside),
            std::string(facts.Genitive),
            std::string(facts.Accusative),
            facts.Feminine,
            std::string(facts.Moves),
            std::string(facts.WillCover),
            std::string(facts.Moved),
            std::string(facts.Covered),
            facts.Animal,
            false,
            speed,
            facts.LongestRun};
}

TBody DrawBody(TTaskRandom& random, TUnit unit) {
    if (random.Below(2) == 0) {
        return AnimalBody(random.Between(1, AnimalCount));
    }
    return DrawMover(random, unit);
}

bool Keeps(const TBody& body, TRatio seconds) {
    return !(Ratio(body.LongestRun) < seconds);
}

bool SameOne(const TBody& a, const TBody& b) {
    return a.Name == b.Name || (a.Animal != 0 && a.Animal == b.Animal);
}

std::string Pronoun(const TBody& body) {
    return body.Feminine ? "вона" : "він";
}

} // namespace velitra::task_parts
