// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tasks/Tasks.h"

#include <stdexcept>

// The teacher's key and the pupils' worksheet as laid-out text.

namespace velitra {

namespace {

void CheckPupilCount(int pupils) {
    if (pupils < 1 || pupils > MaxPupils) {
        throw std::invalid_argument(std::string(
            PupilCountProblemText(pupils < 1 ? TPupilProblem::Empty : TPupilProblem::OutOfRange)));
    }
}

std::string Footer() {
    return "Генератор задач, версія " + std::to_string(GeneratorVersion);
}

std::string PupilHeading(int pupil) {
    return "№ " + std::to_string(pupil);
}

} // namespace

TSheet MakeAnswerKey(const TClassCode& code, int pupils) {
    CheckPupilCount(pupils);
    TSheet sheet{"Ключ відповідей. Клас " + code.Shown, {}, Footer()};
    for (int pupil = 1; pupil <= pupils; ++pupil) {
        TSheetBlock block{PupilHeading(pupil), {}};
        const std::vector<TTask> tasks = MakeTaskSet(code, pupil);
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            block.Items.push_back({std::to_string(i + 1) + ". " + GivensText(tasks[i]) +
                                       ". Відповідь: " + AnswerText(tasks[i]),
                                   std::nullopt,
                                   {}});
        }
        sheet.Blocks.push_back(std::move(block));
    }
    return sheet;
}

TSheet MakeWorksheet(const TClassCode& code, int pupils) {
    CheckPupilCount(pupils);
    TSheet sheet{"Задачі з фізики. Клас " + code.Shown, {}, Footer()};
    for (int pupil = 1; pupil <= pupils; ++pupil) {
        TSheetBlock block{PupilHeading(pupil), {}};
        std::vector<TTask> tasks = MakeTaskSet(code, pupil);
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            block.Items.push_back(
                {std::to_string(i + 1) + ". " + tasks[i].Question, tasks[i].Chart, tasks[i].Race});
        }
        sheet.Blocks.push_back(std::move(block));
    }
    return sheet;
}

std::string SheetText(const TSheet& sheet) {
    std::string text = sheet.Title + "\n";
    for (const TSheetBlock& block : sheet.Blocks) {
        text += "\n" + block.Heading + "\n";
        for (const TSheetItem& item : block.Items) {
            text += item.Text + "\n";
        }
    }
    return text + "\n" + sheet.Footer + "\n";
}

} // namespace velitra
