// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tasks/TaskResults.h"

#include <algorithm>
#include <set>

// The teacher's checking of the pupils' result codes, line by line, and the
// results as a file for the class register.

namespace velitra {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) {
        line.remove_prefix(1);
    }
    while (!line.empty() && IsBlank(line.back())) {
        line.remove_suffix(1);
    }
    return line;
}

// What may stand between the register number and the code in a line typed
// or copied from a spreadsheet: "3 K7M…", "3. K7M…", "3;K7M…", "3\tK7M…".
bool IsSeparator(char c) {
    return IsBlank(c) || c == '.' || c == ',' || c == ';' || c == ':';
}

int Count(const TPupilResult& result, TOutcome outcome) {
    return static_cast<int>(std::count(result.Outcomes.begin(), result.Outcomes.end(), outcome));
}

std::string AttemptText(int attempt) {
    return "спроба " + std::to_string(attempt) + (attempt == MaxCodedAttempt ? " або пізніша" : "");
}

std::string ResultText(const TPupilResult& result) {
    std::string text =
        "№ " + std::to_string(result.Pupil) + ": " + AttemptText(result.Attempt) +
        (result.Version == GeneratorVersion ? std::string()
                                            : ", версія " + std::to_string(result.Version)) +
        ", " + ResultScoreText(result) + ".";
    for (std::size_t i = 0; i < result.Outcomes.size(); ++i) {
        text += (i == 0 ? " " : ", ") + std::to_string(i + 1) + " " +
                std::string(OutcomeText(result.Outcomes[i]));
    }
    return text;
}

TResultLine CheckLine(const TClassCode& code, std::size_t number, std::string_view line) {
    TResultLine checked;
    checked.LineNumber = number;
    const std::size_t digits = line.find_first_not_of("0123456789");
    const std::string_view register_ = line.substr(0, digits);
    const auto fail = [&checked](std::string problem) {
        checked.Problem = std::move(problem);
        checked.Text = "Рядок " + std::to_string(checked.LineNumber) +
                       (checked.Pupil > 0 ? " (№ " + std::to_string(checked.Pupil) + ")" : "") +
                       ": " + checked.Problem;
        return checked;
    };
    if (register_.empty()) {
        return fail("рядок має починатися з номера учня в журналі");
    }
    const TPupilReading pupil = ReadPupilNumber(register_);
    if (pupil.Problem != TPupilProblem::None) {
        return fail(std::string(PupilNumberProblemText(pupil.Problem)));
    }
    checked.Pupil = pupil.Number;
    std::string_view rest = digits == std::string_view::npos ? "" : line.substr(digits);
    while (!rest.empty() && IsSeparator(rest.front())) {
        rest.remove_prefix(1);
    }
    const TResultCodeReading reading = DecodeResult(code, pupil.Number, rest);
    if (reading.Problem != TResultCodeProblem::None) {
        return fail(ResultCodeProblemText(reading));
    }
    checked.Result = reading.Result;
    checked.Text = ResultText(reading.Result);
    return checked;
}

// A CSV field as a spreadsheet reads it back: quoted when it holds the
// separator, a quotation mark or a line end.
std::string Field(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

} // namespace

std::string_view OutcomeText(TOutcome outcome) {
    switch (outcome) {
    case TOutcome::FirstTry:
        return "з першої";
    case TOutcome::SecondTry:
        return "з другої";
    case TOutcome::Wrong:
        break;
    }
    return "ні";
}

std::string ResultScoreText(const TPupilResult& result) {
    return TriesScoreText(Count(result, TOutcome::FirstTry), Count(result, TOutcome::SecondTry),
                          result.Outcomes.size());
}

std::vector<TResultLine> CheckResultLines(const TClassCode& code, std::string_view text) {
    std::vector<TResultLine> lines;
    std::set<int> checked; // the register numbers with a result already
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (line.empty()) {
            continue;
        }
        TResultLine result = CheckLine(code, number, line);
        if (result.Result && !checked.insert(result.Pupil).second) {
            result.Result.reset();
            result.Problem = "№ " + std::to_string(result.Pupil) + " уже є вище";
            result.Text = "Рядок " + std::to_string(number) + ": " + result.Problem;
        }
        lines.push_back(std::move(result));
    }
    return lines;
}

std::string ResultsSummaryText(const std::vector<TResultLine>& lines) {
    const auto read = std::count_if(lines.begin(), lines.end(), [](const TResultLine& line) {
        return line.Result.has_value();
    });
    return "Прочитано кодів: " + std::to_string(read) + " з " + std::to_string(lines.size()) +
           " рядків.";
}

std::string ResultsCsv(const std::vector<TResultLine>& lines) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    constexpr std::string_view lineEnd = "\r\n";
    std::string csv{byteOrderMark};
    csv += "№ у журналі";
    for (int task = 1; task <= TasksPerSet; ++task) {
        csv += ";Задача " + std::to_string(task);
    }
    csv += ";З першої спроби;З другої спроби;Правильно;Спроба;Версія;Примітка";
    csv += lineEnd;
    for (const TResultLine& line : lines) {
        csv += line.Pupil > 0 ? std::to_string(line.Pupil) : std::string();
        if (line.Result) {
            const TPupilResult& result = *line.Result;
            for (const TOutcome outcome : result.Outcomes) {
                csv += ";" + std::string(OutcomeText(outcome));
            }
            const int first = Count(result, TOutcome::FirstTry);
            const int second = Count(result, TOutcome::SecondTry);
            csv += ";" + std::to_string(first) + ";" + std::to_string(second) + ";" +
                   std::to_string(first + second) + ";" + std::to_string(result.Attempt) + ";" +
                   std::to_string(result.Version) + ";";
        } else {
            csv += std::string(static_cast<std::size_t>(TasksPerSet) + 5, ';') + ";" +
                   Field(line.Problem);
        }
        csv += lineEnd;
    }
    return csv;
}

} // namespace velitra
