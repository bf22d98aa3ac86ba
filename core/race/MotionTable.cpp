// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/MotionTable.h"

#include "race/RaceText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velitra {

std::string TMotionTable::CellText(std::size_t row, std::size_t column) const {
    if (row >= Times.size() || column > Places.at(row).size()) {
        throw std::out_of_range("no such cell in the table of motion");
    }
    if (column == 0) {
        return Step.MultipleText(static_cast<std::int64_t>(row));
    }
    return DecimalText(Places[row][column - 1] / Units.Place.Size, PlaceDecimals(Units.Place));
}

namespace {

// A time worked out in floating point may fall a hair short of the row it
// lands on, 119.9999999… s for 120 s, or a hair past it.
constexpr double Slack = 1e-6; // seconds

} // namespace

std::size_t TMotionTable::RowAt(double seconds) const {
    const auto after = std::upper_bound(Times.begin(), Times.end(), seconds + Slack);
    return after == Times.begin() ? 0 : std::size_t(after - Times.begin() - 1);
}

std::optional<std::size_t> TMotionTable::RowOn(double seconds) const {
    const std::size_t row = RowAt(seconds);
    if (Times.empty() || std::fabs(Times[row] - seconds) > Slack) {
        return std::nullopt;
    }
    return row;
}

TMotionTable MakeMotionTable(const TRace& race, double spanSeconds) {
    if (!(spanSeconds > 0.0) || !std::isfinite(spanSeconds)) {
        throw std::invalid_argument("a table of motion needs a positive finite span");
    }
    TMotionTable table;
    table.Units = RaceUnits(race, spanSeconds);
    const double span = spanSeconds / table.Units.Time.Size; // in the time unit
    table.Step = TRoundStep::AtLeast(span / MaxTableSteps);
    if (table.Step.Value() * table.Units.Time.Size < 1.0) {
        table.Step = {1, 0}; // 1 s (a step in minutes is at least half a minute)
    }
    // Whole steps in the span; a span a hair short of a step by rounding still
    // gets its last row.
    const double steps = span / table.Step.Value();
    const std::int64_t lastRow = static_cast<std::int64_t>(std::floor(steps + 1e-9));

    table.Columns.push_back("t, " + std::string(table.Units.Time.Name));
    for (std::size_t slot = 0; slot < race.Size(); ++slot) {
        table.Columns.push_back(RunnerName(race, slot, TWordCase::Nominative) + ", x, " +
                                std::string(table.Units.Place.Name));
    }
    for (std::int64_t row = 0; row <= lastRow; ++row) {
        const double time = table.Step.Multiple(row, table.Units.Time.Size);
        table.Times.push_back(time);
        std::vector<double>& places = table.Places.emplace_back();
        for (const TRunner& runner : race.Runners()) {
            places.push_back(Position(runner, time));
        }
    }
    return table;
}

std::string MotionTableCsv(const TMotionTable& table) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    constexpr std::string_view lineEnd = "\r\n";
    std::string csv{byteOrderMark};
    for (std::size_t column = 0; column < table.Columns.size(); ++column) {
        if (column > 0) {
            csv += ';';
        }
        csv += table.Columns[column];
    }
    csv += lineEnd;
    for (std::size_t row = 0; row < table.Times.size(); ++row) {
        for (std::size_t column = 0; column < table.Columns.size(); ++column) {
            if (column > 0) {
                csv += ';';
            }
            csv += table.CellText(row, column);
        }
        csv += lineEnd;
    }
    return csv;
}

} // namespace velitra
