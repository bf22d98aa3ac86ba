// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "race/RaceRun.h"

#include "race/RaceText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velitra {

namespace {

// A meeting found from the equations may lie a rounding error past the time
// a step lands on exactly (t = 120 s from 280 / (140 / 60)); it counts as
// reached within a millionth of a second.
constexpr double ReachTolerance = 1e-6; // seconds

// How much longer than its last meeting a suggested span lasts.
constexpr double SpanAfterLastMeeting = 1.5;

} // namespace

bool TSetupReading::Ready() const {
    return !Race.Empty() && std::all_of(Problems.begin(), Problems.end(), [](TStartProblem p) {
        return p == TStartProblem::None;
    }) && std::all_of(LegsProblems.begin(), LegsProblems.end(), [](TLegsProblem p) {
        return p == TLegsProblem::None;
    });
}

TSetupReading ReadSetup(const TSetupRows& rows) {
    TSetupReading reading;
    for (int animal = 1; animal <= AnimalCount; ++animal) {
        const auto index = static_cast<std::size_t>(animal - 1);
        const TSetupRow& row = rows[index];
        if (!row.In) {
            continue;
        }
        const TStartReading start = ReadStartCoordinate(row.StartText);
        const TLegsReading legs = ReadLegs(row.LegsText);
        reading.Problems[index] = start.Problem;
        reading.LegsProblems[index] = legs.Problem;
        if (start.Problem == TStartProblem::None && legs.Problem == TLegsProblem::None) {
            reading.Race.Add({animal, start.Metres, row.Direction, legs.Legs});
        }
    }
    return reading;
}

TSetupRows SetupRowsOf(const TRace& race) {
    TSetupRows rows;
    for (const TRunner& runner : race.Runners()) {
        rows.at(static_cast<std::size_t>(runner.Animal - 1)) = {
            true, DecimalText(runner.Start, 2), runner.Direction, LegsText(runner.Legs)};
    }
    return rows;
}

std::vector<int> StartLineAnimals(const TSetupRows& rows) {
    std::vector<int> ticked;
    std::vector<int> all;
    for (int animal = 1; animal <= AnimalCount; ++animal) {
        all.push_back(animal);
        if (rows[static_cast<std::size_t>(animal - 1)].In) {
            ticked.push_back(animal);
        }
    }
    return ticked.empty() ? all : ticked;
}

std::string SetupProblemText(const TSetupReading& reading) {
    for (std::size_t index = 0; index < reading.Problems.size(); ++index) {
        const std::string name(Animal(static_cast<int>(index) + 1).Name);
        if (reading.Problems[index] != TStartProblem::None) {
            return name + ": " + std::string(StartProblemText(reading.Problems[index]));
        }
        if (reading.LegsProblems[index] != TLegsProblem::None) {
            return name + ": " + LegsProblemText(reading.LegsProblems[index]);
        }
    }
    return reading.Race.Empty() ? "Позначте хоча б одну тваринку" : "";
}

double SuggestedSpan(const TRace& race) {
    const std::vector<TMeeting> meetings = FindMeetings(race, RunSpans.back());
    if (meetings.empty()) {
        return 300.0;
    }
    const double wanted = meetings.back().Time * SpanAfterLastMeeting;
    const auto span = std::find_if(RunSpans.begin(), RunSpans.end(),
                                   [wanted](double span) { return span >= wanted; });
    return span != RunSpans.end() ? *span : RunSpans.back();
}

std::string ClockText(double seconds) {
    return "t = " + DurationText(seconds);
}

std::string LongestClockText() {
    // The last hundredth of a second before the hour has every part but
    // the hours, each with two digits.
    constexpr double LastHundredth = 0.01; // seconds
    return ClockText(RunSpans.back() - LastHundredth);
}

std::string StartText(TShowSpeed speed) {
    return "Старт: " + ShowSpeedMeaning(speed);
}

