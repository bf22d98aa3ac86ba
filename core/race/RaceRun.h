// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "AnimalTable.h"
#include "race/LegText.h"
#include "race/Motion.h"
#include "race/MotionTable.h"
#include "race/RaceLesson.h"
#include "race/RaceText.h"
#include "race/RaceUnits.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velitra {

// The race window's setting-up and its run: which animals run from where and
// which way, how long the run lasts, where it has got to, and what is to be
// said about it. Times are seconds, places metres.

// One row of the setting-up, one per animal of the table: ticked in or not,
// its start as typed, its direction.
struct TSetupRow {
    bool In = false;
    std::string StartText = "0";
    TDirection Direction = TDirection::Right;
    std::string LegsText = {}; // as ReadLegs reads it; empty: runs all along
};

using TSetupRows = std::array<TSetupRow, AnimalCount>; // [animal − 1]

// The rows read: the race of the ticked animals in table order, and for each
// row the problem with its start (only ticked rows are read; the others have
// none).
struct TSetupReading {
    TRace Race;
    std::array<TStartProblem, AnimalCount> Problems{};
    std::array<TLegsProblem, AnimalCount> LegsProblems{};
    // Whether the race can run: at least one animal ticked, and every ticked
    // start and legs readable.
    bool Ready() const;
};

TSetupReading ReadSetup(const TSetupRows& rows);

// The rows that give `race` (each animal at most once; a later runner of the
// same animal replaces an earlier one). Starts are written as DecimalText
// writes them ("280", "-12,5").
TSetupRows SetupRowsOf(const TRace& race);

// The animals a start line lines up, in table order: those ticked in, or
// all of them when none is.
std::vector<int> StartLineAnimals(const TSetupRows& rows);

// What the window says when the race cannot run: "Позначте хоча б одну
// тваринку", or "Слон: Це не число" for the first refused start or legs;
// empty when Ready().
std::string SetupProblemText(const TSetupReading& reading);

// How long a run may last, in seconds: 1, 2, 5, 10, 20, 30 min or 1 hour.
inline constexpr std::array<double, 7> RunSpans{60, 120, 300, 600, 1200, 1800, 3600};

// The span that shows a race's story: the shortest of RunSpans that holds
// half as long again as its last meeting within the hour, so the runners
// are seen to part after it; 5 min when none meets.
double SuggestedSpan(const TRace& race);

// "t = 2 хв": the clock's text.
std::string ClockText(double seconds);
// The longest text the clock shows within the longest of RunSpans,
// "t = 59 хв 59,99 с": the room the clock keeps, so that its changing text
// never changes its size.
std::string LongestClockText();

// What a screen reader says at the start: "Старт: 1 с показу = 1 хв руху".
std::string StartText(TShowSpeed speed);

// Where the runners are `seconds` after the start, or how fast they go, as
// read at the cursor of the chart `kind`, in the race's units:
// "t = 120 с: Зайчик 1000 м, Слон 1000 м", "t = 40 с: Зайчик 8,33 м/с, …".
std::string ReadingText(const TRace& race, double seconds, TChartKind kind,
                        const TRaceUnits& units);

// The runners ordered by the path each has run by `seconds`, s(t), the
// longest first: the order they are said at the finish. Runners with one
// path (within a millionth of a metre) share a place.
struct TFinisher {
    std::size_t Slot = 0;
    int Place = 1;         // 1, 2, …; equal paths share one
    double Distance = 0.0; // metres run
};
std::vector<TFinisher> FinishOrder(const TRace& race, double seconds);

// With each one's average speed over the run, path ÷ time, rests included,
// in the race's velocity unit: "Фініш, t = 5 хв. 1. Зайчик: 2500 м,
// в середньому 8,33 м/с; 2. Слон: 1800 м, в середньому 6 м/с."
std::string FinishText(const TRace& race, double seconds, const TRaceUnits& units);

// One run of a race: started, paused, stepped, back to the start. The
// window's clock is passed in as `wall` seconds (any origin, never going
// back); the model time is worked out from it afresh on every call, never
// added up frame by frame: the time reached at the last start, change of
// speed or pause, plus ModelSeconds of the wall time since. A run ends at
// its span.
class TRaceRun {
  public:
    TRaceRun();

    // A new race or span: back at the start, paused, nothing said yet.
    // `spanSeconds` must be positive and finite (std::invalid_argument).
    void SetRace(const TRace& race, double spanSeconds);
    // The setup changed under the run (a start typed, an animal ticked):
    // paused at the time reached by `wall`, kept within the new span, so the
    // clock never jumps back behind the teacher's back; the meetings the run
    // has already passed are shown at once and not said, and the cursor
    // stays where it was, within the span.
    void ChangeRace(const TRace& race, double spanSeconds, double wall);

