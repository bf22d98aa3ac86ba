// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Measures the sound layer as the windows use it: how soon the first launch
// press of a run is heard (with and without the preparation the program
// does once its launcher is on screen), how long Open + Play keep the
// user-interface thread, how soon the first sound sample follows Play, what
// a long MP3 and the largest MIDI file taken cost, and how much processor
// time the layer takes once nothing plays.
//
//   velitra_sound_bench [--quick] [--long] [FOLDER]
//
// FOLDER holds 500030.mid, Exit.mp3 and Karlson.mp3 (default: the current
// directory). When one is missing, stand-ins are used instead: a 20-second
// piano tune and the 4-second test tones. --quick runs a few rounds only;
// --long measures the long sounds alone (to run it on a slowed file system,
// preload libvelitra_slow_reads.so, see SlowReads.cpp).
// The benchmark starts itself again with --first-press to time a first
// press in a fresh process.
#include "MediaPlayer.h"
#include "SoundFixtures.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <mpg123.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using velitra::TMediaPlayer;

constexpr const char* kMusic = "500030.mid";
constexpr const char* kExit = "Exit.mp3";
constexpr const char* kAbout = "Karlson.mp3";
constexpr double kSampleRate = 44100; // Hz
// A sample this far from silence (16-bit) counts as heard: 40 dB below full
// scale. FluidSynth's dither alone stays within a few steps.
constexpr int kAudibleSample = 300;