std::string ReadingText(const TRace& race, double seconds, TChartKind kind,
                        const TRaceUnits& units) {
    std::string text = "t = " + TimeInUnits(seconds, units) + ":";
    for (std::size_t slot = 0; slot < race.Size(); ++slot) {
        text +=
            (slot == 0 ? " " : ", ") + RunnerName(race, slot, TWordCase::Nominative) + ' ' +
            (kind == TChartKind::Velocity ? VelocityInUnits(race[slot], seconds, units)
             : kind == TChartKind::Path   ? "s = " + PlaceInUnits(Path(race[slot], seconds), units)
                                          : PlaceInUnits(Position(race[slot], seconds), units));
    }
    return text;
}

std::vector<TFinisher> FinishOrder(const TRace& race, double seconds) {
    constexpr double Tie = 1e-6; // metres
    std::vector<TFinisher> order;
    for (std::size_t slot = 0; slot < race.Size(); ++slot) {
        order.push_back({slot, 1, Path(race[slot], seconds)});
    }
    // Slots keep their order among equals.
    std::stable_sort(order.begin(), order.end(), [](const TFinisher& a, const TFinisher& b) {
        return a.Distance > b.Distance + Tie;
    });
    for (std::size_t rank = 1; rank < order.size(); ++rank) {
        const bool tie = order[rank - 1].Distance - order[rank].Distance <= Tie;
        order[rank].Place = tie ? order[rank - 1].Place : static_cast<int>(rank) + 1;
    }
    return order;
}

std::string FinishText(const TRace& race, double seconds, const TRaceUnits& units) {
    std::string text = "Фініш, " + ClockText(seconds) + ".";
    const std::vector<TFinisher> order = FinishOrder(race, seconds);
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        const double average = seconds > 0.0 ? order[rank].Distance / seconds * units.Time.Size
                                             : 0.0; // metres per the time unit
        text += (rank == 0 ? " " : "; ") + std::to_string(order[rank].Place) + ". " +
                RunnerName(race, order[rank].Slot, TWordCase::Nominative) + ": " +
                PlaceText(order[rank].Distance) + ", в середньому " + DecimalText(average, 2) +
                ' ' + std::string(units.Velocity);
    }
    return text + ".";
}

TRaceRun::TRaceRun() {
    SetRace({}, span_);
}

void TRaceRun::SetRace(const TRace& race, double spanSeconds) {
    // The table checks the span first, so a refused one changes nothing.
    TMotionTable table = MakeMotionTable(race, spanSeconds);
    race_ = race;
    span_ = spanSeconds;
    table_ = std::move(table);
    meetings_ = FindMeetings(race_, span_);
    events_.clear();
    for (const TMeeting& meeting : meetings_) {
        events_.push_back({meeting.Time, MeetingText(race_, meeting)});
    }
    for (const TLegNews& news : LegNews(race_, span_)) {
        events_.push_back(news);
    }
    // A meeting at a leg's end is said before what the leg changes.
    std::stable_sort(events_.begin(), events_.end(), [](const TLegNews& a, const TLegNews& b) {
        return a.Time < b.Time - ReachTolerance;
    });
    ++generation_;
    cursor_.reset();
    Restart();
}

void TRaceRun::ChangeRace(const TRace& race, double spanSeconds, double wall) {
    Pause(wall);
    const double reached = time_;
    const std::optional<double> cursor = cursor_;
    SetRace(race, spanSeconds);
    time_ = std::min(reached, span_);
    if (cursor) {
        SetCursor(*cursor);
    }
    eventsSaid_ = EventsReached();
    finishSaid_ = Finished();
}

std::size_t TRaceRun::EventsReached() const {
    return static_cast<std::size_t>(
        std::count_if(events_.begin(), events_.end(), [this](const TLegNews& event) {
            return event.Time <= time_ + ReachTolerance;
        }));
}

std::size_t TRaceRun::MeetingsReached() const {
    return static_cast<std::size_t>(
        std::count_if(meetings_.begin(), meetings_.end(), [this](const TMeeting& meeting) {
            return meeting.Time <= time_ + ReachTolerance;
        }));
}

void TRaceRun::Start(double wall) {
    if (Finished()) {
        Restart();
    }
    running_ = true;
    anchorWall_ = wall;
    anchorTime_ = time_;
}

void TRaceRun::Pause(double wall) {
    Tick(wall);
    running_ = false;
}

void TRaceRun::StartOrPause(double wall) {
    if (running_) {
        Pause(wall);
    } else {
        Start(wall);
    }
}

