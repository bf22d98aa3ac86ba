// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "AnimalTable.h"
#include "race/Motion.h"
#include "race/QuantityText.h"
#include "race/RaceUnits.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace velitra {

// The race window's texts in Ukrainian, their numbers as QuantityText writes
// them.

enum class TWordCase : std::uint8_t { Nominative, Accusative };

// How a runner is named: its animal's name, and when the animal runs more
// than once in the race, its number among them in slot order
// ("Зайчик 1", "Зайчика 2").
std::string RunnerName(const TRace& race, std::size_t slot, TWordCase wordCase);

// "Зайчик наздогнав Слона: t = 2 хв, x = 1000 м",
// "Бджілка наздогнала Вовка: …", "Зайчик і Слон зустрілися: …".
std::string MeetingText(const TRace& race, const TMeeting& meeting);

// Who, when and where, as the track and the chart write it beside a
// meeting, in the race's units: "Зайчик і Слон: 120 с, 1000 м",
// "Зайчик і Слон: 1,16 хв, 12,35 км".
std::string MeetingLabel(const TRace& race, const TMeeting& meeting, const TRaceUnits& units);

// Which chart of the motion is shown.
enum class TChartKind : std::uint8_t {
    Place,    // x(t), metres against time
    Velocity, // v(t)
    Path,     // s(t), the path run
};

// What a screen reader says of one runner: a straight line (or a broken
// one, with its legs), the metres it runs in a minute, which way when it
// runs back, and where it starts when not at zero: "Голуб: пряма, 1500 м за
// 1 хв", "Слон: пряма, 360 м за 1 хв ліворуч, старт з 1000 м", "Зайчик:
// ламана, 500 м за 1 хв, біжить 2 хв; стоїть 1 хв".
std::string RunnerSummary(const TRace& race, std::size_t slot);

// What a screen reader says of the whole chart `kind` over its first
// `spanSeconds`: what it shows, each runner's summary, and each meeting on
// the chart in time order, e.g. "Графік x(t), координата від часу, за
// 5 хв. Зайчик: пряма, 500 м за 1 хв; Слон: …. Зайчик наздогнав Слона:
// t = 2 хв, x = 1000 м." or "… Зустрічей немає."
std::string ChartSummary(const TRace& race, double spanSeconds, TChartKind kind);

// What a screen reader says of the track: "Бігова доріжка: Зайчик: пряма,
// 500 м за 1 хв; Слон: …", or "… тваринок немає".
std::string TrackSummary(const TRace& race);

// What a screen reader hears as a runner's legs change, up to
// `untilSeconds`, in time order: "Зайчик стоїть, x = 1000 м",
// "Зайчик біжить далі", "Слон стартує", "Зайчик повертає назад".
struct TLegNews {
    double Time = 0.0; // seconds
    std::string Text;
};
std::vector<TLegNews> LegNews(const TRace& race, double untilSeconds);

// Each runner's setting-up, in slot order: "Зайчик: старт 0 м, праворуч;
// Слон: старт 280 м, праворуч".
std::string SetupText(const TRace& race);

// The title a saved chart carries, so that a picture on a worksheet says
// what it shows: "Графік x(t). Зайчик: старт 0 м, праворуч; …".
std::string ChartTitle(const TRace& race, TChartKind kind);

} // namespace velitra
