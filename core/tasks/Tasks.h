// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "race/AxisScale.h"
#include "race/Motion.h"
#include "tasks/TaskRequest.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velitra {

// The tasks a pupil solves on their own: ten per pupil, drawn from the class
// code and the pupil's number, about the animal table's animals and other
// movers (a cyclist, a tram), every answer exact to the hundredth in the
// unit asked for.

// What a class code and a pupil's number give changes only with this
// number; it is printed on the key and the worksheet. Bump it whenever the
// tasks for some code would change. Every version from the first stays
// drawn as it was, since keys printed with it are still in use: version 1
// about the table's animals at their speeds, version 2 a topic a task,
// with charts of stops, of two motions and of v(t), and movers of their own.
inline constexpr int FirstGeneratorVersion = 1;
inline constexpr int GeneratorVersion = 2; // the newest
// What the teacher's choice of version says of each, newest first: "2 —
// нова, усі теми"; std::invalid_argument for a version no generator has.
std::string GeneratorVersionText(int version);
inline constexpr int TasksPerSet = 10;

enum class TQuantity : std::uint8_t { Distance, Time, Speed };

enum class TUnit : std::uint8_t {
    Metre,
    Kilometre,
    Second,
    Minute,
    Hour,
    MetrePerSecond,
    MetrePerMinute,
    KilometrePerHour,
};

TQuantity QuantityOf(TUnit unit);
std::string_view UnitName(TUnit unit); // "м", "км", "с", "хв", "год", "м/с", "м/хв", "км/год"
// What a screen reader is told when a unit is picked: "Одиниця: кілометри за годину".
std::string UnitPickedText(TUnit unit);
// The units of a quantity, in the order a unit box lists them: м, км;
// с, хв, год; м/с, м/хв, км/год.
std::span<const TUnit> UnitsOf(TQuantity quantity);

// An exact number with at most two decimals, as a whole count of hundredths.
struct TDecimal {
    std::int64_t Hundredths = 0;
    bool operator==(const TDecimal&) const = default;
    double Value() const { return static_cast<double>(Hundredths) / 100.0; }
};

// "1500", "1,5", "0,48", "-3,25": a decimal comma, no trailing zeros, no grouping.
std::string DecimalText(TDecimal number);

// A number and its unit, "500 м/хв".
struct TMeasure {
    TDecimal Number;
    TUnit Unit = TUnit::Metre;
    bool operator==(const TMeasure&) const = default;
};
std::string MeasureText(const TMeasure& measure);

// One given of a task as a pupil writes it under "Дано": "v₁ = 500 м/хв".
struct TGiven {
    std::string Symbol; // "v", "t₁", "x₀"…
    TMeasure Value;
};

// How exactly the answer must be given, in the unit asked for.
enum class TRounding : std::uint8_t { Whole, Tenths, Hundredths };
int RoundingDecimals(TRounding rounding);               // 0, 1, 2
std::string_view RoundingText(TRounding rounding);      // "з точністю до цілих"…
std::string_view RoundingShortText(TRounding rounding); // "до цілих"…

// The kinds of task, in the order a set goes through them, easy to hard.
enum class TTaskKind : std::uint8_t {
    Distance,      // s = v·t, in matching units
    Time,          // t = s / v
    Speed,         // v = s / t
    Conversion,    // a speed in another unit
    DistanceMixed, // s = v·t with the speed and time in units that differ
    WhoFurther,    // two animals for one time: who gets further, by how much
    AverageSpeed,  // a relay of two animals: the average speed
    GraphSpeed,    // the speed read off a chart of x(t)
    Toward,        // two animals toward each other: when or where they meet
    CatchUp,       // one catching up with the other: when or where
    // From version 2 on.
    GraphStop,           // a chart of x(t) with a stop: a speed, the stop, the average
    AverageWithRest,     // moves, rests, moves on: the average over the whole time
    RelayEqualDistances, // two legs of equal distance at two speeds: the average
    CoordinateVsPath,    // a body moving ← or there and back: its path or where it ends
    MeetingOnChart,      // two lines of x(t) crossing: when or where they meet
    AreaUnderVt,         // the distance as the area under v(t)
    LateStart,           // the faster starts later: when or where it catches up
    WhichFaster,         // two lines of x(t): which is faster, by how much
};

// What a graph task's chart shows up its upright axis.
enum class TChartQuantity : std::uint8_t {
    Place,    // x(t): the coordinate, metres
    Velocity, // v(t): the speed, metres per second; the area under it is the distance
};