double MillisecondsBetween(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double MillisecondsSince(Clock::time_point start) {
    return MillisecondsBetween(start, Clock::now());
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void PrintRow(const char* what, const std::vector<double>& values) {
    std::printf("  %-22s median %7.2f ms   max %7.2f ms   (%zu runs)\n", what, Median(values),
                *std::max_element(values.begin(), values.end()), values.size());
}

// Runs the event loop, as the program does between events, so that the
// sound layer's idle check can act.
void RunEventLoopFor(std::chrono::milliseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

// A line of /proc/self/status, in MiB: VmRSS now, VmHWM the peak so far.
double MemoryMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        double kib = 0;
        if (name == std::string(field) + ":" && status >> kib) {
            return kib / 1024;
        }
        status.ignore(1000, '\n');
    }
    return 0;
}

double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Processor time of every thread but the calling one: the sound layer's
// (SDL's audio thread) and the event loop's helpers.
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

// Processor time used while the program waits for events for a while.
void PrintIdleCpu(const char* when, std::chrono::seconds seconds) {
    const double process = ProcessCpuMilliseconds();
    const double others = OtherThreadsCpuMilliseconds();
    RunEventLoopFor(seconds);
    std::printf("  %s %7.2f ms in %lld s, other threads %.3f ms\n", when,
                ProcessCpuMilliseconds() - process, static_cast<long long>(seconds.count()),
                OtherThreadsCpuMilliseconds() - others);
}

// The first loud sample the mixer hands to the driver after it is armed,
// seen through the mixer's post-mix hook. The mixer is the module's: the
// hook is set through the library the module has loaded.
struct FirstSound {
    std::atomic<bool> armed{false};
    std::atomic<Clock::rep> heardAt{0}; // when the buffer holding it was mixed
    std::atomic<int> frameInBuffer{0};  // where in the buffer it lies
};
FirstSound firstSound;

void SDLCALL WatchForFirstSound(void*, Uint8* stream, int length) {
    if (!firstSound.armed.load()) {
        return;
    }
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    for (int i = 0; i < length / 2; ++i) {
        if (std::abs(samples[i]) >= kAudibleSample) {
            firstSound.frameInBuffer.store(i / 2);
            firstSound.heardAt.store(Clock::now().time_since_epoch().count());
            firstSound.armed.store(false);
            return;
        }
    }
}

void WatchMixer() {
    void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    auto setPostMix = reinterpret_cast<decltype(&Mix_SetPostMix)>(
        mixer != nullptr ? dlsym(mixer, "Mix_SetPostMix") : nullptr);
    if (setPostMix == nullptr) {
        std::fprintf(stderr, "the sound module's mixer is not loaded\n");
        std::exit(1);
    }
    setPostMix(&WatchForFirstSound, nullptr);
}

// Milliseconds from `start` until the first loud sample reaches the driver
// (the buffer's mixing time plus the sample's place in it); -1 if none
// comes within 2 s.
double WaitForFirstSound(Clock::time_point start) {
    while (firstSound.armed.load() && MillisecondsSince(start) < 2000) {
        std::this_thread::sleep_for(1ms);
    }
    if (firstSound.armed.exchange(false)) {
        return -1;
    }
    const Clock::time_point heard{Clock::duration(firstSound.heardAt.load())};
    return MillisecondsBetween(start, heard) +
           firstSound.frameInBuffer.load() * 1000.0 / kSampleRate;
}

// Play to first loud sample, for a player that has been used before.
double PlayLatency(TMediaPlayer& player, const std::string& fileName) {
    player.SetFileName(fileName);
    player.Open();
    firstSound.armed.store(true);
    const Clock::time_point start = Clock::now();
    player.Play();
    return WaitForFirstSound(start);
}

double TimeOpenAndPlay(TMediaPlayer& player, const std::string& fileName) {
    const Clock::time_point start = Clock::now();
    player.SetFileName(fileName);
    player.Open();
    player.Play();
    return MillisecondsSince(start);
}

// The first launch press of a fresh process, as the launcher makes it:
// prints how long Open + Play held the thread and when the music was heard.
int FirstPress(bool prepared) {
    if (prepared) {
        // What the program does once the launcher is on screen; a pupil
        // presses the button a second or more later.
        TMediaPlayer::PrepareSound();
        RunEventLoopFor(1s);
    }
    TMediaPlayer launcher;
    const Clock::time_point press = Clock::now();
    launcher.SetFileName(kMusic);
    launcher.Open();
    const Clock::time_point opened = Clock::now();
    WatchMixer();
    firstSound.armed.store(true);
    const Clock::time_point playing = Clock::now();
    launcher.Play();
    const double held = MillisecondsBetween(press, opened) + MillisecondsSince(playing);
    const double heard = MillisecondsBetween(press, opened) + WaitForFirstSound(playing);
    std::printf("%.3f %.3f\n", held, heard);
    return 0;
}

void PrintFirstPresses(const QString& folder, int runs) {
    std::printf("First launch press of a run (a fresh process each), %s:\n", kMusic);
    for (const bool prepared : {false, true}) {
        std::vector<double> held, heard;
        for (int run = 0; run < runs; ++run) {
            QProcess press;
            press.start(QCoreApplication::applicationFilePath(),
                        {"--first-press", prepared ? "prepared" : "cold", folder});
            press.waitForFinished(30000);
            double holding = 0;
            double hearing = 0;
            if (std::sscanf(press.readAllStandardOutput().constData(), "%lf %lf", &holding,
                            &hearing) != 2) {
                std::printf("  the press failed: %s\n", press.readAllStandardError().constData());
                return;
            }
            held.push_back(holding);
            heard.push_back(hearing);
        }
        std::printf(" %s\n", prepared
                                 ? "prepared once the launcher is shown (the program's way):"
                                 : "nothing prepared (module and soundfont loaded at the press):");
        PrintRow("press, Open + Play", held);
        PrintRow("press to first sample", heard);
    }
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

// How long an MP3 sound plays, found by reading its frames.
double SecondsOf(const fs::path& mp3) {
    mpg123_handle* decoder = mpg123_new(nullptr, nullptr);
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    double seconds = 0;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_open(decoder, mp3.c_str()) == MPG123_OK && mpg123_scan(decoder) == MPG123_OK &&
        mpg123_getformat(decoder, &rate, &channels, &encoding) == MPG123_OK && rate > 0) {
        seconds = static_cast<double>(mpg123_length(decoder)) / static_cast<double>(rate);
    }
    mpg123_close(decoder);
    mpg123_delete(decoder);
    return seconds;
}

// Starts counting the peak of resident memory (VmHWM) afresh from now.
void ResetMemoryPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The application object, which times the handling of every event: the
// longest shows what the sound layer's own work on the user-interface
// thread (its idle check, run by a timer) costs the windows.
class TimingApplication : public QCoreApplication {
  public:
    using QCoreApplication::QCoreApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        const Clock::time_point start = Clock::now();
        const bool handled = QCoreApplication::notify(receiver, event);
        longestEvent = std::max(longestEvent, MillisecondsSince(start));
        return handled;
    }

    double longestEvent = 0; // ms
};

