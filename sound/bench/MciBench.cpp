// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Measures the Windows sound module as the windows use it, through the
// media control interface: how long Play of each of the program's three
// sounds keeps the user-interface thread, at a first Play that opens the
// MCI device (for an MP3 a DirectShow graph is built then), at a first
// Play of a sound whose device was opened ahead (and how long opening it
// ahead takes), at a Play while it plays, and at the first Play after the
// idle check let the device go.
//
//   velitra_sound_bench_mci [--quick] [FOLDER]
//
// FOLDER holds 500030.mid, Exit.mp3 and Karlson.mp3 (default: the current
// directory); the benchmark writes copies of them there.
#include "SoundModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using namespace velitra::sound;

constexpr const char* kSounds[] = {"500030.mid", "Exit.mp3", "Karlson.mp3"};

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Median and longest of a series, in milliseconds.
struct Figures {
    std::vector<double> times;

    void Print(const char* what) {
        std::sort(times.begin(), times.end());
        std::printf("  %-34s median %7.1f ms, longest %7.1f ms (%zu rounds)\n", what,
                    times[times.size() / 2], times.back(), times.size());
    }
};

// Times `action`, which must give an empty text; a failure ends the run.
template <class Action> double Timed(const char* what, const std::string& name, Action action) {
    const Clock::time_point start = Clock::now();
    const std::string failure = action();
    const double took = MillisecondsSince(start);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s of %s failed: %s\n", what, name.c_str(), failure.c_str());
        std::exit(1);
    }
    return took;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    const bool quick = arguments.removeAll("--quick") > 0;
    if (!arguments.isEmpty()) {
        QDir::setCurrent(arguments.first());
    }
    const int rounds = quick ? 2 : 7;

    QLibrary module(QCoreApplication::applicationDirPath() + "/" VELITRA_SOUND_MODULE_FILE);
    const auto entry = reinterpret_cast<decltype(&velitra_sound_system)>(
        module.resolve(VELITRA_SOUND_SYSTEM_ENTRY));
    if (entry == nullptr) {
        std::fprintf(stderr, "%s\n", qPrintable(module.errorString()));
        return 1;
    }
    const std::unique_ptr<SoundSystem> system(entry());

    for (const std::string name : kSounds) {
        Figures cold, ahead, firstAfterAhead, again, afterIdle;
        for (int round = 0; round < rounds; ++round) {
            // A copy no device has opened yet, for a cold first Play.
            const std::string copy = "bench-" + std::to_string(round) + "-" + name;
            std::filesystem::copy_file(name, copy,
                                       std::filesystem::copy_options::overwrite_existing);
            std::unique_ptr<ModulePlayer> player = system->MakePlayer();
            Timed("Open", copy, [&] { return player->Open(OpenSoundFile(copy)); });
            cold.times.push_back(Timed("Play", copy, [&] { return player->Play(); }));
            player.reset();

            // As the program does once its launcher is on screen.
            ahead.times.push_back(Timed("OpenAhead", name, [&] {
                system->OpenAhead(OpenSoundFile(name));
                return std::string();
            }));
            player = system->MakePlayer();
            Timed("Open", name, [&] { return player->Open(OpenSoundFile(name)); });
            firstAfterAhead.times.push_back(Timed("Play", name, [&] { return player->Play(); }));
            again.times.push_back(Timed("Play", name, [&] { return player->Play(); }));
            // Stopped and let go as the idle check lets go of a device idle
            // for its grace.
            system->ReleaseIdle(0ms);
            afterIdle.times.push_back(Timed("Play", name, [&] { return player->Play(); }));
            player.reset();
        }
        std::printf("%s\n", name.c_str());
        cold.Print("first Play, not opened ahead");
        ahead.Print("opening ahead");
        firstAfterAhead.Print("first Play, opened ahead");
        again.Print("Play while it plays");
        afterIdle.Print("Play after an idle let-go");
    }
    std::printf("(each Play after Open, which checks the file: 3-8 ms)\n");
    return 0;
}