// One point of a chart's line: a moment, seconds, and the value there, in
// metres (x) or metres per second (v).
struct TChartPoint {
    double Seconds = 0.0;
    double Value = 0.0;
    bool operator==(const TChartPoint&) const = default;
};

// One body's line on a chart, straight between its points. Where v(t) jumps
// (a stop begins or ends) two points share one moment.
struct TChartLine {
    // Who the line is, written beside it where a chart has more than one
    // line: "Зайчик", "Велосипедист"; may be empty for a chart's one line.
    std::string Name;
    // Whose colour the line has on screen: an index into the animal table,
    // or 0 for a body the table has not (a cyclist), drawn in black.
    int Animal = 0;
    std::vector<TChartPoint> Points; // in time order, at least two
};

// What the chart of a graph task shows: its lines from t = 0 over the span,
// on these axes; the grid crosses the lines where the pupil reads them,
// among them (ReadTime, ReadPlace).
struct TTaskChart {
    double SpanSeconds = 0.0;
    TAxisScale TimeAxis;
    TAxisScale PlaceAxis;   // the upright axis: metres for x(t), metres per second for v(t)
    double ReadTime = 0.0;  // seconds, a tick of TimeAxis
    double ReadPlace = 0.0; // metres or metres per second, a tick of PlaceAxis
    TChartQuantity Shows = TChartQuantity::Place;
    std::vector<TChartLine> Lines;
    // For a v(t) chart whose area the pupil works out: the area under the
    // lines from t = 0 to this moment, seconds, is shaded; 0 for none.
    double ShadedUntil = 0.0;
};

struct TTask {
    TTaskKind Kind = TTaskKind::Distance;
    // The whole task as a pupil reads it, ending with the unit and how
    // exactly to answer: "… Відповідь дайте в метрах з точністю до цілих."
    std::string Question;
    std::vector<TGiven> Givens;
    std::string Asked; // the symbol of what is asked: "s", "t", "v сер"…
    TMeasure Answer;   // exact, in the unit asked for
    TRounding Rounding = TRounding::Whole;
    // For a task that also asks "who": the two animals to choose from, and
    // the right one's index; empty and -1 otherwise.
    std::vector<std::string> Options;
    int RightOption = -1;
    // The worked solution, line by line: "Дано", "Знайти", the formula, the
    // givens put in with their units, "Відповідь".
    std::vector<std::string> Solution;
    // The animals as runners on one track (the chart's one runner, the two
    // that meet); empty for the other kinds.
    TRace Race;
    std::optional<TTaskChart> Chart; // for the kinds read off a chart
};

// The index of the axis's tick nearest to `value` (seconds or metres), the
// first of two as near; std::invalid_argument for an axis without ticks.
std::size_t NearestTick(const TAxisScale& axis, double value);

// What a chart view shows of a task: its chart, and what a screen reader
// reads of it, each line's points on the grid and the grid's steps: "Пряма
// від x = 0 м при t = 0 с до x = 600 м при t = 2 хв. Лінії сітки — через
// кожні 20 с і 100 м."; a shaded area is told with its times ("Зафарбовано
// площу під лінією від t = 0 с до t = 40 с."). Nothing for a task without a
// chart or without a line.
struct TTaskChartPicture {
    TTaskChart Chart;
    std::string Description;
};
std::optional<TTaskChartPicture> TaskChartPicture(const TTask& task);

// "Дано: v = 500 м/хв, t = 3 хв"
std::string GivensText(const TTask& task);
// "v = 500 м/хв, t = 3 хв"
std::string GivenValuesText(const TTask& task);
// What the key calls a kind: "шлях", "назустріч", "наздоганяння"…
std::string_view TaskKindText(TTaskKind kind);
// "s = 1500 м", or with the one to choose, "Голуб; Δs = 900 м"
std::string AnswerText(const TTask& task);

// The ten tasks of one pupil's attempt (1, 2, …) by the generator's
// version (FirstGeneratorVersion..GeneratorVersion, std::invalid_argument
// otherwise): the same for the same code, number, attempt and version. The
// first attempt's are the ones the key holds.
std::vector<TTask> MakeTaskSet(const TClassCode& code, int pupil, int attempt = 1,
                               int version = GeneratorVersion);

