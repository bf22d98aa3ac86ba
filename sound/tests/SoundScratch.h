// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "MediaPlayer.h"
#include "SoundFixtures.h"
#include "WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

// The fixtures' folder, taken with its drive as the test starts, before any
// test moves into a temporary folder: under Wine a path from the root goes
// onto the drive of the working folder.
inline const QDir
    SoundFixtureFolder(QFileInfo(QStringLiteral(VELITRA_SOUND_FIXTURES)).absoluteFilePath());

// A scratch folder made the current directory, as the program's working
// directory is, holding the test sounds: steady MP3 tones from fixtures/
// (MPEG-1 at 44.1 kHz and a constant bit rate: 440 Hz and 1000 Hz for 4 s,
// 440 Hz for 0.6 s; 440 Hz for 2 s at a variable bit rate, as MPEG-1 at
// 44.1 kHz and as MPEG-2 at 22.05 kHz) and MIDI tunes written here (a
// 20-second piano tune, a single 0.6 s note, and a rising flute tune that
// begins with 1.5 s on 440 Hz).
class SoundScratch : public velitra::testing::WorkingFolder {
  public:
    SoundScratch() {
        for (const char* name : {"tone440.mp3", "tone1000.mp3", "short440.mp3", "tone440-vbr.mp3",
                                 "tone440-22k-vbr.mp3"}) {
            QVERIFY(QFile::copy(SoundFixtureFolder.filePath(QString::fromLatin1(name)),
                                QString::fromLatin1(name)));
        }
        velitra::sound::fixtures::WriteFile("Tune.mid", velitra::sound::fixtures::LongTune());
        velitra::sound::fixtures::WriteFile("Short.mid",
                                            velitra::sound::fixtures::MidiMelody(0, {67}, 600));
        // Flute, nearly a pure tone: A4 (440 Hz) three times, then higher notes.
        velitra::sound::fixtures::WriteFile(
            "Rise.mid",
            velitra::sound::fixtures::MidiMelody(73, {69, 69, 69, 72, 76, 79, 84, 88}, 500));
    }

    static QByteArray Contents(const QString& name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Opens the file with a new player: "opened", the error the open threw, or
// "left open" should a failed open leave the player open.
inline QString OpenFailure(const QString& fileName) {
    velitra::TMediaPlayer player;
    player.SetFileName(fileName.toStdString());
    try {
        player.Open();
    } catch (const velitra::DataFileError& error) {
        return player.IsOpen() ? QStringLiteral("left open") : QString::fromUtf8(error.what());
    }
    return QStringLiteral("opened");
}
