// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/RaceText.h"

#include "race/LegText.h"

#include <algorithm>

namespace velitra {

namespace {

// "t = 2 хв, x = 1000 м", the part every meeting text ends with.
std::string WhenAndWhere(const TMeeting& meeting) {
    return "t = " + DurationText(meeting.Time) + ", x = " + PlaceText(meeting.Place);
}

} // namespace

std::string RunnerName(const TRace& race, std::size_t slot, TWordCase wordCase) {
    const int animal = race[slot].Animal;
    std::string name{wordCase == TWordCase::Nominative ? Animal(animal).Name
                                                       : AnimalWords(animal).Accusative};
    int count = 0;
    int number = 0;
    for (std::size_t other = 0; other < race.Size(); ++other) {
        if (race[other].Animal == animal) {
            ++count;
            if (other == slot) {
                number = count;
            }
        }
    }
    if (count > 1) {
        name += ' ' + std::to_string(number);
    }
    return name;
}

std::string MeetingText(const TRace& race, const TMeeting& meeting) {
    const std::string first = RunnerName(race, meeting.First, TWordCase::Nominative);
    if (meeting.Kind == TMeetingKind::Toward) {
        return first + " і " + RunnerName(race, meeting.Second, TWordCase::Nominative) +
               " зустрілися: " + WhenAndWhere(meeting);
    }
    const bool feminine = AnimalWords(race[meeting.First].Animal).Feminine;
    return first + (feminine ? " наздогнала " : " наздогнав ") +
           RunnerName(race, meeting.Second, TWordCase::Accusative) + ": " + WhenAndWhere(meeting);
}

std::string MeetingLabel(const TRace& race, const TMeeting& meeting, const TRaceUnits& units) {
    return RunnerName(race, meeting.First, TWordCase::Nominative) + " і " +
           RunnerName(race, meeting.Second, TWordCase::Nominative) + ": " +
           TimeInUnits(meeting.Time, units) + ", " + PlaceInUnits(meeting.Place, units);
}

std::string RunnerSummary(const TRace& race, std::size_t slot) {
    const TRunner& runner = race[slot];
    std::string text = RunnerName(race, slot, TWordCase::Nominative) +
                       (runner.Legs.empty() ? ": пряма, " : ": ламана, ") +
                       std::to_string(Animal(runner.Animal).Speed) + " м за 1 хв";
    if (runner.Direction == TDirection::Left) {
        text += " ліворуч";
    }
    if (runner.Start != 0.0) {
        text += ", старт з " + PlaceText(runner.Start);
    }
    if (!runner.Legs.empty()) {
        text += ", " + LegsText(runner.Legs);
    }
    return text;
}

namespace {

std::string Summaries(const TRace& race) {
    std::string text;
    for (std::size_t slot = 0; slot < race.Size(); ++slot) {
        text += (slot == 0 ? "" : "; ") + RunnerSummary(race, slot);
    }
    return text;
}

} // namespace

std::string ChartSummary(const TRace& race, double spanSeconds, TChartKind kind) {
    const std::string_view shows = kind == TChartKind::Place ? "x(t), координата від часу"
                                   : kind == TChartKind::Velocity ? "v(t), швидкість від часу"
                                                                  : "s(t), шлях від часу";
    std::string text = "Графік " + std::string(shows) + ", за " + DurationText(spanSeconds) + ". ";
    if (race.Empty()) {
        return text + "Тваринок немає.";
    }
    text += Summaries(race) + '.';
    const std::vector<TMeeting> meetings = FindMeetings(race, spanSeconds);
    if (meetings.empty()) {
        return text + " Зустрічей немає.";
    }
    for (const TMeeting& meeting : meetings) {
        text += ' ' + MeetingText(race, meeting) + '.';
    }
    return text;
}

std::string TrackSummary(const TRace& race) {
    return "Бігова доріжка: " + (race.Empty() ? std::string("тваринок немає") : Summaries(race));
}

std::string SetupText(const TRace& race) {
    std::string text;
    for (std::size_t slot = 0; slot < race.Size(); ++slot) {
        text += (slot == 0 ? "" : "; ") + RunnerName(race, slot, TWordCase::Nominative) +
                ": старт " + PlaceText(race[slot].Start) +
                (race[slot].Direction == TDirection::Right ? ", праворуч" : ", ліворуч");
    }
    return text;
}

std::string ChartTitle(const TRace& race, TChartKind kind) {
    const std::string_view chart = kind == TChartKind::Place      ? "Графік x(t)"
                                   : kind == TChartKind::Velocity ? "Графік v(t)"
                                                                  : "Графік s(t)";
    return std::string(chart) + ". " + (race.Empty() ? "Тваринок немає" : SetupText(race));
}

std::vector<TLegNews> LegNews(const TRace& race, double untilSeconds) {
    std::vector<TLegNews> news;
    for (std::size_t slot = 0; slot < race.Size(); ++slot) {
        const TRunner& runner = race[slot];
        const std::string name = RunnerName(race, slot, TWordCase::Nominative);
        double at = 0.0;
        for (std::size_t index = 0; index < runner.Legs.size(); ++index) {
            at += runner.Legs[index].Seconds;
            if (!(at <= untilSeconds)) {
                break;
            }
            // What it does from here on, and what it did before.
            const int before = VelocityPerMinuteAt(runner, at - runner.Legs[index].Seconds);
            const int after = VelocityPerMinuteAt(runner, at);
            if (after == before) {
                continue;
            }
            std::string text;
            if (after == 0) {
                text = name + " стоїть, x = " + PlaceText(Position(runner, at));
            } else if (before == 0) {
                text = name + (index == 0 ? " стартує" : " біжить далі");
                if (after != VelocityPerMinute(runner)) {
                    text += ", назад";
                }
            } else {
                text = name + " повертає назад";
            }
            news.push_back({at, text});
        }
    }
    std::stable_sort(news.begin(), news.end(),
                     [](const TLegNews& a, const TLegNews& b) { return a.Time < b.Time; });
    return news;
}

} // namespace velitra
