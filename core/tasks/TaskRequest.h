// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velitra {

// What a pupil types to get their tasks, and a teacher to get the key: the
// class code from the board and a number in the class register.

// A class code as the tasks take it. The teacher writes it on the board and
// pupils type it on different systems and keyboards, so what looks the same
// must give the same tasks:
// - spaces are trimmed at both ends, and every run of spaces inside becomes
//   one; spaces are any Unicode white space (the no-break U+00A0 and the
//   narrow U+202F a copied text brings too); zero-width spaces and the
//   byte-order mark are dropped;
// - a letter followed by a combining accent is composed into the one letter
//   (NFC for what Ukrainian and Latin keyboards can produce: Й = И + U+0306,
//   Ї = І + U+0308, Ё, Ў, Ѓ, Ќ, Ѐ, Ѝ and the Latin letters with grave, acute,
//   circumflex, tilde, diaeresis, ring, cedilla and caron);
// - typographic dashes and the minus sign (U+2010-U+2015, U+2212 and their
//   small and full-width forms) become "-": a word processor turns "7-Б" into
//   "7–Б" on its own, and the teacher's key must still be the pupils' tasks.
// Shown is that text, for the key's heading. The tasks are drawn from Key:
// Shown without any spaces ("7 - Б" is "7-Б"), in lower case ("7-б"), with
// the Latin letters that look like Cyrillic ones taken as those ("7-B" typed
// on a Latin layout is "7-В").
struct TClassCode {
    std::string Shown; // UTF-8
    std::string Key;   // UTF-8
};

inline constexpr int MaxClassCodeLength = 30; // characters of Shown

enum class TClassCodeProblem : std::uint8_t {
    None,
    Empty,   // nothing but spaces
    NotText, // bytes that are not UTF-8, or control characters
    TooLong, // more than MaxClassCodeLength characters
};

struct TClassCodeReading {
    TClassCodeProblem Problem = TClassCodeProblem::None;
    TClassCode Code = {}; // when Problem is None
};

TClassCodeReading ReadClassCode(std::string_view text);

// What the class code field says of a code it refused; empty for None.
std::string_view ClassCodeProblemText(TClassCodeProblem problem);

// A pupil's number in the register, 1..MaxPupils; the key and the worksheet
// are made for pupils 1..N with N in the same range.
inline constexpr int MaxPupils = 40;

// Reading a typed number of pupils or a pupil's number: spaces around it,
// then decimal digits only.
enum class TPupilProblem : std::uint8_t {
    None,
    Empty,      // nothing but spaces
    NotANumber, // anything but digits
    TooFew,     // 0
    OutOfRange, // more than MaxPupils
};

struct TPupilReading {
    TPupilProblem Problem = TPupilProblem::None;
    int Number = 0; // 1..MaxPupils, when Problem is None
};

TPupilReading ReadPupilNumber(std::string_view text);
std::string_view PupilNumberProblemText(TPupilProblem problem);

// The same reading for how many pupils the key and worksheet are for, with
// that field's own words ("не більше ніж для 40 учнів").
TPupilReading ReadPupilCount(std::string_view text);
std::string_view PupilCountProblemText(TPupilProblem problem);

// One pupil's request: a class code and a number, or the first problem
// (the code's, then the number's) with its text.
enum class TRequestField : std::uint8_t { None, ClassCode, Pupil };

struct TTaskRequest {
    TClassCode Code;
    int Pupil = 0;
};

struct TTaskRequestReading {
    TRequestField ProblemField = TRequestField::None;
    std::string_view ProblemText = {}; // empty when ProblemField is None
    TTaskRequest Request = {};         // when ProblemField is None
};

TTaskRequestReading ReadTaskRequest(std::string_view classCode, std::string_view pupil);

} // namespace velitra
