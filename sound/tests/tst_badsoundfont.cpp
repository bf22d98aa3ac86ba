// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A soundfont that FluidSynth cannot read: ctest runs this test in a mount
// namespace of its own (with-soundfont-folder.sh), where the system's
// soundfont folder is replaced by one whose default-GM.sf2 is text.
#include "MediaPlayer.h"
#include "SoundOutput.h"
#include "SoundScratch.h"

#include <QtTest>
#include <optional>

class TestBadSoundFont : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QFile soundFont("/usr/share/sounds/sf2/default-GM.sf2");
        QVERIFY(soundFont.open(QIODevice::ReadOnly));
        QVERIFY2(soundFont.readAll().startsWith("These words are not a soundfont."),
                 "run through ctest, which puts a text in the soundfont's place");
        scratch_.emplace();
    }
    void cleanupTestCase() { scratch_.reset(); }

    // FluidSynth's first complaint is the cause; the loaders' summaries
    // after it ("Failed to load SoundFont") would say nothing more.
    void tuneIsRefusedWithFluidSynthsReason() {
        ErrorOutputCapture errorOutput;
        QCOMPARE(OpenFailure("Tune.mid"),
                 QStringLiteral("Cannot open \"Tune.mid\": the soundfont "
                                "/usr/share/sounds/sf2/default-GM.sf2 cannot be read (Not a RIFF "
                                "file)"));
        // FluidSynth's words are not on the terminal. (libinstpatch, which
        // FluidSynth asks to read the file as a DLS soundfont next, prints a
        // GLib assertion of its own there.)
        const QByteArray written = errorOutput.Written();
        QVERIFY2(!written.contains("RIFF") && !written.contains("SoundFont"), written.constData());
        // An MP3 sound needs no soundfont.
        QCOMPARE(OpenFailure("tone440.mp3"), QStringLiteral("opened"));
    }

  private:
    std::optional<SoundScratch> scratch_;
};

QTEST_GUILESS_MAIN(TestBadSoundFont)
#include "tst_badsoundfont.moc"
