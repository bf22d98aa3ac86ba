// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A sound device that cannot be opened at first and can be later, as a
// sound server started after the program: ctest sets SDL_AUDIODRIVER=disk
// with SDL_DISKAUDIOFILE in a folder that this test makes only once the
// first sounds have played silently. SDL's disk driver cannot create its
// file in a missing folder, so opening the device fails until then.
#include "MediaPlayer.h"
#include "SoundOutput.h"
#include "SoundScratch.h"

#include <QtTest>
#include <SDL2/SDL.h>
#include <optional>

using velitra::TMediaPlayer;

namespace {

QString CurrentDriver() {
    return QString::fromUtf8(SDL_GetCurrentAudioDriver());
}

} // namespace

class TestDeviceReturns : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY2(RecordingToDisk(), kRecordingToDiskNeeded);
        recordingPath_ = qEnvironmentVariable("SDL_DISKAUDIOFILE");
        QVERIFY(QDir(QFileInfo(recordingPath_).absolutePath()).removeRecursively());
        scratch_.emplace();
    }
    void cleanupTestCase() { scratch_.reset(); }

    void soundIsHeardOnceTheDeviceComes() {
        TMediaPlayer player;
        player.SetFileName("short440.mp3");
        player.Open();
        ErrorOutputCapture errorOutput;

        // No device: the sound plays silently, and SDL's reason is told.
        // Some seconds after the sound ends the silent device is let go, and
        // with it SDL's audio thread (named once it has started).
        player.Play();
        QCOMPARE(CurrentDriver(), QStringLiteral("dummy"));
        QTRY_VERIFY_WITH_TIMEOUT(AudioThreadRuns(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!AudioThreadRuns(), 20000);

        // Still none: silent again, and not told again.
        player.Play();
        QCOMPARE(CurrentDriver(), QStringLiteral("dummy"));
        QTRY_VERIFY_WITH_TIMEOUT(AudioThreadRuns(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!AudioThreadRuns(), 20000);
        QCOMPARE(QString::fromUtf8(errorOutput.Written()),
                 QStringLiteral("no sound device (Couldn't open %1): playing silently\n")
                     .arg(recordingPath_));

        // The device is there now: the next sound is heard on it.
        QVERIFY(QDir().mkpath(QFileInfo(recordingPath_).absolutePath()));
        player.Play();
        QCOMPARE(CurrentDriver(), QStringLiteral("disk"));
        // 0.2 s of the 440 Hz tone, at about 0.18 of full scale.
        const std::vector<qint16> heard = DiskRecording(recordingPath_).FromFirstSound(2 * 8820);
        QCOMPARE(heard.size(), std::size_t(2 * 8820));
        double power = 0;
        for (qint16 sample : heard) {
            power += double(sample) * sample;
        }
        QCOMPARE_GT(std::sqrt(power / double(heard.size())) / 32768, 0.1);
    }

  private:
    std::optional<SoundScratch> scratch_;
    QString recordingPath_;
};

QTEST_GUILESS_MAIN(TestDeviceReturns)
#include "tst_devicereturns.moc"
