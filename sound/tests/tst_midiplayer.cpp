// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// MIDI tunes through the media player, heard through SDL's disk audio
// driver (ctest sets SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE), against
// FluidSynth's own rendering of the same file; the tunes refused at Open,
// with FluidSynth's reason; and a tune FluidSynth's player refuses at Play.
#include "MediaPlayer.h"
#include "SoundOutput.h"
#include "SoundScratch.h"

#include <QtTest>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fluidsynth.h>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

using velitra::TMediaPlayer;

namespace {

// Whether FluidSynth's player is to be refused, as FluidSynth refuses it
// when memory runs out.
bool refusePlayer = false;

} // namespace

// The sound module's calls of new_fluid_player reach this one first: the
// test program exports its symbols, and the module is loaded after it.
extern "C" fluid_player_t* new_fluid_player(fluid_synth_t* synth) {
    using MakePlayer = fluid_player_t* (*)(fluid_synth_t*);
    static const auto fluidSynths =
        reinterpret_cast<MakePlayer>(dlsym(RTLD_NEXT, "new_fluid_player"));
    return refusePlayer ? nullptr : fluidSynths(synth);
}

namespace {

constexpr int kSampleRate = 44100; // Hz, as the player opens the device

// A standard MIDI file, written byte by byte.
std::string BigEndian(std::uint32_t value, int bytes) {
    std::string text;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
        text += static_cast<char>((value >> shift) & 0xFF);
    }
    return text;
}

std::string Delta(std::uint32_t ticks) {
    std::string text(1, static_cast<char>(ticks & 0x7F));
    while ((ticks >>= 7) != 0) {
        text.insert(text.begin(), static_cast<char>(0x80 | (ticks & 0x7F)));
    }
    return text;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) {
        text += static_cast<char>(value);
    }
    return text;
}

std::string Tempo(std::uint32_t ticks, std::uint32_t microsecondsPerQuarter) {
    return Delta(ticks) + Bytes({0xFF, 0x51, 0x03}) + BigEndian(microsecondsPerQuarter, 3);
}

// A track chunk: its events, then the end of the track.
std::string Track(const std::string& events) {
    const std::string all = events + Delta(0) + Bytes({0xFF, 0x2F, 0x00});
    return "MTrk" + BigEndian(static_cast<std::uint32_t>(all.size()), 4) + all;
}

std::string MidiFile(int format, int division, const std::vector<std::string>& tracks) {
    std::string file = "MThd" + BigEndian(6, 4) + BigEndian(format, 2) +
                       BigEndian(static_cast<std::uint32_t>(tracks.size()), 2) +
                       BigEndian(division, 2);
    for (const std::string& track : tracks) {
        file += track;
    }
    return file;
}

// Format 1, four tracks at 480 ticks per quarter note: a conductor track
// whose tempo goes from 120 to 200 beats per minute after 1 s and to 80
// after another 0.6 s; a flute melody, a string chord part that begins
// after a rest, and drums on channel 10, each part after its first note in
// running status, with notes ended by a note-on of velocity 0. 3.1 s long.
std::string Layers() {
    const std::string conductor = Tempo(0, 500000) + Tempo(960, 300000) + Tempo(960, 750000) +
                                  Delta(960) + Bytes({0xFF, 0x01, 0x04}) + "Fine";
    std::string melody = Delta(0) + Bytes({0xC0, 73, 0x90, 72, 100});
    const int notes[] = {74, 76, 77, 79, 77, 76, 74, 72, 71, 72, 79};
    int previous = 72;
    for (int note : notes) {
        melody += Delta(240) + Bytes({previous, 0}) + Delta(0) + Bytes({note, 100});
        previous = note;
    }
    melody += Delta(240) + Bytes({previous, 0});
    std::string chords = Delta(0) + Bytes({0xC1, 48}) + Delta(120) + Bytes({0x91, 60, 80});
    for (const auto& chord : {std::vector<int>{60, 64, 67}, {62, 65, 69}, {64, 67, 72}}) {
        if (chord[0] != 60) {
            chords += Delta(0) + Bytes({chord[0], 80});
        }
        chords += Delta(0) + Bytes({chord[1], 80}) + Delta(0) + Bytes({chord[2], 80});
        chords += Delta(900) + Bytes({chord[0], 0}) + Delta(0) + Bytes({chord[1], 0}) + Delta(0) +
                  Bytes({chord[2], 0});
    }
    std::string drums = Delta(0) + Bytes({0x99, 36, 110});
    for (int beat = 1; beat < 12; ++beat) {
        drums += Delta(240) + Bytes({beat % 2 == 0 ? 36 : 42, 100});
    }
    return MidiFile(1, 480, {Track(conductor), Track(melody), Track(chords), Track(drums)});
}

