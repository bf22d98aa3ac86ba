// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Measures the sound layer as the windows use it: how long Open + Play keep
// the user-interface thread, how soon the first sound sample follows Play,
// and how much processor time the layer takes once nothing plays.
//
//   velitra_sound_bench [--quick] [FOLDER]
//
// FOLDER holds 500030.mid, Exit.mp3 and Karlson.mp3 (default: the current
// directory). When one is missing, stand-ins are used instead: a 20-second
// piano tune and the 4-second test tones. --quick runs a few rounds only.
#include "MediaPlayer.h"
#include "SoundFixtures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using velitra::TMediaPlayer;

constexpr const char* kMusic = "500030.mid";
constexpr const char* kExit = "Exit.mp3";
constexpr const char* kAbout = "Karlson.mp3";

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Processor time of every thread but the calling one: in this program
// those are the sound layer's (the mixer's audio thread, the idle watcher,
// the synthesizer's helpers).
double OtherThreadsCpuMilliseconds() {
    const std::string self = std::to_string(gettid());
    double total = 0;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self) {
            continue;
        }
        std::ifstream schedstat(task.path() / "schedstat");
        long long runNanoseconds = 0;
        schedstat >> runNanoseconds;
        total += static_cast<double>(runNanoseconds) / 1e6;
    }
    return total;
}

