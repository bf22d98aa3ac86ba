// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/RaceLesson.h"

#include "AnimalTable.h"
#include "race/RaceText.h"

#include <limits>

namespace velitra {

namespace {

// Animal indices in AnimalTable.
constexpr int Hare = 6;     // Зайчик, 500 m/min
constexpr int Elephant = 8; // Слон, 360 m/min

constexpr double TowardGap = 1000.0;       // metres between them at the start
constexpr double CatchUpHeadStart = 280.0; // metres ahead of Зайчик
constexpr double StopAfter = 120.0;        // seconds Зайчик runs before his stop
constexpr double StopLasting = 70.0;       // seconds he rests
constexpr double LateBy = 70.0;            // seconds Зайчик starts after Слон
constexpr double TurnAfter = 120.0;        // seconds Зайчик runs before he turns

} // namespace

TRace StartLineSetup(std::span<const int> animals) {
    TRace race; // its Add refuses a runner too many or an animal not in the table
    for (int animal : animals) {
        race.Add({animal, 0.0, TDirection::Right});
    }
    return race;
}

std::string StartLineDescription() {
    return "Позначені тваринки з нуля, праворуч";
}

TRace TowardSetup() {
    return {{Hare, 0.0, TDirection::Right}, {Elephant, TowardGap, TDirection::Left}};
}

std::string TowardDescription() {
    return std::string(Animal(Hare).Name) + " і " + std::string(Animal(Elephant).Name) + " за " +
           DecimalText(TowardGap / 1000.0, 0) + " км одне від одного";
}

TRace CatchUpSetup() {
    return {{Hare, 0.0, TDirection::Right}, {Elephant, CatchUpHeadStart, TDirection::Right}};
}

std::string CatchUpDescription() {
    return std::string(Animal(Hare).Name) + " наздоганяє " +
           std::string(AnimalWords(Elephant).Accusative) + ", в якого " +
           PlaceText(CatchUpHeadStart) + " фори";
}

TRace StopSetup() {
    return {
        {Hare, 0.0, TDirection::Right, {{TLegKind::Run, StopAfter}, {TLegKind::Rest, StopLasting}}},
        {Elephant, 0.0, TDirection::Right}};
}

std::string StopDescription() {
    return std::string(Animal(Hare).Name) + " стоїть " + DurationText(StopLasting) + " після " +
           DurationText(StopAfter) + ", " + std::string(Animal(Elephant).Name) +
           " біжить без зупинок";
}

TRace LateStartSetup() {
    return {{Hare, 0.0, TDirection::Right, {{TLegKind::Rest, LateBy}}},
            {Elephant, 0.0, TDirection::Right}};
}

std::string LateStartDescription() {
    return std::string(Animal(Hare).Name) + " стартує на " + DurationText(LateBy) +
           " пізніше і наздоганяє " + std::string(AnimalWords(Elephant).Accusative);
}

TRace ThereAndBackSetup() {
    return {{Hare,
             0.0,
             TDirection::Right,
             {{TLegKind::Run, TurnAfter},
              {TLegKind::RunBack, std::numeric_limits<double>::infinity()}}},
            {Elephant, CatchUpHeadStart, TDirection::Right}};
}

std::string ThereAndBackDescription() {
    return std::string(Animal(Hare).Name) + " біжить " + DurationText(TurnAfter) +
           " і повертає назад, у " + std::string(AnimalWords(Elephant).Genitive) + " " +
           PlaceText(CatchUpHeadStart) + " фори";
}

int ShowSpeedFactor(TShowSpeed speed) {
    switch (speed) {
    case TShowSpeed::RealTime:
        break;
    case TShowSpeed::Times10:
        return 10;
    case TShowSpeed::Times60:
        return 60;
    }
    return 1;
}

double ModelSeconds(TShowSpeed speed, double wallSeconds) {
    return ShowSpeedFactor(speed) * wallSeconds;
}

std::string_view ShowSpeedName(TShowSpeed speed) {
    switch (speed) {
    case TShowSpeed::RealTime:
        break;
    case TShowSpeed::Times10:
        return "×10";
    case TShowSpeed::Times60:
        return "×60";
    }
    return "Справжній час";
}

std::string ShowSpeedMeaning(TShowSpeed speed) {
    return "1 с показу = " + DurationText(ShowSpeedFactor(speed)) + " руху";
}

} // namespace velitra