// Middle C for a quarter note.
std::string OneNote() {
    return Delta(0) + Bytes({0x90, 60, 100}) + Delta(480) + Bytes({0x80, 60, 0});
}

// A tune of exactly `bytes` bytes (16 KiB to 2 MiB): a text event that fills
// it, then one note.
std::string TuneOfSize(std::size_t bytes) {
    const std::size_t fixed = MidiFile(0, 480, {Track(OneNote())}).size();
    // The text event: its delta time, FF 01, its length (3 bytes), the text.
    const auto text = static_cast<std::uint32_t>(bytes - fixed - 6);
    return MidiFile(
        0, 480,
        {Track(Delta(0) + Bytes({0xFF, 0x01}) + Delta(text) + std::string(text, 'x') + OneNote())});
}

// The soundfont the synthesizer takes, as it chooses one.
QByteArray SoundFontPath() {
    for (const char* path :
         {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
          "/usr/share/sounds/sf2/FluidR3_GM.sf2"}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            return path;
        }
    }
    return {};
}

// The tune as FluidSynth renders it on its own, offline: a synthesizer and
// player with the sound module's settings, rendering into 16-bit stereo in
// the pieces the module renders (the 64-frame block Play renders, the rest
// of the device's first 512-frame buffer, then whole buffers); `count`
// samples from the first that is not silent. The pieces matter:
// FluidSynth takes back the voices that have ended only between its calls,
// so where a tune uses every voice (the loading tune after 4 s), how it is
// cut into calls decides which voice a new note takes.
std::vector<qint16> RenderedByFluidSynth(const QByteArray& tune, qsizetype count) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings, "synth.polyphony", 32);
    fluid_settings_setnum(settings, "synth.gain", 1.2);
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "player.reset-synth", 0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    std::vector<qint16> samples;
    if (fluid_synth_sfload(synth, SoundFontPath().constData(), 1) != FLUID_FAILED) {
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add_mem(player, tune.constData(), std::size_t(tune.size()));
        fluid_player_play(player);
        qsizetype first = -1;
        for (int piece = 64; first < 0 || qsizetype(samples.size()) < first + count;
             piece = 512 - int(samples.size() / 2 % 512)) {
            const std::size_t end = samples.size();
            samples.resize(end + 2 * std::size_t(piece));
            fluid_synth_write_s16(synth, piece, samples.data() + end, 0, 2, samples.data() + end, 1,
                                  2);
            first = FirstSound(samples);
        }
        samples = {samples.begin() + first, samples.begin() + first + count};
        delete_fluid_player(player);
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return samples;
}

} // namespace