// Runs the event loop for a while and gives the longest any event took.
double LongestEvent(std::chrono::milliseconds duration) {
    auto* application = static_cast<TimingApplication*>(QCoreApplication::instance());
    application->longestEvent = 0;
    RunEventLoopFor(duration);
    return application->longestEvent;
}

// Long sounds, in a folder of their own: the about sound repeated to an
// hour (a teacher's song in its place), and a MIDI tune of short notes just
// under the 1 MB a MIDI file may have (22 minutes long); the about sound
// itself for comparison.
fs::path MakeLongSounds(const fs::path& folder) {
    // The process's own: benchmarks of other builds may run beside it,
    // each writing its own long sounds.
    const fs::path longFolder =
        fs::temp_directory_path() / ("velitra-sound-bench-long-" + std::to_string(getpid()));
    fs::create_directories(longFolder);
    fs::copy_file(folder / kAbout, longFolder / kAbout, fs::copy_options::overwrite_existing);
    std::ifstream aboutFile(folder / kAbout, std::ios::binary);
    const std::string about{std::istreambuf_iterator<char>(aboutFile), {}};
    // MP3 frames follow each other with nothing between them, so copies put
    // end to end make one long sound.
    std::ofstream hour(longFolder / "Hour.mp3", std::ios::binary);
    const double aboutSeconds = std::max(SecondsOf(folder / kAbout), 1.0);
    for (double seconds = 0; seconds < 3600; seconds += aboutSeconds) {
        hour << about;
    }
    hour.close();
    std::vector<int> notes;
    const std::size_t noteBytes = 8; // a note on and a note off, each with its delta time
    for (std::size_t i = 0; (i + 1) * noteBytes < (1u << 20) - 64; ++i) {
        notes.push_back(60 + static_cast<int>(i % 12));
    }
    velitra::sound::fixtures::WriteFile((longFolder / "Large.mid").string(),
                                        velitra::sound::fixtures::MidiMelody(0, notes, 10));
    return longFolder;
}

void PrintLongSounds(const fs::path& folder, bool quick) {
    const fs::path longFolder = MakeLongSounds(folder);
    const fs::path previous = fs::current_path();
    fs::current_path(longFolder);
    const auto playing = quick ? 1s : 5s;
    std::printf("Long sounds (each played %lld s, then replaced by the exit sound):\n",
                static_cast<long long>(playing.count()));
    RunEventLoopFor(3s); // the device let go after the sounds before
    std::printf("  no sound: longest event %5.2f ms\n", LongestEvent(playing));
    // Beside it, a player holding a sound that does not play, as the
    // calculator's holds its about sound once it has ended: the layer's idle
    // check looks at it too while the long sound plays.
    TMediaPlayer ended;
    ended.SetFileName(previous / kExit);
    ended.Open();
    for (const char* name : {kAbout, "Hour.mp3", "Large.mid"}) {
        TMediaPlayer player;
        RunEventLoopFor(3s); // the device let go after the sound before
        // As the program does before its one tune; the synthesizer is let
        // go again once no tune plays.
        TMediaPlayer::PrepareSound();
        const double residentBefore = MemoryMiB("VmRSS");
        ResetMemoryPeak();
        firstSound.armed.store(true);
        const Clock::time_point start = Clock::now();
        player.SetFileName(name);
        player.Open();
        player.Play();
        const double held = MillisecondsSince(start);
        const double heard = WaitForFirstSound(start);
        const double longest = LongestEvent(playing);
        const double peak = MemoryMiB("VmHWM") - residentBefore;
        const Clock::time_point replacing = Clock::now();
        player.SetFileName(previous / kExit);
        player.Open();
        player.Play();
        const double replaced = MillisecondsSince(replacing);
        std::printf("  %-11s %9ju bytes: Open + Play %5.2f ms, first sample %5.1f ms, longest "
                    "event while it plays %5.2f ms,\n              peak memory %+.1f MiB, "
                    "replacing it %5.2f ms\n",
                    name, static_cast<std::uintmax_t>(fs::file_size(name)), held, heard, longest,
                    peak, replaced);
    }
    fs::current_path(previous);
    fs::remove_all(longFolder);
}

