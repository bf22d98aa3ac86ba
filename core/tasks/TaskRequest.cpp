// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tasks/TaskRequest.h"

#include "tasks/ClassCodeLetters.h"

#include <algorithm>
#include <optional>
#include <string>

namespace velitra {

using namespace task_parts;

namespace {

TPupilReading ReadSmallCount(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return {TPupilProblem::Empty};
    }
    int number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return {TPupilProblem::NotANumber};
        }
        number = std::min(number * 10 + (c - '0'), MaxPupils + 1); // no overflow
    }
    if (number < 1) {
        return {TPupilProblem::TooFew};
    }
    if (number > MaxPupils) {
        return {TPupilProblem::OutOfRange};
    }
    return {TPupilProblem::None, number};
}

} // namespace

TClassCodeReading ReadClassCode(std::string_view text) {
    const std::optional<std::u32string> characters = ReadCharacters(text);
    if (!characters) {
        return {TClassCodeProblem::NotText};
    }
    std::u32string shown;
    bool spaceDue = false; // a run of spaces since the last character kept
    for (const char32_t c : *characters) {
        if (IsSpace(c)) {
            spaceDue = !shown.empty();
            continue;
        }
        if (IsUnreadable(c)) {
            return {TClassCodeProblem::NotText};
        }
        if (spaceDue) {
            shown += U' ';
            spaceDue = false;
        }
        shown += IsDash(c) ? U'-' : c;
    }
    if (shown.empty()) {
        return {TClassCodeProblem::Empty};
    }
    if (shown.size() > static_cast<std::size_t>(MaxClassCodeLength)) {
        return {TClassCodeProblem::TooLong};
    }
    return {TClassCodeProblem::None, {EncodeUtf8(shown), EncodeUtf8(KeyCharacters(shown))}};
}

std::string_view ClassCodeProblemText(TClassCodeProblem problem) {
    switch (problem) {
    case TClassCodeProblem::None:
        break;
    case TClassCodeProblem::Empty:
        return "Введіть код класу";
    case TClassCodeProblem::NotText:
        return "Код класу має знаки, яких не можна прочитати";
    case TClassCodeProblem::TooLong:
        static const std::string tooLong =
            "Код класу задовгий: не більше " + std::to_string(MaxClassCodeLength) + " знаків";
        return tooLong;
    }
    return {};
}

TPupilReading ReadPupilNumber(std::string_view text) {
    return ReadSmallCount(text);
}

std::string_view PupilNumberProblemText(TPupilProblem problem) {
    switch (problem) {
    case TPupilProblem::None:
        break;
    case TPupilProblem::Empty:
        return "Введіть свій номер у журналі";
    case TPupilProblem::NotANumber:
    case TPupilProblem::TooFew:
    case TPupilProblem::OutOfRange:
        static const std::string outOfRange =
            "Номер у журналі — ціле число від 1 до " + std::to_string(MaxPupils);
        return outOfRange;
    }
    return {};
}

TPupilReading ReadPupilCount(std::string_view text) {
    return ReadSmallCount(text);
}

std::string_view PupilCountProblemText(TPupilProblem problem) {
    switch (problem) {
    case TPupilProblem::None:
        break;
    case TPupilProblem::Empty:
        return "Введіть, скільки учнів у класі";
    case TPupilProblem::NotANumber:
    case TPupilProblem::TooFew:
        static const std::string notANumber =
            "Кількість учнів — ціле число від 1 до " + std::to_string(MaxPupils);
        return notANumber;
    case TPupilProblem::OutOfRange:
        static const std::string outOfRange =
            "Ключ і аркуші — не більше ніж для " + std::to_string(MaxPupils) + " учнів";
        return outOfRange;
    }
    return {};
}

TTaskRequestReading ReadTaskRequest(std::string_view classCode, std::string_view pupil) {
    const TClassCodeReading code = ReadClassCode(classCode);
    if (code.Problem != TClassCodeProblem::None) {
        return {TRequestField::ClassCode, ClassCodeProblemText(code.Problem)};
    }
    const TPupilReading number = ReadPupilNumber(pupil);
    if (number.Problem != TPupilProblem::None) {
        return {TRequestField::Pupil, PupilNumberProblemText(number.Problem)};
    }
    return {TRequestField::None, {}, {code.Code, number.Number}};
}

} // namespace velitra