// Checking a pupil's answer as a teacher would: the number as typed, the
// unit picked (one of UnitsOf the answer's quantity, none while the pupil
// has picked none) and, for a task with options, the index of the animal
// picked (-1 for none).
//
// The number: spaces anywhere (also U+00A0 and U+202F, which grouping
// brings), an optional sign ("+", "-" or "−"), digits with at most one
// decimal comma or dot. It is right when it is the answer written to the
// asked precision, trailing zeros allowed ("1,0" for 1); it is never
// rounded for the pupil. Compared exactly, digit by digit, never through
// the locale.
enum class TVerdict : std::uint8_t {
    Right,
    Wrong,
    // The answer's value in another unit than the one asked for (either
    // way: "180 с" for 3 хв, "0,225 км" for 225 м), or the answer's number
    // with another unit picked; no try spent.
    WrongUnit,
    NotRounded, // more decimals than asked and not the answer in another unit; no try spent
    NotANumber, // no try spent
    Empty,      // no try spent
    NoUnit,     // a number without a unit picked; no try spent
    NoChoice,   // a task with options and none picked; no try spent
    // Wrong, with the usual slip behind it named; each spends a try.
    PowerOfTen, // the answer times 10, 100 or 1000, or divided so: a unit's factor missed
    // The two speeds added where they are subtracted: one behind the
    // other, or by how much one is faster.
    SpeedsAdded,
    // Two speeds averaged instead of the whole way over the whole time: a
    // relay, two legs of one distance, a run with a rest in it.
    SpeedsAveraged,
};

TVerdict CheckAnswer(const TTask& task, std::string_view text, std::optional<TUnit> unit,
                     int option = -1);
// Whether the verdict spends one of the pupil's tries.
bool SpendsTry(TVerdict verdict);
// Whether the verdict is a wrong answer (a slip named or not).
bool IsWrong(TVerdict verdict);
// What the window says: "Правильно!", "Неправильно.", "Одиниця не та:
// відповідь потрібна в кілометрах.", "Округліть до цілих.", "Це не число"…
std::string VerdictText(const TTask& task, TVerdict verdict);

// How a task of a finished attempt went: right at the first try, right at
// the second, or not right (also a task not yet answered).
enum class TOutcome : std::uint8_t { Wrong, FirstTry, SecondTry };

// "6 з першої спроби, 2 з другої, з 10"
std::string TriesScoreText(int firstTries, int secondTries, std::size_t tasks);

// One attempt of one pupil at their ten tasks: two tries each; after a
// second wrong answer the worked solution, then the next task.
class TTaskSession {
  public:
    enum class TStage : std::uint8_t {
        Answering, // the current task waits for an answer
        Solved,    // answered right; Next() goes on
        Shown,     // two wrong answers: the solution is shown; Next() goes on
        Finished,  // all ten done
    };

    // The tasks of the attempt numbered `attempt` (1, 2, …).
    explicit TTaskSession(std::vector<TTask> tasks, int attempt = 1);

    const std::vector<TTask>& Tasks() const { return tasks_; }
    int Attempt() const { return attempt_; }
    std::size_t CurrentIndex() const { return current_; } // 0-based; Size() once finished
    const TTask& Current() const;                         // std::logic_error once finished
    TStage Stage() const { return stage_; }
    int TriesLeft() const { return triesLeft_; }
    // Whether the pupil has spent a try or finished a task, and not yet
    // come to the end: what leaving now would lose.
    bool Begun() const;

    // Checks an answer to the current task while Answering; otherwise
    // std::logic_error. A verdict that spends no try changes nothing.
    TVerdict Answer(std::string_view text, std::optional<TUnit> unit, int option = -1);
    // What to show after the last answer: the verdict, and on a first wrong
    // answer "Спробуйте ще раз.", after the second the solution's lines.
    const std::vector<std::string>& Feedback() const { return feedback_; }
    // From Solved or Shown to the next task, or to Finished after the last;
    // std::logic_error otherwise.
    void Next();

    // What a window shows once an answer is checked.
    enum class TShown : std::uint8_t {
        SameTask, // the task again, with Feedback() below it
        NextTask, // the next task, or the end, saying Feedback() first
    };
    struct TChecked {
        TVerdict Verdict;
        TShown Shown;
    };
    // Answer, where a right answer skips the Solved stage: the session goes
    // straight on to the next task (or to Finished), and Feedback() keeps the
    // verdict, "Правильно!", for the next task to say it first.
    TChecked Check(std::string_view text, std::optional<TUnit> unit, int option = -1);

    // "Задача 3 з 10" while answering, "Задача 3 з 10, спроба 2" from the
    // second attempt on; "Кінець." once finished.
    std::string ProgressText() const;
    // Which attempt this is, and whether the teacher's key holds its tasks:
    // "Спроба 1: ці задачі є в ключі вчителя."
    std::string AttemptText() const;

    int Score() const; // tasks answered right, at either try
    int FirstTries() const;
    int SecondTries() const;
    // "6 з першої спроби, 2 з другої, з 10"
    std::string ScoreText() const;
    const std::vector<TOutcome>& Outcomes() const { return outcomes_; }
    // The end's list: "1. Правильно з першої спроби", "2. Неправильно"…
    std::vector<std::string> ResultLines() const;

