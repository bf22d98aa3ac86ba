// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The sound module on Windows' media control interface, run under Wine with
// a silent ALSA device (tools/windows/wine.sh): a machine where sounds play
// to no speaker. What can be checked there: each sound opens, plays and
// stops as the players promise, an MP3 plays to its end, and every file
// that cannot be played is told at Open with its reason, as on Linux. Wine
// has no MIDI synthesizer without a sound card, so its sequencer "plays" a
// tune without ever advancing.
#include "MediaPlayer.h"
#include "SoundModule.h"
#include "SoundScratch.h"

#include <QLibrary>
#include <memory>
#include <optional>

using velitra::TMediaPlayer;
using namespace velitra::sound;

namespace {

// Longest wait for an MP3 of a few seconds to end; the test does not time it.
constexpr int kSoundEndsWithinMs = 30000;

} // namespace

class TestMediaPlayerMci : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        scratch_.emplace();
        // The module, loaded as the program loads it, to ask whether a
        // sound plays.
        module_.setFileName(QCoreApplication::applicationDirPath() + "/velitra-sound-mci.dll");
        const auto entry = reinterpret_cast<decltype(&velitra_sound_system)>(
            module_.resolve(VELITRA_SOUND_SYSTEM_ENTRY));
        QVERIFY2(entry != nullptr, qPrintable(module_.errorString()));
        system_.reset(entry());
    }
    void cleanupTestCase() {
        system_.reset();
        scratch_.reset();
    }

    // Open, Play and Close of each kind through the program's own player.
    void playerOpensPlaysAndCloses_data() {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("MIDI tune") << "Tune.mid";
        QTest::newRow("MP3 sound") << "tone440.mp3";
        QTest::newRow("MP3 sound at half the rate") << "tone440-22k.mp3";
    }
    void playerOpensPlaysAndCloses() {
        QFETCH(QString, fileName);
        TMediaPlayer player;
        player.SetFileName(fileName.toStdString());
        player.Open();
        QVERIFY(player.IsOpen());
        player.Play();
        player.Close();
        QVERIFY(!player.IsOpen());
        player.Play(); // nothing open: nothing happens
    }

    // The device is asked directly: a sound plays from Play until Close, an
    // MP3 on its own to its end, and Play again starts it once more.
    void soundPlaysUntilClosedOrItsEnd_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("endsOnItsOwn");
        QTest::newRow("MIDI tune") << "Short.mid" << false;
        QTest::newRow("MP3 sound") << "short440.mp3" << true;
    }
    void soundPlaysUntilClosedOrItsEnd() {
        QFETCH(QString, fileName);
        QFETCH(bool, endsOnItsOwn);
        const std::unique_ptr<ModulePlayer> player = system_->MakePlayer();
        QCOMPARE(player->Open(ReadSoundFile(fileName.toStdString())), std::string());
        QVERIFY(!system_->IsPlaying());
        player->Play();
        QVERIFY(system_->IsPlaying());
        if (endsOnItsOwn) {
            QTRY_VERIFY_WITH_TIMEOUT(!system_->IsPlaying(), kSoundEndsWithinMs);
            player->Play();
            QVERIFY(system_->IsPlaying());
        }
        player->Close();
        QVERIFY(!system_->IsPlaying());
    }

    // Letting the device go stops every sound; the next Play takes it back.
    void releasedDeviceIsTakenBackByPlay() {
        const std::unique_ptr<ModulePlayer> player = system_->MakePlayer();
        QCOMPARE(player->Open(ReadSoundFile("tone440.mp3")), std::string());
        player->Play();
        QVERIFY(system_->IsPlaying());
        system_->ReleaseDevice();
        QVERIFY(!system_->IsPlaying());
        player->Play();
        QVERIFY(system_->IsPlaying());
        player->Close();
    }

    // One synthesizer: a second tune takes the music over from the first.
    void secondTuneTakesTheMusicOver() {
        const std::unique_ptr<ModulePlayer> first = system_->MakePlayer();
        const std::unique_ptr<ModulePlayer> second = system_->MakePlayer();
        QCOMPARE(first->Open(ReadSoundFile("Tune.mid")), std::string());
        QCOMPARE(second->Open(ReadSoundFile("Short.mid")), std::string());
        first->Play();
        second->Play();
        QVERIFY(system_->IsPlaying());
        second->Close();
        QVERIFY(!system_->IsPlaying());
        first->Close();
    }

    // Every file that cannot be played is told at Open, in the words the
    // program uses on Linux.
    void badFileGivesErrorNamingFileAndReason_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("reason");
        const QByteArray tune = SoundScratch::Contents("Tune.mid");
        const QByteArray tone = SoundScratch::Contents("tone440.mp3");
        const QByteArray text = "These words are not a sound.\n";
        QTest::newRow("missing file") << "Exit.mp3" << QByteArray() << "no such file";
        QTest::newRow("unknown kind of sound")
            << "Tone.wav" << QByteArray("RIFF") << "only .mid and .mp3 sounds can be played";
        QTest::newRow("empty file") << "Empty.mp3" << QByteArray("") << "the file is empty";
        QTest::newRow("text named .mp3") << "Text.mp3" << text << "not an MP3 sound";
        QTest::newRow("text named .mid") << "Text.mid" << text << "not a MIDI sound";
        QTest::newRow("MIDI named .mp3") << "Tune.mp3" << tune << "not an MP3 sound";
        QTest::newRow("MP3 named .mid") << "Tone.mid" << tone << "not a MIDI sound";
        QTest::newRow("MP3 tag with no audio")
            << "Tag.mp3" << QByteArray("ID3\x03\0\0\0\0\0\0", 10) << "not an MP3 sound";
        QTest::newRow("MIDI cut short")
            << "Cut.mid" << tune.left(tune.size() / 2) << "the MIDI sound is incomplete";
        QTest::newRow("MP3 longer than 10 s")
            << "Long.mp3" << tone.repeated(3) << "too long for a sound (over 10 s)";
    }
    void badFileGivesErrorNamingFileAndReason() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        if (!contents.isNull()) {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(contents), contents.size());
        }
        QCOMPARE(OpenFailure(fileName),
                 QStringLiteral("Cannot open \"%1\": %2").arg(fileName, reason));
        QFile::remove(fileName);
    }

  private:
    std::optional<SoundScratch> scratch_;
    QLibrary module_;
    std::unique_ptr<SoundSystem> system_;
};

QTEST_GUILESS_MAIN(TestMediaPlayerMci)
#include "tst_mediaplayer_mci.moc"
