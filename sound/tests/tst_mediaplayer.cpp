// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The media player heard through SDL's disk audio driver: ctest sets
// SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE, so everything the players mix
// for the speakers lands in a file that these tests read back.
#include "BadSoundFiles.h"
#include "MediaPlayer.h"
#include "SoundOutput.h"
#include "SoundScratch.h"

#include <QtTest>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;
using velitra::DataFileError;
using velitra::TMediaPlayer;

namespace {

constexpr double kSampleRate = 44100; // Hz, as the player opens the device
// The file holds signed 16-bit stereo frames.
constexpr qint64 kFrameBytes = 4;
// Audio mixed just before an action may still reach the file after it: one
// 512-frame device buffer and the driver's 4 KiB write buffer (1024
// frames). Listening skips this many frames after the action: counted in
// samples, it holds however slowly the machine runs.
constexpr qint64 kInFlightFrames = 4096;
// The driver writes in real time; waiting this long for what a check
// listens to allows for a machine that stalls now and then.
constexpr auto kWriteTimeout = 30s;
// Root mean square, full scale = 1, above which a sound counts as heard:
// 40 dB below full scale. The test tones are at 0.18, the piano tune at
// about 0.05.
constexpr double kAudible = 0.01;

// A stretch of the mixed output, as mono samples in [-1, 1].
struct Heard {
    std::vector<double> samples;

    double Rms() const {
        double sum = 0;
        for (double sample : samples) {
            sum += sample * sample;
        }
        return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
    }

    double Peak() const {
        double peak = 0;
        for (double sample : samples) {
            peak = std::max(peak, std::abs(sample));
        }
        return peak;
    }

    // The share of the power that lies in a sine at this frequency (Goertzel
    // filter): 1 for a pure tone, near 0 when the tone is absent.
    double ToneShare(double hz) const {
        const double rms = Rms();
        if (rms == 0) {
            return 0;
        }
        const double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / kSampleRate);
        double previous = 0;
        double beforePrevious = 0;
        for (double sample : samples) {
            const double current = sample + coefficient * previous - beforePrevious;
            beforePrevious = previous;
            previous = current;
        }
        const double magnitudeSquared = previous * previous + beforePrevious * beforePrevious -
                                        coefficient * previous * beforePrevious;
        const double n = static_cast<double>(samples.size());
        const double tonePower = 2 * magnitudeSquared / (n * n);
        return tonePower / (rms * rms);
    }

    // What is left beside the tone.
    double RmsBeside(double hz) const {
        return Rms() * std::sqrt(std::max(0.0, 1 - ToneShare(hz)));
    }
};

class RecordedOutput {
  public:
    explicit RecordedOutput(QString path) : path_(std::move(path)) {}

    // Where the output stands now; call it right after the action whose
    // effect is to be heard.
    qint64 Mark() const { return WholeFrames(Size()); }

    // Hears what is mixed after the mark, for the given stretch of audio
    // beginning `after` the mark (counted in samples, not in time).
    Heard Hear(qint64 mark, std::chrono::milliseconds after,
               std::chrono::milliseconds duration) const {
        const qint64 start = mark + kInFlightFrames * kFrameBytes + FramesIn(after) * kFrameBytes;
        const qint64 end = start + FramesIn(duration) * kFrameBytes;
        const auto deadline = std::chrono::steady_clock::now() + kWriteTimeout;
        while (Size() < end && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly) || file.size() < end || !file.seek(start)) {
            return {};
        }
        const QByteArray bytes = file.read(end - start);
        Heard heard;
        const auto* frames = reinterpret_cast<const qint16*>(bytes.constData());
        for (qint64 i = 0; i + 1 < bytes.size() / 2; i += 2) {
            heard.samples.push_back((frames[i] + frames[i + 1]) / 65536.0);
        }
        return heard;
    }

    // Hears what is mixed after this call, for the given stretch of audio;
    // call it right after the action whose effect is to be heard.
    Heard Hear(std::chrono::milliseconds duration) const { return Hear(Mark(), 0ms, duration); }

    qint64 Size() const { return QFileInfo(path_).size(); }

  private:
    static qint64 WholeFrames(qint64 bytes) { return bytes - bytes % kFrameBytes; }
    static qint64 FramesIn(std::chrono::milliseconds duration) {
        return qint64(kSampleRate) * duration.count() / 1000;
    }

    QString path_;
};

