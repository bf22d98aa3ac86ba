// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tasks/TaskResults.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

// The teacher's key and the pupils' worksheet as laid-out text.

namespace velitra {

namespace {

void CheckPupilCount(int pupils) {
    if (pupils < 1 || pupils > MaxPupils) {
        throw std::invalid_argument(std::string(
            PupilCountProblemText(pupils < 1 ? TPupilProblem::TooFew : TPupilProblem::OutOfRange)));
    }
}

std::string Footer(int version) {
    return "Генератор задач, версія " + std::to_string(version);
}

// The room under each task of the worksheet, in lines of text: enough for
// "Дано", the formula and the working out of one task.
constexpr int WorkLines = 3;

std::string PupilHeading(int pupil) {
    return "№ " + std::to_string(pupil);
}

// The key's row of a task: its number, kind, givens, precision and answer.
std::vector<std::string> KeyCells(std::size_t number, const TTask& task) {
    return {std::to_string(number), std::string(TaskKindText(task.Kind)), GivenValuesText(task),
            std::string(RoundingShortText(task.Rounding)), AnswerText(task)};
}

std::string Joined(const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        text += (i == 0 ? "" : " | ") + cells[i];
    }
    return text;
}

} // namespace

std::string GeneratorVersionText(int version) {
    switch (version) {
    case 1:
        return "1 — як у попередніх випусках";
    case 2:
        return "2 — нова, усі теми";
    default:
        throw std::invalid_argument("no task generator of version " + std::to_string(version));
    }
}

TSheet MakeSheet(TSheetKind kind, const TClassCode& code, int pupils, int version) {
    CheckPupilCount(pupils);
    const bool key = kind == TSheetKind::AnswerKey;
    TSheet sheet{(key ? "Ключ відповідей. Клас " : "Задачі з фізики. Клас ") + code.Shown,
                 {},
                 Footer(version)};
    if (key) {
        sheet.Columns = {{"№", 4}, {"Вид", 21}, {"Дано", 38}, {"Точність", 13}, {"Відповідь", 24}};
    }
    for (int pupil = 1; pupil <= pupils; ++pupil) {
        TSheetBlock block{PupilHeading(pupil), {}};
        const std::vector<TTask> tasks = MakeTaskSet(code, pupil, 1, version);
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            const TTask& task = tasks[i];
            const std::string number = std::to_string(i + 1) + ". ";
            if (key) {
                TSheetItem row{{}, std::nullopt, KeyCells(i + 1, task)};
                row.Text = Joined(row.Cells);
                block.Items.push_back(std::move(row));
            } else {
                TSheetItem item{number + task.Question, task.Chart};
                item.WorkLines = WorkLines;
                item.BoxCaption = "Відповідь:";
                block.Items.push_back(std::move(item));
            }
        }
        if (!key) {
            block.Items.insert(block.Items.begin(),
                               TSheetItem{"Прізвище, ім’я: " + std::string(36, '_') + "   Клас: " +
                                              code.Shown + "   Дата: " + std::string(14, '_'),
                                          std::nullopt,
                                          {}});
            TSheetItem codeBoxes{"Код результату з екрана наприкінці задач:", std::nullopt, {}};
            codeBoxes.CharacterBoxes.assign(ResultCodeGroups.begin(), ResultCodeGroups.end());
            block.Items.push_back(std::move(codeBoxes));
        }
        sheet.Blocks.push_back(std::move(block));
    }
    return sheet;
}

TSheet MakeAnswerKey(const TClassCode& code, int pupils, int version) {
    return MakeSheet(TSheetKind::AnswerKey, code, pupils, version);
}

TSheet MakeWorksheet(const TClassCode& code, int pupils, int version) {
    return MakeSheet(TSheetKind::Worksheet, code, pupils, version);
}

namespace {

// "Ключ 7-Б.pdf": the class code as shown in a file name.
std::string FileName(std::string_view prefix, const TClassCode& code, std::string_view extension) {
    std::string shown = code.Shown;
    // What Windows refuses in a name, the folder separators among them; all
    // are ASCII, so no byte of a UTF-8 letter is one of them.
    std::replace_if(
        shown.begin(), shown.end(),
        [](char c) { return std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos; },
        '-');
    return std::string(prefix) + shown + std::string(extension);
}

} // namespace

std::string SheetFileName(TSheetKind kind, const TClassCode& code) {
    return FileName(kind == TSheetKind::AnswerKey ? "Ключ " : "Аркуш ", code, ".pdf");
}

std::string ResultsFileName(const TClassCode& code) {
    return FileName("Результати ", code, ".csv");
}

std::string SheetText(const TSheet& sheet) {
    std::string text = sheet.Title + "\n";
    for (const TSheetBlock& block : sheet.Blocks) {
        text += "\n" + block.Heading + "\n";
        for (const TSheetItem& item : block.Items) {
            text += item.Text + "\n";
            if (!item.BoxCaption.empty()) {
                text += item.BoxCaption + "\n";
            }
        }
    }
    return text + "\n" + sheet.Footer + "\n";
}

} // namespace velitra