void TRaceRun::Tick(double wall) {
    if (!running_) {
        return;
    }
    time_ = std::min(span_, anchorTime_ + ModelSeconds(speed_, wall - anchorWall_));
    if (Finished()) {
        running_ = false;
    }
}

void TRaceRun::SetSpeed(TShowSpeed speed, double wall) {
    Tick(wall);
    speed_ = speed;
    anchorWall_ = wall;
    anchorTime_ = time_;
}

void TRaceRun::Step(double wall) {
    Pause(wall);
    const std::size_t row = table_.RowAt(time_) + 1;
    time_ = row < table_.Times.size() ? std::min(span_, table_.Times[row]) : span_;
}

void TRaceRun::Restart() {
    running_ = false;
    time_ = 0.0;
    if (predicting_ && cursor_) {
        cursor_ = 0.0;
    }
    eventsSaid_ = 0;
    finishSaid_ = false;
}

std::vector<std::string> TRaceRun::TakeNews() {
    std::vector<std::string> news;
    for (const std::size_t reached = EventsReached(); eventsSaid_ < reached; ++eventsSaid_) {
        news.push_back(events_[eventsSaid_].Text);
    }
    if (Finished() && !finishSaid_) {
        finishSaid_ = true;
        news.push_back(FinishText(race_, time_, Units()));
    }
    return news;
}

void TRaceRun::SetCursor(double seconds) {
    cursor_ = std::clamp(seconds, 0.0, predicting_ ? time_ : span_);
}

void TRaceRun::SetPredicting(bool predicting) {
    predicting_ = predicting;
    if (cursor_) {
        SetCursor(*cursor_);
    }
}

std::size_t TRaceRun::RowsShown() const {
    if (!predicting_ || table_.Times.empty()) {
        return table_.Times.size();
    }
    return table_.RowAt(time_) + 1;
}

void TRaceRun::SetSlopeFrom(std::optional<double> seconds) {
    slopeFrom_ = seconds ? std::optional<double>(std::clamp(*seconds, 0.0, span_)) : std::nullopt;
}

std::string SlopeText(const TRace& race, double from, double to, const TRaceUnits& units) {
    const double lasting = to - from; // seconds
    if (std::fabs(lasting) < ReachTolerance) {
        return "Нахил: поставте курсор на другу точку, " + ClockText(from) + " — перша";
    }
    std::string text = "Від " + TimeInUnits(std::min(from, to), units) + " до " +
                       TimeInUnits(std::max(from, to), units) + ":";
    for (std::size_t slot = 0; slot < race.Size(); ++slot) {
        const double moved = Position(race[slot], to) - Position(race[slot], from); // metres
        text += (slot == 0 ? " " : "; ") + RunnerName(race, slot, TWordCase::Nominative) +
                " Δx = " + PlaceInUnits(moved, units) + ", Δt = " + TimeInUnits(lasting, units) +
                ", v = Δx/Δt = " + DecimalText(moved / lasting * units.Time.Size, 2) + ' ' +
                std::string(units.Velocity);
    }
    return text;
}

std::string AreaText(const TRace& race, double to, const TRaceUnits& units) {
    std::string text = "Площа під v(t) від 0 до " + TimeInUnits(to, units) + ", шлях:";
    for (std::size_t slot = 0; slot < race.Size(); ++slot) {
        text += (slot == 0 ? " " : ", ") + RunnerName(race, slot, TWordCase::Nominative) + ' ' +
                PlaceInUnits(Path(race[slot], to), units);
    }
    return text;
}

void TRaceRun::MoveCursor(int steps) {
    if (!cursor_) {
        cursor_ = 0.0;
        return;
    }
    const double step = table_.Step.Multiple(1, table_.Units.Time.Size);
    // A cursor set by the mouse between two rows moves to the one on the
    // side it moves to, then on by whole rows.
    const double rows = *cursor_ / step;
    const double row = steps >= 0 ? std::floor(rows + ReachTolerance) + steps
                                  : std::ceil(rows - ReachTolerance) + steps;
    SetCursor(table_.Step.Multiple(static_cast<std::int64_t>(row), table_.Units.Time.Size));
}

} // namespace velitra
