// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "tasks/TaskRequest.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What the program is asked to do by its arguments, read from the whole
// command line before the application object is made, so that a wrong one
// is told even where there is no desktop. Qt's own options (-platform,
// -style, ...) are known and passed over, for Qt to take.
namespace velitra {

enum class TStartMode : std::uint8_t {
    Launcher, // no arguments: the launcher first, as always
    Race,     // --race: the race window at once, with no launcher show
    Tasks,    // --tasks: the tasks window alone, with no launcher show
    Teacher,  // --teacher: the teacher's window alone, which no pupil's window reaches
    // --answer-key CODE --pupils N [--generator-version V] --output FILE: the
    // teacher's key written to FILE, with no window
    AnswerKey,
    // --check-results CODE --codes FILE --output FILE: the pupils' result
    // codes in FILE checked and the results written as CSV, with no window
    CheckResults,
    Help,    // -h, --help: the usage on standard output, then exit 0
    Version, // --version: the name and version on standard output, then exit 0
    Refused, // anything else: a message on standard error, then exit 2
};

struct TCommandLine {
    TStartMode Mode = TStartMode::Launcher;
    std::string Refused; // the first argument not understood, for TStartMode::Refused
    // Why the arguments were refused when each was understood but a value
    // is missing or wrong ("--pupils: Кількість учнів — ціле число від 1 до
    // 40"); empty when an argument was not understood.
    std::string Problem;
    // For TStartMode::AnswerKey: the class code as read, how many pupils
    // (1..MaxPupils) and the file to write, as given ("-" for standard
    // output); for TStartMode::CheckResults the class code, the file of
    // codes to read and the file to write.
    TClassCode Code;
    int Pupils = 0;
    // For TStartMode::AnswerKey: the generator version the key is written
    // by, --generator-version's, the newest when it is not given.
    int Version = 0;
    std::string Codes;
    std::string Output;
    // The platform asked for with Qt's -platform, as given; empty when none
    // was. One that Qt cannot start is a wrong argument too.
    std::string Platform;
};

// The exit code for arguments the program does not understand, as other
// command-line programs give it.
inline constexpr int RefusedExitCode = 2;

// Reads the arguments in order (without the program's name). The first
// one not understood refuses the whole line, so a mistyped option is never
// silently ignored; -h, --help or --version answers at once, whatever
// follows, as GNU programs do. --answer-key, --pupils and --output each take
// the next argument as their value, once, and come together, all three,
// alone. Qt's options may come anywhere, each with its value.
TCommandLine ReadCommandLine(std::span<const std::string> arguments);

// The usage in Ukrainian, every option with what it does; ends with a newline.
std::string UsageText();

// "velitra 3.0" and a newline.
std::string VersionText(std::string_view version);

// What standard error is told for refused arguments: which argument, or
// what is wrong with a value, and where to find the options. Ends with a
// newline.
std::string RefusedText(const TCommandLine& line);

} // namespace velitra