void OpenAndPlay(TMediaPlayer& player, const std::string& fileName) {
    player.SetFileName(fileName);
    player.Open();
    player.Play();
}

// How a bad file is made: absent, or some kind of thing in the file's place.
enum class BadFile { Absent, Regular, Folder, NamedPipe, Device, SymlinkLoop, Unreadable, Sparse };

} // namespace

Q_DECLARE_METATYPE(BadFile)

class TestMediaPlayer : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();

    void playIsHeardAndCloseSilencesIt_data();
    void playIsHeardAndCloseSilencesIt();
    void secondOpenReplacesTheFirstSound_data();
    void secondOpenReplacesTheFirstSound();
    void tuneStartsFromItsBeginningOnEveryPlay();
    void tuneKeepsTheTempoItSets();
    void playersOverlapAndEachStopsOnlyItsOwnSound();
    void secondMidiPlayerTakesTheMusicOver();
    void badFileGivesErrorNamingFileAndReason_data();
    void badFileGivesErrorNamingFileAndReason();
    void damagedMp3PlaysWhatItCanQuietly();
    void longMp3PlaysPastTenSeconds();
    void mp3CutInTheMiddlePlaysItsFirstPartThenFallsSilent();
    void failedOpenStopsTheEarlierSound();
    void idleDeviceIsLetGoAndTakenBackLater_data();
    void idleDeviceIsLetGoAndTakenBackLater();

  private:
    std::optional<SoundScratch> scratch_;
    std::optional<RecordedOutput> output_;
};

void TestMediaPlayer::initTestCase() {
    QVERIFY2(RecordingToDisk(), kRecordingToDiskNeeded);
    output_.emplace(qEnvironmentVariable("SDL_DISKAUDIOFILE"));
    scratch_.emplace();
    // MP3 frames follow each other with nothing between them, so tones put
    // end to end make a longer sound: 12 s at 440 Hz, then 4 s at 1000 Hz.
    velitra::sound::fixtures::WriteFile(
        "Long.mp3",
        (SoundScratch::Contents("tone440.mp3").repeated(3) + SoundScratch::Contents("tone1000.mp3"))
            .toStdString());
    // A large tune, near a third of the most a tune may have: 40000 short notes.
    std::vector<int> notes;
    for (int i = 0; i < 40000; ++i) {
        notes.push_back(60 + i % 12);
    }
    velitra::sound::fixtures::WriteFile("Large.mid",
                                        velitra::sound::fixtures::MidiMelody(0, notes, 10));
}

void TestMediaPlayer::cleanupTestCase() {
    scratch_.reset();
}

void TestMediaPlayer::playIsHeardAndCloseSilencesIt_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<double>("hz"); // 0 for the tune
    QTest::newRow("MIDI tune") << "Tune.mid" << 0.0;
    QTest::newRow("MP3 sound") << "tone440.mp3" << 440.0;
    QTest::newRow("MP3 sound, variable bit rate") << "tone440-vbr.mp3" << 440.0;
    // Converted to the device's rate while decoding, so it keeps its pitch.
    QTest::newRow("MPEG-2 sound at half the rate, variable bit rate")
        << "tone440-22k-vbr.mp3" << 440.0;
    // Closed a moment after it began, long before its end.
    QTest::newRow("long MP3 sound") << "Long.mp3" << 440.0;
    QTest::newRow("large MIDI tune") << "Large.mid" << 0.0;
}

void TestMediaPlayer::playIsHeardAndCloseSilencesIt() {
    QFETCH(QString, fileName);
    QFETCH(double, hz);
    TMediaPlayer player;
    OpenAndPlay(player, fileName.toStdString());
    QVERIFY(player.IsOpen());
    const Heard heard = output_->Hear(400ms);
    QCOMPARE_GT(heard.Rms(), kAudible);
    if (hz > 0) {
        QCOMPARE_GT(heard.ToneShare(hz), 0.95);
    }

    player.Close();
    QVERIFY(!player.IsOpen());
    QCOMPARE(output_->Hear(300ms).Peak(), 0.0);
    player.Close(); // nothing open: does nothing
    QVERIFY(!player.IsOpen());
}