    const TRace& Race() const { return race_; }
    double Span() const { return span_; }
    // Counts the races set, so that what is drawn of one can be kept until
    // the next.
    unsigned Generation() const { return generation_; }
    // The meetings within the span, in time order.
    const std::vector<TMeeting>& Meetings() const { return meetings_; }
    // How many of them the run has reached: those with Time ≤ Time().
    std::size_t MeetingsReached() const;
    // The table of the motion over the span.
    const TMotionTable& Table() const { return table_; }
    // The units the race is shown in.
    const TRaceUnits& Units() const { return table_.Units; }

    bool Running() const { return running_; }
    bool Finished() const { return time_ >= span_; }
    double Time() const { return time_; }
    TShowSpeed Speed() const { return speed_; }

    // Runs on from the time reached; a finished run starts again from 0.
    void Start(double wall);
    // Stops at the time reached by `wall`.
    void Pause(double wall);
    // Start or Pause, whichever the run is not doing.
    void StartOrPause(double wall);
    // The time reached by `wall`, while running; at the span the run stops.
    void Tick(double wall);
    // Changes the show speed, keeping the time reached by `wall`.
    void SetSpeed(TShowSpeed speed, double wall);
    // Pauses, then moves on to the table's next row (not past the span), so
    // that the clock and the table's rows agree at every step, whatever the
    // show speed.
    void Step(double wall);
    // Back to t = 0, paused; meetings and finish are said again.
    void Restart();

    // What is to be said since the last call, in order: each meeting and
    // each change of a leg (a rest begun or ended, a late start, a turn)
    // once, when the run reaches it, and the finish order once, at the end.
    std::vector<std::string> TakeNews();

    // "Спершу передбачте": the pupils sketch first, so the run shows no
    // more than the clock has reached: the table's rows up to it, the
    // cursor no later than it. Off, everything is there at once.
    void SetPredicting(bool predicting);
    bool Predicting() const { return predicting_; }
    // How many of the table's rows are shown: all, or while predicting
    // those the clock has reached.
    std::size_t RowsShown() const;

    // The chart's time cursor: none until set; kept within 0..Span, and
    // while predicting no later than the clock.
    std::optional<double> Cursor() const { return cursor_; }
    // The moment whose row the table marks, in seconds: the clock's while
    // the race runs; paused, the cursor's once set, else the clock's.
    double MarkedTime() const { return running_ ? time_ : cursor_.value_or(time_); }
    void SetCursor(double seconds);
    // Moves the cursor by whole steps of the table (its first move puts it
    // at 0), so that it reads the table's rows one by one.
    void MoveCursor(int steps);

    // The slope tool's first point, seconds: Δx and Δt are read from it to
    // the cursor; none while the tool is off.
    void SetSlopeFrom(std::optional<double> seconds);
    std::optional<double> SlopeFrom() const { return slopeFrom_; }

  private:
    std::size_t EventsReached() const;

    TRace race_;
    double span_ = 300.0;
    unsigned generation_ = 0;
    std::vector<TMeeting> meetings_;
    TMotionTable table_;
    TShowSpeed speed_ = TShowSpeed::RealTime;
    bool running_ = false;
    double time_ = 0.0;            // seconds of the race reached
    double anchorWall_ = 0.0;      // wall seconds of the last start or change of speed
    double anchorTime_ = 0.0;      // the race time then
    std::vector<TLegNews> events_; // the meetings' texts and the legs' news, in time order
    std::size_t eventsSaid_ = 0;
    bool finishSaid_ = false;
    std::optional<double> cursor_;
    bool predicting_ = false;
    std::optional<double> slopeFrom_;
};

// The slope tool's reading between `from` and `to` seconds on x(t), in the
// race's units: "Від 20 с до 60 с: Зайчик Δx = 333,33 м, Δt = 40 с,
// v = Δx/Δt = 8,33 м/с; Слон …". With no time between them, what to do.
std::string SlopeText(const TRace& race, double from, double to, const TRaceUnits& units);

// The area under v(t) from 0 to `to` seconds, the path run:
// "Площа під v(t) від 0 до 60 с, шлях: Зайчик 500 м, Слон 360 м".
std::string AreaText(const TRace& race, double to, const TRaceUnits& units);

} // namespace velitra
