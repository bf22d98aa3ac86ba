// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Measures how long the teacher's key and the worksheet for a whole class
// take to make, by the newest generator and by the first: the tasks of
// every pupil, their texts, and the sheet as plain text, which is what a
// PDF writer lays out. The goal for the key of
// 40 pupils, made and written, is 1 s; this is the making. Then how long the
// teacher's check of a class's result codes takes (goal: 40 codes in 50 ms),
// and of a paste of 10 000 lines.
//
//   velitra_task_bench [--quick] [CODE]
//
// CODE is the class code (default "7-Б"); --quick runs a few rounds only.
#include "tasks/TaskResults.h"
#include "tasks/Tasks.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Make> void Measure(const char* what, int rounds, Make make) {
    std::vector<double> times; // milliseconds
    std::size_t bytes = 0;
    for (int round = 0; round < rounds; ++round) {
        const Clock::time_point start = Clock::now();
        bytes = make().size();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::printf("  %-32s median %7.2f ms   max %7.2f ms   (%d runs, %zu bytes of text)\n", what,
                Median(times), *std::max_element(times.begin(), times.end()), rounds, bytes);
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 51;
    std::string_view codeText = "7-Б";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--quick") {
            rounds = 3;
        } else {
            codeText = argument;
        }
    }
    const velitra::TClassCodeReading code = velitra::ReadClassCode(codeText);
    if (code.Problem != velitra::TClassCodeProblem::None) {
        std::fprintf(stderr, "velitra_task_bench: %s\n",
                     std::string(velitra::ClassCodeProblemText(code.Problem)).c_str());
        return 2;
    }
    // The newest version, and the first for comparison: both are drawn
    // for the keys printed with them.
    for (const int version : {velitra::GeneratorVersion, velitra::FirstGeneratorVersion}) {
        std::printf("Class code \"%s\", generator version %d, %d pupils:\n",
                    code.Code.Shown.c_str(), version, velitra::MaxPupils);
        Measure("one pupil's ten tasks", rounds, [&] {
            std::string text;
            for (const velitra::TTask& task :
                 velitra::MakeTaskSet(code.Code, velitra::MaxPupils, 1, version)) {
                text += task.Question + velitra::AnswerText(task);
            }
            return text;
        });
        Measure("answer key, as text", rounds, [&] {
            return velitra::SheetText(
                velitra::MakeAnswerKey(code.Code, velitra::MaxPupils, version));
        });
        Measure("worksheet, as text", rounds, [&] {
            return velitra::SheetText(
                velitra::MakeWorksheet(code.Code, velitra::MaxPupils, version));
        });
    }
    std::printf("Result codes of version %d:\n", velitra::GeneratorVersion);
    // A class's codes, each pupil with other outcomes, and a long paste of
    // codes and mistakes mixed.
    std::string classCodes;
    std::string manyLines;
    for (int pupil = 1; pupil <= velitra::MaxPupils; ++pupil) {
        std::vector<velitra::TOutcome> outcomes;
        for (int task = 0; task < velitra::TasksPerSet; ++task) {
            outcomes.push_back(static_cast<velitra::TOutcome>((pupil + task) % 3));
        }
        classCodes +=
            std::to_string(pupil) + " " +
            velitra::EncodeResult(code.Code, {pupil, 1, velitra::GeneratorVersion, outcomes}) +
            "\n";
    }
    for (int copy = 0; copy < 10000 / velitra::MaxPupils / 2; ++copy) {
        manyLines += classCodes;
        for (int pupil = 1; pupil <= velitra::MaxPupils; ++pupil) {
            manyLines += std::to_string(pupil) + " K7M-2QX-9TR\n";
        }
    }
    Measure("40 result codes checked, as CSV", rounds,
            [&] { return velitra::ResultsCsv(velitra::CheckResultLines(code.Code, classCodes)); });
    Measure("10 000 pasted lines checked", rounds,
            [&] { return velitra::ResultsCsv(velitra::CheckResultLines(code.Code, manyLines)); });
    return 0;
}