void TestMediaPlayer::secondOpenReplacesTheFirstSound_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<double>("firstHz"); // 0 for the tune
    QTest::addColumn<QString>("second");
    QTest::addColumn<double>("secondHz");
    QTest::newRow("MP3 after MP3") << "tone440.mp3" << 440.0 << "tone1000.mp3" << 1000.0;
    QTest::newRow("MP3 after MIDI") << "Tune.mid" << 0.0 << "tone1000.mp3" << 1000.0;
    QTest::newRow("MIDI after MP3") << "tone440.mp3" << 440.0 << "Tune.mid" << 0.0;
    QTest::newRow("MP3 after long MP3") << "Long.mp3" << 440.0 << "tone1000.mp3" << 1000.0;
    QTest::newRow("long MP3 after MP3") << "tone1000.mp3" << 1000.0 << "Long.mp3" << 440.0;
}

void TestMediaPlayer::secondOpenReplacesTheFirstSound() {
    QFETCH(QString, first);
    QFETCH(double, firstHz);
    QFETCH(QString, second);
    QFETCH(double, secondHz);
    TMediaPlayer player;
    OpenAndPlay(player, first.toStdString());
    std::this_thread::sleep_for(200ms);
    OpenAndPlay(player, second.toStdString());

    const Heard heard = output_->Hear(400ms);
    QCOMPARE_GT(heard.Rms(), kAudible);
    if (secondHz > 0) {
        QCOMPARE_GT(heard.ToneShare(secondHz), 0.95);
    }
    if (firstHz > 0) {
        QCOMPARE_LT(heard.ToneShare(firstHz), 0.01);
    }
}

void TestMediaPlayer::tuneStartsFromItsBeginningOnEveryPlay() {
    // Two seconds on, counted in samples, the tune plays on past its 1.5 s
    // on 440 Hz.
    const auto pastItsBeginning = [this] {
        const Heard later = output_->Hear(output_->Mark(), 2s, 250ms);
        return later.Rms() > kAudible && later.ToneShare(440) < 0.05;
    };
    TMediaPlayer launcher;
    OpenAndPlay(launcher, "Rise.mid");
    QVERIFY(pastItsBeginning());

    launcher.Play();
    QCOMPARE_GT(output_->Hear(250ms).ToneShare(440), 0.5);

    QVERIFY(pastItsBeginning());
    OpenAndPlay(launcher, "Rise.mid"); // the launch button pressed again
    QCOMPARE_GT(output_->Hear(250ms).ToneShare(440), 0.5);
}

void TestMediaPlayer::tuneKeepsTheTempoItSets() {
    // Twice the default speed: the three A4s last 0.75 s, not 1.5 s. Heard
    // within the first, 0.25 s long: the next starts in a phase of its own.
    velitra::sound::fixtures::WriteFile(
        "Fast.mid",
        velitra::sound::fixtures::MidiMelody(73, {69, 69, 69, 72, 76, 79, 84, 88}, 500, 250000));
    TMediaPlayer player;
    OpenAndPlay(player, "Fast.mid");
    const qint64 played = output_->Mark();
    QCOMPARE_GT(output_->Hear(played, 0ms, 150ms).ToneShare(440), 0.5);
    QCOMPARE_LT(output_->Hear(played, 1000ms, 250ms).ToneShare(440), 0.05);
}

void TestMediaPlayer::playersOverlapAndEachStopsOnlyItsOwnSound() {
    TMediaPlayer launcher;
    TMediaPlayer calculator;
    OpenAndPlay(launcher, "Tune.mid");
    OpenAndPlay(calculator, "tone1000.mp3");
    const Heard musicAndTone = output_->Hear(400ms);
    QCOMPARE_GT(musicAndTone.ToneShare(1000), 0.5);
    QCOMPARE_GT(musicAndTone.RmsBeside(1000), kAudible);

    // The launcher's exit sound replaces its own music, not the other tone.
    OpenAndPlay(launcher, "tone440.mp3");
    const Heard twoTones = output_->Hear(400ms);
    QCOMPARE_GT(twoTones.ToneShare(440), 0.3);
    QCOMPARE_GT(twoTones.ToneShare(1000), 0.3);
    QCOMPARE_GT(twoTones.ToneShare(440) + twoTones.ToneShare(1000), 0.97);

    calculator.Close();
    QCOMPARE_GT(output_->Hear(400ms).ToneShare(440), 0.95);
}

void TestMediaPlayer::secondMidiPlayerTakesTheMusicOver() {
    TMediaPlayer first;
    TMediaPlayer second;
    OpenAndPlay(first, "Tune.mid");
    OpenAndPlay(second, "Tune.mid");
    // The mixer has one music stream: the second tune took it, and closing
    // the first player must not stop it.
    first.Close();
    QCOMPARE_GT(output_->Hear(300ms).Rms(), kAudible);
    second.Close();
    QCOMPARE(output_->Hear(300ms).Peak(), 0.0);
}