  private:
    std::vector<TTask> tasks_;
    int attempt_;
    std::vector<TOutcome> outcomes_;
    std::vector<std::string> feedback_;
    std::size_t current_ = 0;
    TStage stage_ = TStage::Answering;
    int triesLeft_ = 2;
};

// A pupil's tasks in the tasks window: the session of the code and number
// they typed, and the attempts each code and number has had while the
// window is open, so that "Ще раз" and starting the same code and number
// again give new tasks, never the first attempt's once more.
class TPupilWork {
  public:
    bool Started() const { return session_.has_value(); }
    // The open session; std::logic_error before the first Start.
    TTaskSession& Session();
    const TTaskSession& Session() const;
    const TTaskRequest& Request() const;

    // Whether starting `request` would leave a session begun and not
    // finished, which the pupil is asked about first, in StartQuestion's words.
    bool StartLeavesWork() const;
    std::string StartQuestion(const TTaskRequest& request) const;
    // The first attempt of a code and number not started before; the next
    // attempt of one that was.
    void Start(const TTaskRequest& request);
    // "Ще раз": the next attempt of the open code and number.
    void Again();
    // Once the session is finished, the result code for the teacher (see
    // TaskResults.h) and what the end screen says of it; std::logic_error
    // before.
    std::string ResultCode() const;
    std::string ResultCodeText() const;

  private:
    struct TAttempts {
        std::string ClassKey;
        int Pupil;
        int Last;
    };
    std::vector<TAttempts> attempts_;
    std::optional<TTaskRequest> request_;
    std::optional<TTaskSession> session_;
    // The pupil's window always draws with the newest generator; the
    // result code names it.
    int version_ = GeneratorVersion;
};

// The key and the worksheet as laid-out text: a title, a block for each
// pupil headed by their number in the register, and a footer naming the
// generator's version. A PDF writer sets them as they are; an item with a
// chart has it drawn below its text.
struct TSheetItem {
    std::string Text;
    std::optional<TTaskChart> Chart;
    // On a sheet set as a grid, the item's row, a cell for each column;
    // Text is then the cells joined by " | ".
    std::vector<std::string> Cells = {};
    // Room to work below the text (and chart), in blank lines of text.
    int WorkLines = 0;
    // Where given, a box to write into, after the room, with this caption
    // before it: "Відповідь:".
    std::string BoxCaption = {};
    // Where given, a square box for each character after the text, in
    // groups of these sizes: a result code's 3, 3 and 4.
    std::vector<int> CharacterBoxes = {};
};

// A column of a sheet set as a grid: its heading and its share of the
// page's width, in percent.
struct TSheetColumn {
    std::string Heading;
    int Share = 0;
};

struct TSheetBlock {
    std::string Heading; // "№ 3"
    std::vector<TSheetItem> Items;
};

struct TSheet {
    std::string Title;
    std::vector<TSheetBlock> Blocks;
    std::string Footer; // "Генератор задач, версія 2"
    // The grid's columns, each block's items its rows; empty for a sheet of
    // running text.
    std::vector<TSheetColumn> Columns = {};
};

enum class TSheetKind : std::uint8_t {
    AnswerKey, // a grid: each task's number, kind, givens, asked precision and answer
    // A line for the name, class and date; each task as the pupil sees it,
    // with its chart, room to work and a box for the answer; boxes for the
    // result code at the end.
    Worksheet,
};

// The sheet for pupils 1..pupils (1..MaxPupils; std::invalid_argument with
// PupilCountProblemText otherwise) with the tasks of the generator's
// version, which its footer names (std::invalid_argument for a version
// MakeTaskSet has not).
TSheet MakeSheet(TSheetKind kind, const TClassCode& code, int pupils,
                 int version = GeneratorVersion);
TSheet MakeAnswerKey(const TClassCode& code, int pupils, int version = GeneratorVersion);
TSheet MakeWorksheet(const TClassCode& code, int pupils, int version = GeneratorVersion);
// The file name a save dialog first offers: "Ключ 7-Б.pdf", "Аркуш 7-Б.pdf",
// the class code as shown with each character no system allows in a name
// (/ \ : * ? " < > |) put as "-".
std::string SheetFileName(TSheetKind kind, const TClassCode& code);
// The sheet as plain UTF-8 lines: the title, each heading and its items
// (an item's box caption on a line of its own after it), the footer; a
// blank line between blocks.
std::string SheetText(const TSheet& sheet);

} // namespace velitra
