// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A machine with no sound device: ctest either names an audio driver that
// does not exist or gives ALSA no device, as if there were no sound card and
// no sound server.
#include "MediaPlayer.h"
#include "SoundOutput.h"
#include "SoundScratch.h"

#include <QRegularExpression>
#include <QtTest>
#include <SDL2/SDL.h>
#include <optional>

using velitra::DataFileError;
using velitra::TMediaPlayer;

class TestMediaPlayerWithoutDevice : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        errorOutput_.emplace();
        scratch_.emplace();
    }
    void cleanupTestCase() { scratch_.reset(); }

    void soundsOpenAndPlaySilently_data() {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("MIDI tune") << "Tune.mid";
        QTest::newRow("MP3 sound") << "tone440.mp3";
    }

    void soundsOpenAndPlaySilently() {
        QFETCH(QString, fileName);
        TMediaPlayer player;
        player.SetFileName(fileName.toStdString());
        player.Open();
        player.Play();
        QVERIFY(player.IsOpen());
        QCOMPARE(QString::fromUtf8(SDL_GetCurrentAudioDriver()), QStringLiteral("dummy"));
        player.Close();
        QVERIFY(!player.IsOpen());
    }

    // The files are still decoded, so a wrong one is still told apart.
    void badContentIsStillReported() {
        QFile disguised("Tune.mp3");
        QVERIFY(disguised.open(QIODevice::WriteOnly));
        disguised.write(SoundScratch::Contents("Tune.mid"));
        disguised.close();

        TMediaPlayer player;
        player.SetFileName("Tune.mp3");
        QString message;
        try {
            player.Open();
        } catch (const DataFileError& error) {
            message = QString::fromUtf8(error.what());
        }
        QCOMPARE(message, QStringLiteral("Cannot open \"Tune.mp3\": not an MP3 sound"));
    }

    // Why the device did not open is SDL's to say, once on the error output
    // however often the silent driver stands in: here again, for the first
    // sound after the silent device was let go.
    void noDeviceIsToldOnceWithSdlsReason() {
        QTRY_VERIFY_WITH_TIMEOUT(AudioThreadRuns(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!AudioThreadRuns(), 20000);
        TMediaPlayer player;
        player.SetFileName("short440.mp3");
        player.Open();
        player.Play();
        QCOMPARE(QString::fromUtf8(SDL_GetCurrentAudioDriver()), QStringLiteral("dummy"));

        const QString written = QString::fromUtf8(errorOutput_->Written());
        const QRegularExpression told(
            QStringLiteral("^no sound device \\((.+)\\): playing silently$"),
            QRegularExpression::MultilineOption);
        QRegularExpressionMatchIterator lines = told.globalMatch(written);
        QVERIFY2(lines.hasNext(), qPrintable(written));
        const QString reason = lines.next().captured(1);
        QVERIFY2(!lines.hasNext(), qPrintable(written));
        if (qgetenv("SDL_AUDIODRIVER") == "no-such-driver") {
            QCOMPARE(reason, QStringLiteral("Audio target 'no-such-driver' not available"));
        }
    }

  private:
    std::optional<ErrorOutputCapture> errorOutput_; // from the test's start
    std::optional<SoundScratch> scratch_;
};

QTEST_GUILESS_MAIN(TestMediaPlayerWithoutDevice)
#include "tst_mediaplayer_nodevice.moc"