// Processor time used while the process does nothing for a while.
void PrintIdleCpu(const char* when, std::chrono::seconds seconds) {
    const double process = ProcessCpuMilliseconds();
    const double others = OtherThreadsCpuMilliseconds();
    std::this_thread::sleep_for(seconds);
    std::printf("processor time %s: %.2f ms in %lld s, sound threads %.3f ms\n", when,
                ProcessCpuMilliseconds() - process, static_cast<long long>(seconds.count()),
                OtherThreadsCpuMilliseconds() - others);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The first non-silent sample that the mixer hands to the driver after
// Play, seen through the mixer's post-mix hook.
struct FirstSound {
    std::atomic<bool> armed{false};
    std::atomic<Clock::rep> heardAt{0}; // steady clock ticks of that buffer's mixing
    std::atomic<int> frameInBuffer{0};  // where in the buffer the sound begins
};
FirstSound firstSound;

void SDLCALL WatchForFirstSound(void*, Uint8* stream, int length) {
    if (!firstSound.armed.load()) {
        return;
    }
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    for (int i = 0; i < length / 2; ++i) {
        if (samples[i] != 0) {
            firstSound.frameInBuffer.store(i / 2);
            firstSound.heardAt.store(Clock::now().time_since_epoch().count());
            firstSound.armed.store(false);
            return;
        }
    }
}

// Milliseconds from the start of Play until the first non-silent sample
// reaches the driver (the buffer's mixing time plus the sample's place in it).
double FirstSoundLatency(TMediaPlayer& player, const std::string& fileName) {
    player.SetFileName(fileName);
    player.Open();
    Mix_SetPostMix(&WatchForFirstSound, nullptr);
    firstSound.heardAt.store(0);
    firstSound.armed.store(true);
    const Clock::time_point start = Clock::now();
    player.Play();
    while (firstSound.armed.load() && MillisecondsSince(start) < 2000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Mix_SetPostMix(nullptr, nullptr);
    if (firstSound.armed.exchange(false)) {
        return -1;
    }
    const Clock::time_point heard{Clock::duration(firstSound.heardAt.load())};
    return std::chrono::duration<double, std::milli>(heard - start).count() +
           firstSound.frameInBuffer.load() * 1000.0 / 44100.0;
}

double TimeOpenAndPlay(TMediaPlayer& player, const std::string& fileName) {
    const Clock::time_point start = Clock::now();
    player.SetFileName(fileName);
    player.Open();
    player.Play();
    return MillisecondsSince(start);
}

void PrintRow(const char* what, const std::vector<double>& values) {
    std::printf("  %-12s median %6.2f ms   max %6.2f ms   (%zu runs)\n", what, Median(values),
                *std::max_element(values.begin(), values.end()), values.size());
}

bool HasRealSounds(const fs::path& folder) {
    return fs::exists(folder / kMusic) && fs::exists(folder / kExit) && fs::exists(folder / kAbout);
}

fs::path MakeStandIns() {
    const fs::path folder = fs::temp_directory_path() / "velitra-sound-bench";
    fs::create_directories(folder);
    velitra::sound::fixtures::WriteFile((folder / kMusic).string(),
                                        velitra::sound::fixtures::LongTune());
    const fs::path fixtures(VELITRA_SOUND_FIXTURES);
    fs::copy_file(fixtures / "tone440.mp3", folder / kExit, fs::copy_options::overwrite_existing);
    fs::copy_file(fixtures / "tone1000.mp3", folder / kAbout, fs::copy_options::overwrite_existing);
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    bool quick = false;
    fs::path folder = fs::current_path();
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--quick") {
            quick = true;
        } else {
            folder = argv[i];
        }
    }
    const bool real = HasRealSounds(folder);
    if (!real) {
        folder = MakeStandIns();
    }
    fs::current_path(folder);
    std::printf("sounds: %s in %s\n",
                real ? "the program's own files" : "stand-ins (20 s MIDI tune, 4 s MP3 tones)",
                folder.c_str());
    for (const char* name : {kMusic, kExit, kAbout}) {
        std::printf("  %-12s %8ju bytes\n", name, static_cast<std::uintmax_t>(fs::file_size(name)));
    }

    const auto idleSeconds = std::chrono::seconds(quick ? 1 : 5);
    try {
        TMediaPlayer launcher;
        TMediaPlayer calculator;
        PrintIdleCpu("before any sound  ", idleSeconds);

        // In the program's order: loading music, about sound, exit sound.
        // The first Open also opens the device and loads the soundfont.
        std::printf("first use (device opened, soundfont read):\n");
        std::printf("  %-12s %6.2f ms\n", kMusic, TimeOpenAndPlay(launcher, kMusic));
        std::printf("  %-12s %6.2f ms\n", kAbout, TimeOpenAndPlay(calculator, kAbout));
        std::printf("  %-12s %6.2f ms\n", kExit, TimeOpenAndPlay(launcher, kExit));
        std::printf("audio driver: %s\n", SDL_GetCurrentAudioDriver());

        const int rounds = quick ? 3 : 21;
        std::vector<double> music, about, exitSound;
        for (int round = 0; round < rounds; ++round) {
            music.push_back(TimeOpenAndPlay(launcher, kMusic));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            about.push_back(TimeOpenAndPlay(calculator, kAbout));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            exitSound.push_back(TimeOpenAndPlay(launcher, kExit));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::printf("Open + Play, returning to the caller:\n");
        PrintRow(kMusic, music);
        PrintRow(kAbout, about);
        PrintRow(kExit, exitSound);

        std::vector<double> musicLatency, aboutLatency, exitLatency;
        for (int round = 0; round < (quick ? 2 : 9); ++round) {
            launcher.Close();
            calculator.Close();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            musicLatency.push_back(FirstSoundLatency(launcher, kMusic));
            launcher.Close();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            aboutLatency.push_back(FirstSoundLatency(calculator, kAbout));
            calculator.Close();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            exitLatency.push_back(FirstSoundLatency(launcher, kExit));
        }
        std::printf("Play to the first non-silent sample handed to the driver:\n");
        PrintRow(kMusic, musicLatency);
        PrintRow(kAbout, aboutLatency);
        PrintRow(kExit, exitLatency);

        TimeOpenAndPlay(launcher, kMusic);
        PrintIdleCpu("while MIDI plays  ", idleSeconds);
        launcher.Close();
        calculator.Close();
        // The device is let go two seconds after the last sound stops.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        PrintIdleCpu("after the sounds  ", idleSeconds);
    } catch (const velitra::SoundError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
