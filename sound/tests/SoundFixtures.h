// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace velitra::sound::fixtures {

// A standard MIDI file (format 0, one track) that plays the notes one after
// another on one General MIDI instrument. With the default tempo of 500000 us
// per quarter note and 500 ticks per quarter note, one tick is 1 ms; another
// tempo, set at the start, changes that in proportion.
inline std::string MidiMelody(int program, const std::vector<int>& notes, int noteTicks,
                              std::uint32_t microsecondsPerQuarter = 500000) {
    auto bigEndian = [](std::uint32_t value, int bytes) {
        std::string text;
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
            text += static_cast<char>((value >> shift) & 0xFF);
        }
        return text;
    };
    auto delta = [](std::uint32_t ticks) {
        std::string text(1, static_cast<char>(ticks & 0x7F));
        while ((ticks >>= 7) != 0) {
            text.insert(text.begin(), static_cast<char>(0x80 | (ticks & 0x7F)));
        }
        return text;
    };
    auto bytes = [](std::initializer_list<int> values) {
        std::string text;
        for (int value : values) {
            text += static_cast<char>(value);
        }
        return text;
    };

    std::string track = delta(0) + bytes({0xC0, program});
    if (microsecondsPerQuarter != 500000) {
        track += delta(0) + bytes({0xFF, 0x51, 0x03}) + bigEndian(microsecondsPerQuarter, 3);
    }
    for (int note : notes) {
        track += delta(0) + bytes({0x90, note, 100});
        track += delta(static_cast<std::uint32_t>(noteTicks)) + bytes({0x80, note, 0});
    }
    track += delta(0) + bytes({0xFF, 0x2F, 0x00});
    return "MThd" + bigEndian(6, 4) + bigEndian(0, 2) + bigEndian(1, 2) + bigEndian(500, 2) +
           "MTrk" + bigEndian(static_cast<std::uint32_t>(track.size()), 4) + track;
}

// A 20-second piano tune, as long as the launcher's loading music. Its notes
// (C, D, F, G) have no partial near the 440 Hz and 1000 Hz test tones.
inline std::string LongTune() {
    std::vector<int> notes;
    for (int bar = 0; bar < 10; ++bar) {
        notes.insert(notes.end(), {60, 62, 65, 67, 72, 67, 65, 62});
    }
    return MidiMelody(0, notes, 250);
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace velitra::sound::fixtures
