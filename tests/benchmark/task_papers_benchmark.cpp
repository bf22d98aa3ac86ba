// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Measures how long the teacher's key and the worksheet for 40 pupils take
// from the class code to the PDF on the disk: the tasks, the sheet, its
// pages and the file. The goal for the key is 1 s; the figures are kept in
// core/tasks/BENCHMARK.md.
//
//   task_papers_bench [--quick] [--keep FOLDER] [CODE]
//
// CODE is the class code (default "7-Б"); --quick runs a few rounds only;
// --keep leaves the last key and worksheet in FOLDER, to look at.
#include "drawing/TaskPapers.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Make>
void Measure(const char* what, int rounds, const QString& path, Make make) {
    std::vector<double> times; // milliseconds
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        velitra::WriteSheetPdf(make(), path);
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("  %-28s median %7.1f ms   max %7.1f ms   first %7.1f ms   (%d runs, %lld bytes)\n",
                what, Median(times), *std::max_element(times.begin(), times.end()), times.front(),
                rounds, static_cast<long long>(QFileInfo(path).size()));
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    int rounds = 21;
    QString keep;
    std::string codeText = "7-Б";
    const QStringList arguments = application.arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--quick") {
            rounds = 2;
        } else if (arguments[i] == "--keep" && i + 1 < arguments.size()) {
            keep = arguments[++i];
        } else {
            codeText = arguments[i].toStdString();
        }
    }
    const velitra::TClassCodeReading code = velitra::ReadClassCode(codeText);
    if (code.Problem != velitra::TClassCodeProblem::None) {
        std::fprintf(stderr, "task_papers_bench: %s\n",
                     std::string(velitra::ClassCodeProblemText(code.Problem)).c_str());
        return 2;
    }
    QTemporaryDir temporary;
    const QDir folder(keep.isEmpty() ? temporary.path() : keep);
    std::printf("Class code \"%s\", generator version %d, %d pupils, made and written as PDF:\n",
                code.Code.Shown.c_str(), velitra::GeneratorVersion, velitra::MaxPupils);
    Measure("answer key", rounds, folder.filePath("key.pdf"),
            [&] { return velitra::MakeAnswerKey(code.Code, velitra::MaxPupils); });
    Measure("worksheet", rounds, folder.filePath("worksheet.pdf"),
            [&] { return velitra::MakeWorksheet(code.Code, velitra::MaxPupils); });
    return 0;
}
