// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A program installed without its sound module: the test program lies in a
// folder of its own, and no module lies beside it or in the private library
// folder next to it.
#include "MediaPlayer.h"
#include "SoundScratch.h"

#include <optional>

using velitra::TMediaPlayer;

class TestMediaPlayerWithoutModule : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        scratch_.emplace();
        // Preparing finds no module either, and leaves the telling to Open.
        TMediaPlayer::PrepareSound();
    }
    void cleanupTestCase() { scratch_.reset(); }

    // The file's own faults are found before the module is needed.
    void missingFileIsStillReported() {
        QCOMPARE(OpenFailure("Absent.mp3"),
                 QStringLiteral("Cannot open \"Absent.mp3\": no such file"));
    }

    // Every open of a good file says so, not only the first.
    void goodFileCannotBeOpened_data() {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("MIDI tune") << "Tune.mid";
        QTest::newRow("MP3 sound") << "tone440.mp3";
        QTest::newRow("MIDI tune again") << "Tune.mid";
    }

    void goodFileCannotBeOpened() {
        QFETCH(QString, fileName);
        const QString message = OpenFailure(fileName);
        const QString expected =
            QStringLiteral("Cannot open \"%1\": the sound module cannot be loaded (not found: ")
                .arg(fileName);
        QVERIFY2(message.startsWith(expected), qPrintable(message));
        // It names where it looked, beginning beside the program.
        QVERIFY2(message.contains(QCoreApplication::applicationDirPath() +
                                  QStringLiteral("/libvelitra-sound-sdl.so, ")),
                 qPrintable(message));
    }

  private:
    std::optional<SoundScratch> scratch_;
};

QTEST_GUILESS_MAIN(TestMediaPlayerWithoutModule)
#include "tst_mediaplayer_nomodule.moc"
