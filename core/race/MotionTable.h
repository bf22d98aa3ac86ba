// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "race/AxisScale.h"
#include "race/Motion.h"
#include "race/RaceUnits.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velitra {

// "Таблиця руху": each runner's place at round moments from the start.
struct TMotionTable {
    // Time and places in the race's units, as on the chart's axes, so that a
    // pupil reads the same numbers in the table as off the chart.
    TRaceUnits Units;
    TRoundStep Step; // in Units.Time
    // Column headings with their units: "t, с", then "Зайчик, x, м" (or км) for
    // each runner in slot order (named as RunnerName names them).
    std::vector<std::string> Columns;
    std::vector<double> Times;               // seconds, one a row: 0, Step, 2·Step, …
    std::vector<std::vector<double>> Places; // metres, [row][slot]

    // The number in a cell as shown and as written to the file, without a
    // unit: column 0 is the time in Units.Time, with as many decimals as the
    // step ("0,5"); the others are places in Units.Place to at most
    // PlaceDecimals ("8,33" m, "12,345" km).
    std::string CellText(std::size_t row, std::size_t column) const;

    // The row a reading at `seconds` falls in: the last whose time is at
    // most that (a millionth of a second early still counts), the first
    // before it.
    std::size_t RowAt(double seconds) const;
    // The row whose time is `seconds`, within the same millionth of a second
    // either way, when there is one: the row a meeting falls on, found from a
    // time worked out in floating point (15 s may come out 15.000000000000002).
    std::optional<std::size_t> RowOn(double seconds) const;
};

// At most this many steps fit in a table: 9 to 21 rows for any span of
// 20 s or more, the first at t = 0 and the last at or before the span.
inline constexpr int MaxTableSteps = 20;

// The table over the first `spanSeconds` of the race. The step is the
// smallest round step (1, 2 or 5 × 10ⁿ of the time unit) with no more than
// MaxTableSteps steps in the span, and never below 1 s, so a short span
// gives fewer rows instead of fractions of a second. Each row's time is a
// whole multiple of the step and each place is worked out from that time, so
// no row inherits the rounding of the one before. Throws
// std::invalid_argument for a span that is not positive and finite.
TMotionTable MakeMotionTable(const TRace& race, double spanSeconds);

// The table as a CSV file that a spreadsheet set up for Ukrainian opens as
// numbers: UTF-8 beginning with a byte-order mark (which tells the
// spreadsheet the encoding), fields separated by ";" because "," is the
// decimal separator, the headings first, and every line, the last one too,
// ending in CR LF, the line end of CSV files on every system. No field can
// hold ";", a quote or a line break, so none is quoted. The window writes
// the returned bytes to the file as they are.
std::string MotionTableCsv(const TMotionTable& table);

} // namespace velitra
