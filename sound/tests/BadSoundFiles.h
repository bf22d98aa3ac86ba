// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "SoundScratch.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace velitra::sound::fixtures {

// A file that no player can play, and why: Open tells it on every system in
// the same words, Cannot open "NAME": REASON.
struct BadSoundFile {
    const char* row;                    // the test row's name
    QString fileName;                   // in the working folder
    std::optional<QByteArray> contents; // none: no file of that name
    QString reason;
};

// The bad files every system's players refuse alike, made of the scratch
// folder's sounds; each system's tests add the files only it can make or
// only its decoders meet.
inline std::vector<BadSoundFile> BadSoundFiles() {
    const QByteArray tune = SoundScratch::Contents("Tune.mid");
    const QByteArray tone = SoundScratch::Contents("tone440.mp3");
    const QByteArray text = "These words are not a sound.\n";
    return {
        {"missing file", "Exit.mp3", std::nullopt, "no such file"},
        {"unknown kind of sound", "Tone.wav", QByteArray("RIFF"),
         "only .mid and .mp3 sounds can be played"},
        {"empty file", "Empty.mp3", QByteArray(""), "the file is empty"},
        {"text named .mp3", "Text.mp3", text, "not an MP3 sound"},
        {"text named .mid", "Text.mid", text, "not a MIDI sound"},
        {"MIDI named .mp3", "Tune.mp3", tune, "not an MP3 sound"},
        {"MP3 named .mid", "Tone.mid", tone, "not a MIDI sound"},
        {"MP3 tag with no audio", "Tag.mp3", QByteArray("ID3\x03\0\0\0\0\0\0", 10),
         "not an MP3 sound"},
        // A tag that claims 200 MB before the sound: nothing is read past
        // the file.
        {"MP3 tag declaring far more than the file", "Claim.mp3",
         QByteArray("ID3\x03\0\0\x64\0\0\0", 10) + tone, "not an MP3 sound"},
        {"MP3 of three bytes", "Tiny.mp3", QByteArray("\xFF\xFB\x90"), "not an MP3 sound"},
        {"MIDI cut short", "Cut.mid", tune.left(tune.size() / 2), "the MIDI sound is incomplete"},
    };
}

} // namespace velitra::sound::fixtures