void TestMediaPlayer::badFileGivesErrorNamingFileAndReason_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<BadFile>("kind");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("reason");
    for (const velitra::sound::fixtures::BadSoundFile& bad :
         velitra::sound::fixtures::BadSoundFiles()) {
        QTest::newRow(bad.row) << bad.fileName
                               << (bad.contents ? BadFile::Regular : BadFile::Absent)
                               << bad.contents.value_or(QByteArray()) << bad.reason;
    }
    // What else may lie in the file's place on Linux.
    QTest::newRow("folder of that name")
        << "Folder.mp3" << BadFile::Folder << QByteArray() << "it is a folder";
    QTest::newRow("named pipe, never read")
        << "Pipe.mid" << BadFile::NamedPipe << QByteArray() << "it is not an ordinary file";
    QTest::newRow("endless device in its place")
        << "Zero.mp3" << BadFile::Device << QByteArray() << "it is not an ordinary file";
    // Told in the system's own words, in the user's language.
    QTest::newRow("symbolic link to itself")
        << "Loop.mp3" << BadFile::SymlinkLoop << QByteArray()
        << "the file cannot be read (" +
               QString::fromStdString(std::generic_category().message(ELOOP)) + ")";
    QTest::newRow("MIDI file far too large")
        << "Huge.mid" << BadFile::Sparse << SoundScratch::Contents("Tune.mid")
        << "the file is too large (over 1 MB)";
    QTest::newRow("unreadable file")
        << "Locked.mp3" << BadFile::Unreadable << SoundScratch::Contents("tone440.mp3")
        << "the file cannot be read (no permission)";
    // Text that the MOD-music decoder's ABC reader takes up, printing on
    // the error output and leaking, if it is ever offered the file.
    QTest::newRow("tune text named .mp3")
        << "Karlson.mp3" << BadFile::Regular << QByteArray("X:1\nK: value is not defined\nCDEF|\n")
        << "not an MP3 sound";
}

void TestMediaPlayer::badFileGivesErrorNamingFileAndReason() {
    QFETCH(QString, fileName);
    QFETCH(BadFile, kind);
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);
    const QByteArray path = QFile::encodeName(fileName);
    switch (kind) {
    case BadFile::Absent:
        break;
    case BadFile::Folder:
        QVERIFY(QDir().mkdir(fileName));
        break;
    case BadFile::NamedPipe:
        QCOMPARE(mkfifo(path.constData(), 0600), 0);
        break;
    case BadFile::Device:
        QVERIFY(QFile::link("/dev/zero", fileName));
        break;
    case BadFile::SymlinkLoop:
        QCOMPARE(symlink(path.constData(), path.constData()), 0);
        break;
    case BadFile::Unreadable:
        if (geteuid() == 0) {
            QSKIP("running as root, which reads any file whatever its permissions");
        }
        [[fallthrough]];
    case BadFile::Regular:
    case BadFile::Sparse: {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        if (kind == BadFile::Sparse) {
            QVERIFY(file.resize(17 << 20)); // takes no disk space
        }
        file.close();
        if (kind == BadFile::Unreadable) {
            QVERIFY(file.setPermissions(QFileDevice::Permissions()));
        }
        break;
    }
    }

    TMediaPlayer player;
    player.SetFileName(fileName.toStdString());
    QString message;
    ErrorOutputCapture errorOutput;
    try {
        player.Open();
    } catch (const DataFileError& error) {
        message = QString::fromUtf8(error.what());
    }
    // Told in the message only: no decoder prints on the terminal.
    QCOMPARE(errorOutput.Written(), QByteArray());
    QCOMPARE(message, QStringLiteral("Cannot open \"%1\": %2").arg(fileName, reason));
    QVERIFY(!player.IsOpen());

    // The player goes on: the next good file opens.
    player.SetFileName("tone1000.mp3");
    player.Open();
    QVERIFY(player.IsOpen());
}

void TestMediaPlayer::damagedMp3PlaysWhatItCanQuietly() {
    // Every fifth byte of the frames flipped: the decoder skips what it
    // cannot read, and would say so on the terminal if let.
    QByteArray damaged = SoundScratch::Contents("tone440.mp3");
    for (qsizetype i = 1200; i < damaged.size(); i += 5) {
        damaged[i] = static_cast<char>(damaged[i] ^ 0x55);
    }
    velitra::sound::fixtures::WriteFile("Damaged.mp3", damaged.toStdString());
    TMediaPlayer player;
    player.SetFileName("Damaged.mp3");
    ErrorOutputCapture errorOutput;
    player.Open();
    QCOMPARE(errorOutput.Written(), QByteArray());
    player.Play();
    QCOMPARE_GT(output_->Hear(300ms).ToneShare(440), 0.5);
}