class TestMidiPlayer : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY2(RecordingToDisk(), kRecordingToDiskNeeded);
        QVERIFY(!SoundFontPath().isEmpty());
        recording_.emplace(qEnvironmentVariable("SDL_DISKAUDIOFILE"));
        scratch_.emplace();
        QVERIFY(QFile::copy(QStringLiteral(VELITRA_DATA_DIR "/500030.mid"), "500030.mid"));
        velitra::sound::fixtures::WriteFile("Layers.mid", Layers());
    }
    void cleanupTestCase() { scratch_.reset(); }

    void tunePlaysAsFluidSynthRendersIt_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("milliseconds"); // compared from the first sound
        QTest::newRow("loading tune: format 1, six tracks") << "500030.mid" << 8000;
        QTest::newRow("format 1: tempo changes, running status, a rest") << "Layers.mid" << 4500;
    }

    // Sample for sample: the audio thread's player advances by the samples
    // the synthesizer renders, whatever the size of the pieces the mixer
    // asks for, and the first block, which Play renders itself, is heard.
    void tunePlaysAsFluidSynthRendersIt() {
        QFETCH(QString, fileName);
        QFETCH(int, milliseconds);
        // The device let go since the last tune: the disk driver starts its
        // file anew, and the synthesizer is made anew.
        QTRY_VERIFY_WITH_TIMEOUT(!AudioThreadRuns(), 20000);
        TMediaPlayer player;
        player.SetFileName(fileName.toStdString());
        player.Open();
        player.Play();
        const qsizetype count = qsizetype(kSampleRate) * milliseconds / 1000 * 2;
        const std::vector<qint16> heard = recording_->FromFirstSound(count);
        const std::vector<qint16> rendered =
            RenderedByFluidSynth(SoundScratch::Contents(fileName), count);
        QCOMPARE(qsizetype(heard.size()), count);
        QCOMPARE(qsizetype(rendered.size()), count);
        qsizetype differing = 0;
        int peak = 0;
        for (std::size_t i = 0; i < heard.size(); ++i) {
            differing += heard[i] != rendered[i] ? 1 : 0;
            peak = std::max(peak, std::abs(int(heard[i])));
        }
        QVERIFY2(peak > 3000, "the tune was not heard");
        QCOMPARE(differing, qsizetype(0));
    }

    void tuneIsJudgedAtOpen_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("outcome");
        const std::string note = OneNote();
        const std::string cutNote = Delta(0) + Bytes({0x90, 60});
        const auto bytes = [](const std::string& text) { return QByteArray::fromStdString(text); };
        // Whole chunks, so the shared check takes them: FluidSynth tells why
        // it cannot read them.
        QTest::newRow("time in SMPTE frames")
            << "Smpte.mid" << bytes(MidiFile(0, 0xE728, {Track(note)}))
            << "Cannot open \"Smpte.mid\": the MIDI sound cannot be played (File uses SMPTE "
               "timing -- Not implemented yet)";
        QTest::newRow("data byte with no status before it")
            << "Status.mid" << bytes(MidiFile(0, 480, {Track(Delta(0) + Bytes({60, 100}) + note)}))
            << "Cannot open \"Status.mid\": the MIDI sound cannot be played (Unrecognized MIDI "
               "event)";
        QTest::newRow("note cut by its track's end")
            << "CutNote.mid"
            << bytes(MidiFile(0, 480,
                              {"MTrk" + BigEndian(std::uint32_t(cutNote.size()), 4) + cutNote}))
            << "Cannot open \"CutNote.mid\": the MIDI sound cannot be played (Unexpected end of "
               "file)";
        QTest::newRow("1 MB, the most a tune may have")
            << "Largest.mid" << bytes(TuneOfSize(1 << 20)) << "opened";
        QTest::newRow("a byte over 1 MB")
            << "TooLarge.mid" << bytes(TuneOfSize((1 << 20) + 1))
            << "Cannot open \"TooLarge.mid\": the file is too large (over 1 MB)";
    }

    void tuneIsJudgedAtOpen() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFETCH(QString, outcome);
        velitra::sound::fixtures::WriteFile(fileName.toStdString(), contents.toStdString());
        QCOMPARE(QFileInfo(fileName).size(), contents.size());
        ErrorOutputCapture errorOutput;
        QCOMPARE(OpenFailure(fileName), outcome);
        // FluidSynth's words are in the message, never on the terminal.
        QCOMPARE(errorOutput.Written(), QByteArray());
    }

    // A tune FluidSynth's player will not play is told by Play, in the
    // words of a tune refused at Open; the next Play plays it.
    void refusedTuneIsTold() {
        TMediaPlayer player;
        player.SetFileName("Layers.mid");
        player.Open();
        refusePlayer = true;
        QString said;
        try {
            player.Play();
        } catch (const velitra::SoundDeviceError& error) {
            said = QString::fromUtf8(error.what());
        }
        refusePlayer = false;
        QCOMPARE(said, "Cannot play \"Layers.mid\": the MIDI sound cannot be played");
        player.Play();
    }

  private:
    std::optional<SoundScratch> scratch_;
    std::optional<DiskRecording> recording_;
};

QTEST_GUILESS_MAIN(TestMidiPlayer)
#include "tst_midiplayer.moc"
