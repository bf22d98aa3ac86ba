// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "race/Motion.h"
#include "race/RaceUnits.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velitra {

// The chart's list of its numbered meetings, above the plot. The plot is
// what a class reads, so the list never takes it below LeastPlotShare of
// the chart's height: it goes in as many columns as the chart's width
// holds, its entries shortened when the whole ones take too many rows, and
// when even the short ones do not fit, as many as fit and a note saying
// where the rest are read (a click on a meeting's number puts the cursor
// there, and the reading under the chart tells it).

inline constexpr double LeastPlotShare = 0.6;

enum class TListEntry : std::uint8_t {
    Whole, // "1. Слон і Метелик: 80 с, 760 м"
    Short, // "1." with the two runners' markers, then "80 с, 760 м"
};

// The chart's room, in pixels.
struct TListRoom {
    double Width = 0.0;  // what a row of the list may span
    double Height = 0.0; // the whole chart's
    // The chart's height taken by everything but the list and the plot:
    // margins, the runners' legend, the axes' numbers and titles.
    double Taken = 0.0;
    double RowHeight = 0.0; // a row of the list, with the space under it
    double ColumnGap = 0.0; // between two columns
};

struct TMeetingList {
    TListEntry Entry = TListEntry::Whole;
    int Columns = 0;
    int Rows = 0;
    std::size_t Shown = 0;    // the first ones written; a note in the next cell tells the rest
    double ColumnWidth = 0.0; // pixels, the widest cell
    double Height = 0.0;      // pixels, Rows × RowHeight
};

// How `room` holds the list whose entries are `whole` and `brief` pixels
// wide (one of each a meeting, in time order), a note `noteWidth` wide.
// Entries go along the rows, the first row first.
TMeetingList LayOutMeetingList(const TListRoom& room, const std::vector<double>& whole,
                               const std::vector<double>& brief, double noteWidth);

// The row and column of entry `index` (or of the note, index Shown).
struct TListCell {
    int Row = 0;
    int Column = 0;
};
TListCell ListCell(const TMeetingList& list, std::size_t index);

// A meeting's number as the list and the plot write it: "1".
std::string MeetingNumber(std::size_t index);

// When and where, in the race's units, for a short entry: "80 с, 760 м".
std::string MeetingWhenWhere(const TMeeting& meeting, const TRaceUnits& units);

// The note in place of the meetings from `shown` to `total` (counted from
// 0) the list has no room for: "5–6: клацніть номер", "6: клацніть номер".
std::string MoreMeetingsNote(std::size_t shown, std::size_t total);

// The meeting the cursor stands on among the first `reached` of
// `meetings`, as the reading under the chart adds it: "Зустріч 5: Вовк і
// Слон: 126,21 с, 1037,24 м"; nothing when it stands on none (within the
// model's microsecond).
std::optional<std::string> MeetingAtCursor(const TRace& race, const std::vector<TMeeting>& meetings,
                                           std::size_t reached, double cursorSeconds,
                                           const TRaceUnits& units);

} // namespace velitra