void TestMediaPlayer::longMp3PlaysPastTenSeconds() {
    TMediaPlayer player;
    OpenAndPlay(player, "Long.mp3");
    const qint64 played = output_->Mark();
    QCOMPARE_GT(output_->Hear(played, 0ms, 300ms).ToneShare(440), 0.95);
    QCOMPARE_GT(output_->Hear(played, 11s, 300ms).ToneShare(440), 0.95);
    // The last part of the file, not its beginning again.
    QCOMPARE_GT(output_->Hear(played, 13s, 300ms).ToneShare(1000), 0.95);
    // After its end, silence, and the player still holds it.
    QCOMPARE(output_->Hear(played, 16500ms, 300ms).Peak(), 0.0);
    QVERIFY(player.IsOpen());
}

void TestMediaPlayer::mp3CutInTheMiddlePlaysItsFirstPartThenFallsSilent() {
    // Cut inside a frame, about 2 s into the 4 s tone.
    const QByteArray tone = SoundScratch::Contents("tone440.mp3");
    velitra::sound::fixtures::WriteFile("Cut.mp3", tone.left(tone.size() / 2 + 37).toStdString());
    TMediaPlayer player;
    player.SetFileName("Cut.mp3");
    ErrorOutputCapture errorOutput;
    player.Open();
    player.Play();
    const qint64 played = output_->Mark();
    QCOMPARE_GT(output_->Hear(played, 0ms, 300ms).ToneShare(440), 0.95);
    QCOMPARE_GT(output_->Hear(played, 1500ms, 300ms).ToneShare(440), 0.95);
    QCOMPARE(output_->Hear(played, 2500ms, 500ms).Peak(), 0.0);
    QCOMPARE(errorOutput.Written(), QByteArray());
}

void TestMediaPlayer::failedOpenStopsTheEarlierSound() {
    TMediaPlayer player;
    OpenAndPlay(player, "tone440.mp3");
    player.SetFileName("Absent.mp3");
    QVERIFY_THROWS_EXCEPTION(DataFileError, player.Open());
    QVERIFY(!player.IsOpen());
    QCOMPARE(output_->Hear(300ms).Peak(), 0.0);

    OpenAndPlay(player, "tone1000.mp3");
    QCOMPARE_GT(output_->Hear(300ms).ToneShare(1000), 0.95);
}

void TestMediaPlayer::idleDeviceIsLetGoAndTakenBackLater_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("closeFirst");
    QTest::addColumn<bool>("openAgain");
    // Play again: the tune kept open plays on the reopened device.
    QTest::newRow("MIDI tune played again") << "Short.mid" << false << false;
    QTest::newRow("MP3 sound played again") << "short440.mp3" << false << false;
    QTest::newRow("MP3 sound opened again") << "short440.mp3" << false << true;
    QTest::newRow("MIDI tune closed, opened again") << "Short.mid" << true << true;
}

void TestMediaPlayer::idleDeviceIsLetGoAndTakenBackLater() {
    QFETCH(QString, fileName);
    QFETCH(bool, closeFirst);
    QFETCH(bool, openAgain);
    TMediaPlayer player;
    OpenAndPlay(player, fileName.toStdString());
    QCOMPARE_GT(output_->Hear(200ms).Rms(), kAudible);
    QVERIFY(AudioThreadRuns());
    if (closeFirst) {
        player.Close();
    }

    // Some seconds after the sound ends the device is closed, and with it
    // goes SDL's audio thread.
    QTRY_VERIFY_WITH_TIMEOUT(!AudioThreadRuns(), 20000);
    QCOMPARE(player.IsOpen(), !closeFirst);

    // Opening does not take the device: only playing does.
    if (openAgain) {
        player.Open();
        QVERIFY(!AudioThreadRuns());
    }
    player.Play();
    QCOMPARE_GT(output_->Hear(200ms).Rms(), kAudible);
    QVERIFY(AudioThreadRuns());
}

QTEST_GUILESS_MAIN(TestMediaPlayer)
#include "tst_mediaplayer.moc"
