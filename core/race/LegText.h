// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "race/Motion.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velitra {

// A runner's legs as the teacher types them, in Ukrainian, phrase after
// phrase, separated by ";" (or by "," before a word):
//   "біжить 2 хв"            runs for 2 min
//   "стоїть 1 хв"            rests for 1 min; "стоїть" alone, to the end
//   "стоїть 1 хв після 2 хв" runs until t = 2 min, then rests for 1 min
//   "старт через 30 с"       starts late: rests at x₀ first
//   "назад 1 хв", "назад"    runs back for 1 min, or to the end
//   "назад після 3 хв"       runs until t = 3 min, then back to the end
// A time is numbers with units, "1 хв 30 с", "1,5 хв", "45 с", "1 год".
// Nothing typed: it runs its way all along.

// No run may last beyond the longest span, an hour.
inline constexpr double MaxLegsSeconds = 3600.0;

enum class TLegsProblem : std::uint8_t {
    None,
    Unclear,    // a phrase or a time not of the forms above
    TurnsTwice, // a run its way after it turned back
    TooEarly,   // "після" a time the legs before it have passed
    TooMany,    // more than MaxLegs legs
    TooLong,    // legs beyond MaxLegsSeconds
};

struct TLegsReading {
    TLegsProblem Problem = TLegsProblem::None;
    std::vector<TLeg> Legs; // when Problem is None
};

TLegsReading ReadLegs(std::string_view text);

// The legs written back as ReadLegs reads them: "біжить 2 хв; стоїть 1 хв".
std::string LegsText(const std::vector<TLeg>& legs);

// Why the legs were refused, in Ukrainian; empty for None.
std::string LegsProblemText(TLegsProblem problem);

} // namespace velitra