int Benchmark(fs::path folder, bool quick, bool longOnly) {
    const bool real = HasRealSounds(folder);
    if (!real) {
        folder = MakeStandIns();
    }
    fs::current_path(folder);
    if (longOnly) {
        TMediaPlayer::PrepareSound(); // loads the module, and with it the mixer
        WatchMixer();
        PrintLongSounds(folder, quick);
        return 0;
    }
    std::printf("sounds: %s in %s\n",
                real ? "the program's own files" : "stand-ins (20 s MIDI tune, 4 s MP3 tones)",
                folder.c_str());
    for (const char* name : {kMusic, kExit, kAbout}) {
        std::printf("  %-12s %8ju bytes\n", name, static_cast<std::uintmax_t>(fs::file_size(name)));
    }

    PrintFirstPresses(QString::fromStdString(folder.string()), quick ? 2 : 9);

    const auto idleSeconds = quick ? 1s : 5s;
    TMediaPlayer launcher;
    TMediaPlayer calculator;
    std::printf("Processor time:\n");
    PrintIdleCpu("before any sound      ", idleSeconds);

    const Clock::time_point preparing = Clock::now();
    TMediaPlayer::PrepareSound();
    std::printf("Preparing (module, synthesizer, soundfont): %.2f ms\n",
                MillisecondsSince(preparing));
    std::printf("First use (device opened):\n");
    std::printf("  %-12s %6.2f ms\n", kMusic, TimeOpenAndPlay(launcher, kMusic));
    std::printf("  %-12s %6.2f ms\n", kAbout, TimeOpenAndPlay(calculator, kAbout));
    std::printf("  %-12s %6.2f ms\n", kExit, TimeOpenAndPlay(launcher, kExit));
    WatchMixer();

    const int rounds = quick ? 3 : 21;
    std::vector<double> music, about, exitSound;
    for (int round = 0; round < rounds; ++round) {
        music.push_back(TimeOpenAndPlay(launcher, kMusic));
        std::this_thread::sleep_for(50ms);
        about.push_back(TimeOpenAndPlay(calculator, kAbout));
        std::this_thread::sleep_for(50ms);
        exitSound.push_back(TimeOpenAndPlay(launcher, kExit));
        std::this_thread::sleep_for(50ms);
    }
    std::printf("Open + Play, returning to the caller:\n");
    PrintRow(kMusic, music);
    PrintRow(kAbout, about);
    PrintRow(kExit, exitSound);

    std::vector<double> musicLatency, aboutLatency, exitLatency;
    for (int round = 0; round < (quick ? 2 : 9); ++round) {
        launcher.Close();
        calculator.Close();
        std::this_thread::sleep_for(100ms);
        musicLatency.push_back(PlayLatency(launcher, kMusic));
        launcher.Close();
        std::this_thread::sleep_for(100ms);
        aboutLatency.push_back(PlayLatency(calculator, kAbout));
        calculator.Close();
        std::this_thread::sleep_for(100ms);
        exitLatency.push_back(PlayLatency(launcher, kExit));
    }
    std::printf("Play to the first loud sample handed to the driver:\n");
    PrintRow(kMusic, musicLatency);
    PrintRow(kAbout, aboutLatency);
    PrintRow(kExit, exitLatency);
    launcher.Close();
    calculator.Close();

    PrintLongSounds(folder, quick);

    std::printf("Processor time:\n");
    TimeOpenAndPlay(launcher, kMusic);
    PrintIdleCpu("while MIDI plays      ", idleSeconds);
    launcher.Close();
    // The device is let go two to three seconds after the last sound stops.
    RunEventLoopFor(3s);
    PrintIdleCpu("after the sounds      ", idleSeconds);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    TimingApplication application(argc, argv);
    bool quick = false;
    bool longOnly = false;
    const char* firstPress = nullptr;
    fs::path folder = fs::current_path();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--quick") {
            quick = true;
        } else if (argument == "--long") {
            longOnly = true;
        } else if (argument == "--first-press" && i + 1 < argc) {
            firstPress = argv[++i];
        } else {
            folder = fs::absolute(argument);
        }
    }
    try {
        if (firstPress != nullptr) {
            fs::current_path(folder);
            return FirstPress(std::string(firstPress) == "prepared");
        }
        return Benchmark(folder, quick, longOnly);
    } catch (const velitra::DataFileError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
