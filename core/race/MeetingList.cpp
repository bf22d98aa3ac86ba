// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/MeetingList.h"

#include "race/RaceText.h"

#include <algorithm>
#include <cmath>

namespace velitra {

namespace {

// As many columns of `cellWidth` as `room` holds side by side, at least
// one, and no more than there are `cells`.
int ColumnsFor(const TListRoom& room, double cellWidth, std::size_t cells) {
    const double fit = std::floor((room.Width + room.ColumnGap) / (cellWidth + room.ColumnGap));
    return std::clamp(int(fit), 1, std::max(1, int(cells)));
}

double Widest(const std::vector<double>& widths) {
    return widths.empty() ? 0.0 : *std::max_element(widths.begin(), widths.end());
}

} // namespace

TMeetingList LayOutMeetingList(const TListRoom& room, const std::vector<double>& whole,
                               const std::vector<double>& brief, double noteWidth) {
    const std::size_t count = whole.size();
    if (count == 0 || room.RowHeight <= 0.0) {
        return {};
    }
    const double spare = room.Height * (1.0 - LeastPlotShare) - room.Taken;
    const int spareRows = std::max(0, int(std::floor(spare / room.RowHeight)));
    for (const TListEntry entry : {TListEntry::Whole, TListEntry::Short}) {
        const double cell = Widest(entry == TListEntry::Whole ? whole : brief);
        const int columns = ColumnsFor(room, cell, count);
        const int rows = int((count + std::size_t(columns) - 1) / std::size_t(columns));
        if (rows <= spareRows) {
            return {entry, columns, rows, count, cell, rows * room.RowHeight};
        }
    }
    // A row at least, even where the chart is too low for one: the note
    // must say where the meetings are read.
    const int rows = std::max(1, spareRows);
    const double cell = std::max(Widest(brief), noteWidth);
    const int columns = ColumnsFor(room, cell, count);
    const std::size_t cells = std::size_t(rows) * std::size_t(columns);
    const std::size_t shown = cells >= count ? count : cells - 1;
    return {TListEntry::Short, columns, rows, shown, cell, rows * room.RowHeight};
}

TListCell ListCell(const TMeetingList& list, std::size_t index) {
    const std::size_t columns = std::size_t(std::max(1, list.Columns));
    return {int(index / columns), int(index % columns)};
}

std::string MeetingNumber(std::size_t index) {
    return std::to_string(index + 1);
}

std::string MeetingWhenWhere(const TMeeting& meeting, const TRaceUnits& units) {
    return TimeInUnits(meeting.Time, units) + ", " + PlaceInUnits(meeting.Place, units);
}

std::string MoreMeetingsNote(std::size_t shown, std::size_t total) {
    const std::string last = MeetingNumber(total - 1);
    const std::string numbers =
        shown + 1 == total ? last : MeetingNumber(shown) + "\u2013" + last; // an en dash
    return numbers + ": клацніть номер";
}

std::optional<std::string> MeetingAtCursor(const TRace& race, const std::vector<TMeeting>& meetings,
                                           std::size_t reached, double cursorSeconds,
                                           const TRaceUnits& units) {
    constexpr double Within = 1e-6; // seconds, the model's own reach
    for (std::size_t index = 0; index < std::min(reached, meetings.size()); ++index) {
        if (std::abs(meetings[index].Time - cursorSeconds) <= Within) {
            return "Зустріч " + MeetingNumber(index) + ": " +
                   MeetingLabel(race, meetings[index], units);
        }
    }
    return std::nullopt;
}

} // namespace velitra
