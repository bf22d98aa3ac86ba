// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "race/Motion.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velitra {

// What the race window offers the lesson: ready-made races, each with the
// title the window offers it by, and the speeds the race can be shown at.

// The chosen animals side by side on one start line: all from 0 m, running →.
// Throws std::invalid_argument for more than MaxRunners animals or an index
// outside the table.
inline constexpr std::string_view StartLineTitle = "Старт з однієї лінії";
TRace StartLineSetup(std::span<const int> animals);
// What each ready-made race is, for the hint of its button: "Позначені
// тваринки з нуля, праворуч".
std::string StartLineDescription();

// Зайчик from 0 m → and Слон from 1000 m ←, 1 km apart, running towards
// each other.
inline constexpr std::string_view TowardTitle = "Назустріч";
TRace TowardSetup();
// "Зайчик і Слон за 1 км одне від одного".
std::string TowardDescription();

// Зайчик from 0 m → after Слон, who has a 280 m head start →. Зайчик
// (500 m/min) gains 140 m a minute on Слон (360 m/min), so he catches up
// at t = 2 min, x = 1000 m: round numbers a pupil can check by hand.
inline constexpr std::string_view CatchUpTitle = "Наздоганяння";
TRace CatchUpSetup();
// "Зайчик наздоганяє Слона, в якого 280 м фори".
std::string CatchUpDescription();

// Motion in pieces, for the lesson's graphs with a stop, a late start and a
// turn. Зайчик from 0 m runs 2 min, rests 1 min 10 s, runs on; Слон from
// 0 m runs all along: Слон passes the resting Зайчик at 1000 m, and
// Зайчик catches up again at t = 4 хв 10 с, x = 1500 m.
inline constexpr std::string_view StopTitle = "Зупинка";
TRace StopSetup();
std::string StopDescription();

// Слон from 0 m at once, Зайчик from 0 m 1 min 10 s later, who still
// catches up at t = 4 хв 10 с, x = 1500 m.
inline constexpr std::string_view LateStartTitle = "Пізній старт";
TRace LateStartSetup();
std::string LateStartDescription();

// Зайчик from 0 m runs 2 min and turns back; Слон from 280 m: they meet at
// the turn, t = 2 min, x = 1000 m, and part.
inline constexpr std::string_view ThereAndBackTitle = "Туди й назад";
TRace ThereAndBackSetup();
std::string ThereAndBackDescription();

// How fast the race is shown: model time per second of the window's clock.
enum class TShowSpeed : std::uint8_t {
    RealTime, // 1 s of showing is 1 s of running
    Times10,  // 1 s of showing is 10 s of running
    Times60,  // 1 s of showing is 1 min of running
};

// Model seconds per second shown: 1, 10 or 60.
int ShowSpeedFactor(TShowSpeed speed);

// The model time, in seconds, `wallSeconds` after the show started at this
// speed: wall time times the factor, worked out afresh each time from the
// clock, never summed frame by frame, so a minute of showing at ×60 is
// 3600 s exactly. When the pupil changes the speed, the window starts
// counting wall time again from that moment and adds this to the model time
// reached so far.
double ModelSeconds(TShowSpeed speed, double wallSeconds);

// The speed's name on its button ("Справжній час", "×10", "×60") and what it
// means, for the hint and the screen reader: "1 с показу = 1 хв руху".
std::string_view ShowSpeedName(TShowSpeed speed);
std::string ShowSpeedMeaning(TShowSpeed speed);

} // namespace velitra
