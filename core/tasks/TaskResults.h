// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "tasks/Tasks.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velitra {

// A pupil's result as a short code the teacher checks: which attempt, how
// each task went, bound to the class code, the register number and the
// generator's version by a check the program computes. It is not a secret:
// whoever reads this program's source can make one. It stops copying a
// neighbour's score and guessing, which is what a classroom needs.
//
// Ten characters from an alphabet without look-alikes (no 0, 1, O, I, B, S
// or Z), written in groups of three, three and four: "K7M-2QX-9TR4". The
// last is a check character (a weighted sum modulo the alphabet's prime
// size), so one character changed, or two neighbours swapped, is always
// caught; the rest carry the register number, the attempt, the outcomes
// and a check of the class code and the version.

inline constexpr int ResultCodeLength = 10; // characters, without the dashes
// The groups the code is written in, for reading aloud: "K7M-2QX-9TR4".
inline constexpr std::array<int, 3> ResultCodeGroups{3, 3, 4};
static_assert(ResultCodeGroups[0] + ResultCodeGroups[1] + ResultCodeGroups[2] == ResultCodeLength);
// Attempts from this one on are written into the code as this one.
inline constexpr int MaxCodedAttempt = 32;

struct TPupilResult {
    int Pupil = 0;   // 1..MaxPupils
    int Attempt = 1; // 1..MaxCodedAttempt; "or later" at MaxCodedAttempt
    int Version = GeneratorVersion;
    std::vector<TOutcome> Outcomes; // TasksPerSet of them
    bool operator==(const TPupilResult&) const = default;
};

// The code, grouped: "K7M-2QX-9TR4". std::invalid_argument for a pupil,
// attempt, version or outcome count out of range (the attempt beyond
// MaxCodedAttempt is written as it).
std::string EncodeResult(const TClassCode& code, const TPupilResult& result);

enum class TResultCodeProblem : std::uint8_t {
    None,
    Empty,
    WrongLength,    // more or fewer than ResultCodeLength characters
    WrongCharacter, // a character not of the alphabet
    Mistyped,       // the check character does not match: a character typed wrong
    OtherClass,     // a whole code, but of another class code or another version
    OtherPupil,     // a whole code of this class, but another pupil's
};

struct TResultCodeReading {
    TResultCodeProblem Problem = TResultCodeProblem::None;
    TPupilResult Result;    // when Problem is None
    std::string Character;  // for WrongCharacter: the first one not of the alphabet
    int CharacterCount = 0; // for WrongLength: how many there were
    int CodePupil = 0;      // for OtherPupil: whose it is
};

// Reads a code as typed: spaces and dashes anywhere, small letters, and
// Cyrillic letters that look like the Latin ones ("А" for "A") taken as
// those. Checks it against the class code and the pupil's number, for
// every generator version from 1 to GeneratorVersion.
TResultCodeReading DecodeResult(const TClassCode& code, int pupil, std::string_view text);
// "Код має 10 символів, а тут 9", "Символу «O» у кодах немає"…
std::string ResultCodeProblemText(const TResultCodeReading& reading);

// How each task went, in a word, for the teacher's list and the results file.
std::string_view OutcomeText(TOutcome outcome); // "з першої", "з другої", "ні"
// "6 з першої спроби, 2 з другої, з 10": the pupil's end screen's words.
std::string ResultScoreText(const TPupilResult& result);

// One line the teacher typed or pasted: the register number, then the code.
struct TResultLine {
    std::size_t LineNumber = 0; // 1-based, in what was pasted
    int Pupil = 0;              // the register number read, 0 when there is none
    std::optional<TPupilResult> Result;
    std::string Problem; // why there is no result, in Ukrainian; empty when there is one
    // "№ 3: спроба 1, 6 з першої спроби, 2 з другої, з 10 — 1 з першої, 2 ні, …"
    std::string Text;
};

// Each line that is not blank, read and checked against the class code;
// a register number given twice is said on its second line.
std::vector<TResultLine> CheckResultLines(const TClassCode& code, std::string_view text);

// The results as a CSV file for a Ukrainian spreadsheet: UTF-8 with a
// byte-order mark, ";" between fields, CR LF at each line's end; a row a
// checked line (the register number, each task, the first- and second-try
// counts, the score, the attempt, the version, and why there is no result),
// a field holding ";", a quotation mark or a line end quoted.
std::string ResultsCsv(const std::vector<TResultLine>& lines);

// "Прочитано кодів: 3 з 5 рядків." — what the teacher hears after checking.
std::string ResultsSummaryText(const std::vector<TResultLine>& lines);
// Said when there is no line to check or to save.
inline constexpr std::string_view NoResultLinesText =
    "Введіть номер учня в журналі й код його результату, рядок на учня";
// The save dialog's first file name: "Результати 7-Б.csv".
std::string ResultsFileName(const TClassCode& code);

} // namespace velitra
