// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The sound module on Windows' media control interface, run under Wine with
// a silent ALSA device (tools/win32/wine.sh): a machine where sounds play
// to no speaker. What can be checked there: each sound opens, plays and
// stops as the players promise, an MP3 plays to its end, and every file
// that cannot be played is told at Open with its reason, as on Linux. Wine
// has no MIDI synthesizer without a sound card, so its sequencer "plays" a
// tune without ever advancing.
#include "BadSoundFiles.h"
#include "MediaPlayer.h"
#include "SoundModule.h"
#include "SoundScratch.h"

#include <QLibrary>
#include <chrono>
#include <memory>
#include <optional>

using velitra::TMediaPlayer;
using namespace velitra::sound;

namespace {

using namespace std::chrono_literals;

// Longest wait for an MP3 of a few seconds to end; the test does not time it.
constexpr int kSoundEndsWithinMs = 30000;
// Grace before an idle device is let go: none, or longer than any test.
constexpr std::chrono::milliseconds kNoGrace = 0ms;
constexpr std::chrono::milliseconds kLongGrace = 1h;

} // namespace

Q_DECLARE_METATYPE(std::optional<QByteArray>)

class TestMediaPlayerMci : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        scratch_.emplace();
        // The module, loaded as the program loads it, to ask whether a
        // sound holds its device.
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
        QTest::newRow("MP3 sound, variable bit rate") << "tone440-vbr.mp3";
        QTest::newRow("MPEG-2 sound at half the rate, variable bit rate") << "tone440-22k-vbr.mp3";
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

    // The module is asked directly: a sound holds its device from Play until
    // its player goes, an MP3 on its own until its end, and Play again
    // takes the device back. With no grace, ReleaseIdle lets go of every
    // device whose sound is not playing.
    void soundHoldsTheDeviceUntilItsEndOrItsPlayerGoes_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("endsOnItsOwn");
        QTest::newRow("MIDI tune") << "Short.mid" << false;
        QTest::newRow("MP3 sound") << "short440.mp3" << true;
    }
    void soundHoldsTheDeviceUntilItsEndOrItsPlayerGoes() {
        QFETCH(QString, fileName);
        QFETCH(bool, endsOnItsOwn);
        std::unique_ptr<ModulePlayer> player = system_->MakePlayer();
        QCOMPARE(player->Open(OpenSoundFile(fileName.toStdString())), std::string());
        QVERIFY(!system_->ReleaseIdle(kNoGrace));
        player->Play();
        QVERIFY(system_->ReleaseIdle(kNoGrace));
        if (endsOnItsOwn) {
            QTRY_VERIFY_WITH_TIMEOUT(!system_->ReleaseIdle(kNoGrace), kSoundEndsWithinMs);
            player->Play();
            QVERIFY(system_->ReleaseIdle(kNoGrace));
        }
        player.reset();
        QVERIFY(!system_->ReleaseIdle(kNoGrace));
    }

    // One synthesizer: a second tune takes the music over from the first,
    // whose device is let go at once.
    void secondTuneTakesTheMusicOver() {
        const std::unique_ptr<ModulePlayer> first = system_->MakePlayer();
        std::unique_ptr<ModulePlayer> second = system_->MakePlayer();
        QCOMPARE(first->Open(OpenSoundFile("Tune.mid")), std::string());
        QCOMPARE(second->Open(OpenSoundFile("Short.mid")), std::string());
        first->Play();
        second->Play();
        QVERIFY(system_->ReleaseIdle(kLongGrace));
        second.reset();
        QVERIFY(!system_->ReleaseIdle(kLongGrace));
    }

    // An MP3 is read while it plays, so its length is no reason to refuse it.
    void longMp3Opens() {
        const QByteArray tone = SoundScratch::Contents("tone440.mp3");
        QFile file("Long.mp3");
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(tone.repeated(3)), 3 * tone.size());
        file.close();
        QCOMPARE(OpenFailure("Long.mp3"), QStringLiteral("opened"));
        QFile::remove("Long.mp3");
    }

    // Every file that cannot be played is told at Open, in the words the
    // program uses on Linux.
    void badFileGivesErrorNamingFileAndReason_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<std::optional<QByteArray>>("contents");
        QTest::addColumn<QString>("reason");
        for (const fixtures::BadSoundFile& bad : fixtures::BadSoundFiles()) {
            QTest::newRow(bad.row) << bad.fileName << bad.contents << bad.reason;
        }
    }
    void badFileGivesErrorNamingFileAndReason() {
        QFETCH(QString, fileName);
        QFETCH(std::optional<QByteArray>, contents);
        QFETCH(QString, reason);
        if (contents) {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(*contents), contents->size());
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
